#pragma once
// Collects what the content check found missing or wrong, one line each.
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace cc {

class Report {
public:
    void missing(const std::string& what) { add("missing: " + what); }
    void wrong(const std::string& what) { add("wrong: " + what); }
    bool ok() const { return lines_.empty(); }
    size_t count() const { return lines_.size(); }
    const std::vector<std::string>& lines() const { return lines_; }
    void print(std::ostream& out) const {
        for (const auto& l : lines_) out << l << "\n";
    }

private:
    // The same finding reached twice is reported once.
    void add(std::string line) {
        if (seen_.insert(line).second) lines_.push_back(std::move(line));
    }
    std::vector<std::string> lines_;
    std::set<std::string> seen_;
};

}  // namespace cc

#pragma once
// Internal to engine/sequence: delayed calls by name ("invoke"). A call runs
// once, in the next-frame phase of a later frame whose time has reached its
// due time; calls due in the same phase run earliest first.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class DelayedCalls {
public:
    void add(const void* owner, std::string name, double dueTime, int64_t frame, std::function<void()> call);
    void cancel(const void* owner, std::string_view name);
    void cancelAll(const void* owner);
    bool pending(const void* owner, std::string_view name) const;
    // Runs the calls that are due; calls added or cancelled meanwhile are respected.
    void runDue(double time, int64_t frame);

private:
    struct Call {
        uint64_t id;
        const void* owner;
        std::string name;
        double due;
        int64_t frame;
        std::function<void()> call;
    };
    std::vector<Call> calls_;
    uint64_t nextId_ = 1;
};

}  // namespace eng

#pragma once
// A copy of a content folder whose catalog holds a chosen number of items,
// for measuring how the frame depends on the catalog's size (tests and
// benchmarks). Every entry of the folder is linked, except the catalog file,
// which is written with each category's items repeated (or cut): either the
// categories share `items` between them as evenly as they can (at least one
// each), or each holds `items`. Repeats get a " #k" suffix so every name
// stays unique.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

enum class Spread { InAll, EachCategory };

class ScaledContent {
public:
    ScaledContent(const std::filesystem::path& content, int items, Spread spread = Spread::InAll) {
        namespace fs = std::filesystem;
        dir_ = fs::temp_directory_path() /
               ("atelier_scaled_" + std::to_string(::getpid()) + "_" + std::to_string(items) + "_" +
                std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "XML");
        for (const auto& e : fs::directory_iterator(content))
            if (e.path().filename() != "XML") fs::create_directory_symlink(e.path(), dir_ / e.path().filename());
        for (const auto& e : fs::directory_iterator(content / "XML"))
            if (e.path().filename() != kCatalog) fs::create_symlink(e.path(), dir_ / "XML" / e.path().filename());
        std::ifstream in(content / "XML" / kCatalog, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::ofstream(dir_ / "XML" / kCatalog, std::ios::binary) << scaled(text.str(), items, spread);
    }
    ~ScaledContent() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScaledContent(const ScaledContent&) = delete;
    ScaledContent& operator=(const ScaledContent&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

    // The catalog text with its categories holding `items` (in all, or each).
    // Plain searches, not std::regex: its matcher recurses once per
    // character and overflows the stack on a whole category under ASan.
    static std::string scaled(const std::string& xml, int items, Spread spread) {
        std::vector<Category> found;
        for (size_t at = 0;;) {
            Category c;
            c.begin = xml.find("<category", at);
            const size_t openEnd = c.begin == std::string::npos ? c.begin : xml.find('>', c.begin);
            c.close = openEnd == std::string::npos ? openEnd : xml.find("</category>", openEnd);
            if (c.close == std::string::npos) break;
            c.open = xml.substr(c.begin, openEnd + 1 - c.begin);
            c.body = xml.substr(openEnd + 1, c.close - openEnd - 1);
            found.push_back(c);
            at = c.close + kClose.size();
        }
        std::string out;
        size_t at = 0;
        const int count = static_cast<int>(found.size());
        for (int c = 0; c < count; ++c) {
            const Category& m = found[static_cast<size_t>(c)];
            std::vector<std::string> lines;
            std::string rest;
            splitItems(m.body, lines, rest);
            const int share =
                spread == Spread::EachCategory ? items : std::max(1, items / count + (c < items % count ? 1 : 0));
            std::string made;
            for (int k = 0; k < share && !lines.empty(); ++k) {
                std::string line = lines[static_cast<size_t>(k) % lines.size()];
                if (k >= static_cast<int>(lines.size())) renamed(line, k);
                made += line;
            }
            out += xml.substr(at, m.begin - at) + m.open + rest + made + "\n  " + std::string(kClose);
            at = m.close + kClose.size();
        }
        return out + xml.substr(at);
    }

private:
    static constexpr const char* kCatalog = "FinishSingleApp1.xml";
    static constexpr std::string_view kClose = "</category>";

    struct Category {
        size_t begin = 0, close = 0;   // of "<category" and of its "</category>"
        std::string open, body;        // the opening tag, what lies between the tags
    };

    // The "<item .../>" elements of a category body (each with the white
    // space before it) and the body without them.
    static void splitItems(const std::string& body, std::vector<std::string>& items, std::string& rest) {
        size_t at = 0;
        for (size_t open; (open = body.find("<item ", at)) != std::string::npos;) {
            const size_t close = body.find("/>", open);
            if (close == std::string::npos) break;
            size_t start = open;
            while (start > at && std::isspace(static_cast<unsigned char>(body[start - 1]))) --start;
            rest += body.substr(at, start - at);
            items.push_back(body.substr(start, close + 2 - start));
            at = close + 2;
        }
        rest += body.substr(at);
    }

    // The first name="X" of an element becomes name="X #k".
    static void renamed(std::string& element, int k) {
        const size_t name = element.find("name=\"");
        const size_t quote = name == std::string::npos ? name : element.find('"', name + 6);
        if (quote != std::string::npos) element.insert(quote, " #" + std::to_string(k));
    }
    std::filesystem::path dir_;
};

}  // namespace testsupport

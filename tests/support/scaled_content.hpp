#pragma once
// A copy of a content folder whose catalog holds a chosen number of items,
// for measuring how the frame depends on the catalog's size (tests and
// benchmarks). Every entry of the folder is linked, except the catalog file,
// which is written with each category's items repeated (or cut): either the
// categories share `items` between them as evenly as they can (at least one
// each), or each holds `items`. Repeats get a " #k" suffix so every name
// stays unique.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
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
    static std::string scaled(const std::string& xml, int items, Spread spread) {
        const std::regex category(R"((<category[^>]*>)([\s\S]*?)(</category>))");
        const std::regex item(R"(\s*<item [^>]*/>)");
        std::vector<std::smatch> found(std::sregex_iterator(xml.begin(), xml.end(), category), std::sregex_iterator());
        std::string out;
        size_t at = 0;
        const int count = static_cast<int>(found.size());
        for (int c = 0; c < count; ++c) {
            const std::smatch& m = found[static_cast<size_t>(c)];
            const std::string body = m[2].str();
            std::vector<std::string> lines;
            for (std::sregex_iterator i(body.begin(), body.end(), item), end; i != end; ++i) lines.push_back(i->str());
            std::string rest = std::regex_replace(body, item, "");
            const int share =
                spread == Spread::EachCategory ? items : std::max(1, items / count + (c < items % count ? 1 : 0));
            std::string made;
            for (int k = 0; k < share && !lines.empty(); ++k) {
                std::string line = lines[static_cast<size_t>(k) % lines.size()];
                if (k >= static_cast<int>(lines.size()))
                    line = std::regex_replace(line, std::regex(R"re(name="([^"]*)")re"), "name=\"$1 #" + std::to_string(k) + "\"",
                                              std::regex_constants::format_first_only);
                made += line;
            }
            out += xml.substr(at, static_cast<size_t>(m.position(0)) - at) + m[1].str() + rest + made + "\n  " + m[3].str();
            at = static_cast<size_t>(m.position(0) + m.length(0));
        }
        return out + xml.substr(at);
    }

private:
    static constexpr const char* kCatalog = "FinishSingleApp1.xml";
    std::filesystem::path dir_;
};

}  // namespace testsupport

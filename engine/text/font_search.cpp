// FontLibrary::createDefault: finds the default fonts by path, with a search
// of the system font folders when they are not where Debian puts them.
#include <cstdlib>
#include <functional>
#include <optional>
#include <system_error>

#include "engine/core/files.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/text/font_library.hpp"

namespace eng {

namespace fs = std::filesystem;

namespace {

// One font to look for. `folders` serves only findKnownFont; createFromFolders takes just the file
// name and joins it to the caller's folders.
struct KnownFont {
    const char* name;
    const char* file;
    std::vector<const char*> folders;
    std::vector<const char*> aliases;
};

// The order carries meaning: buildChain fails without the first entry, and being added first makes
// it the library's default font. Later entries are optional and only cost a warning.
const std::vector<KnownFont>& knownFonts() {
    static const std::vector<KnownFont> fonts = {
        {"DejaVuSans", "DejaVuSans.ttf",
         {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu"},
         {"DejaVu Sans", "Default"}},
        {"WenQuanYiMicroHei", "wqy-microhei.ttc",
         {"/usr/share/fonts/truetype/wqy", "/usr/share/fonts/wqy-microhei", "/usr/share/fonts/TTC"},
         {"WenQuanYi Micro Hei", "wqy-microhei"}},
    };
    return fonts;
}

// A file of that name under the system font folders (first match), or "".
fs::path searchFontFolders(const std::string& file) {
    std::vector<fs::path> roots = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME")) roots.push_back(fs::path(home) / ".local/share/fonts");
    for (auto& root : roots) {
        std::error_code ec;
        // The error-code overloads keep a missing or unreadable folder from throwing. An error
        // ends the walk of this root, and the loop goes on with the next one.
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().filename() == file) return it->path();
    }
    return {};
}

// Tries exact paths before the slow recursive search, with the folder from the environment ahead
// of the built-in ones. Misses are collected in `tried`, which buildChain prints only if the font
// cannot be used.
fs::path findKnownFont(const KnownFont& font, std::string& tried) {
    if (const char* dir = std::getenv("ATELIER_FONT_DIR")) {
        fs::path p = fs::path(dir) / font.file;
        if (fileExists(p)) return p;
        tried += p.string() + ", ";
    }
    for (const char* folder : font.folders) {
        fs::path p = fs::path(folder) / font.file;
        if (fileExists(p)) return p;
        tried += p.string() + ", ";
    }
    tried += "a search of /usr/share/fonts";
    return searchFontFolders(font.file);
}

// Fonts made of other fonts' faces: {"Name": ["Face", "Face"], …}. A file
// that cannot be read as such defines nothing (one error line).
void defineContentFonts(FontLibrary& lib, const fs::path& file) {
    // The file is optional, so its absence is silent, while one that exists but cannot be used is
    // logged.
    if (!fileExists(file)) return;
    const std::optional<std::string> text = readFile(file);
    // With exceptions turned off, a syntax error yields a discarded value, and an unreadable file
    // becomes a null value. Neither is an object, so one test below catches both.
    const Json j = text ? Json::parse(*text, nullptr, false) : Json();
    if (!j.is_object()) {
        Log::error("text: " + file.string() + " is not a JSON object of font lists; no fonts defined from it");
        return;
    }
    for (const auto& [name, parts] : j.items()) {
        std::vector<std::string> names;
        if (parts.is_array())
            for (const auto& p : parts)
                if (p.is_string()) names.push_back(p.get<std::string>());
        // Entries that are not strings were left out of `names`, so differing sizes reveal them:
        // ["A", 3] gives 1 name against 2 parts. The whole font is then skipped rather than
        // defined with a part missing.
        if (names.empty() || names.size() != parts.size()) {
            Log::error("text: font " + name + " in " + file.string() + " is not a list of font names; skipped");
            continue;
        }
        lib.defineFont(name, names);
    }
}

// Fonts shipped with the content (<content>/Fonts/*.ttf|otf|ttc), by file
// stem, then the font lists of <content>/Fonts/fonts.json.
void addContentFonts(FontLibrary& lib, const fs::path& contentDir) {
    if (contentDir.empty()) return;
    std::error_code ec;
    for (fs::directory_iterator it(contentDir / "Fonts", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") lib.addFont(it->path().stem().string(), it->path());
    }
    // Has to follow the loop, because defineFont accepts only registered names and a list may name
    // the font files just added.
    defineContentFonts(lib, contentDir / "Fonts" / "fonts.json");
}

// Finds each known font with `find`; nullptr (one error) without the first.
std::shared_ptr<FontLibrary> buildChain(const std::function<fs::path(const KnownFont&, std::string&)>& find,
                                        const fs::path& contentDir) {
    auto lib = std::make_shared<FontLibrary>();
    for (const KnownFont& font : knownFonts()) {
        std::string tried;
        const fs::path path = find(font, tried);
        // Comparing addresses works because knownFonts() returns the same static vector on each
        // call.
        const bool primary = &font == &knownFonts().front();
        // A file that exists but that FreeType cannot open is treated like one that was not found.
        if (path.empty() || !lib->addFont(font.name, path)) {
            if (primary) {
                Log::error(std::string("text: font ") + font.name + " not found (tried " + tried +
                           "); text is measured with fixed advances and not drawn (install fonts-dejavu-core)");
                // makeTextMeasurer takes this null and falls back to fixed advances.
                return nullptr;
            }
            Log::warning(std::string("text: font ") + font.name + " not found (tried " + tried +
                         "); Chinese, Japanese and Korean letters will be missing (install fonts-wqy-microhei)");
            continue;
        }
        for (const char* alias : font.aliases) lib->addAlias(alias, font.name);
    }
    // Added after the known fonts, so content faces come later in the fallback order and do not
    // replace the default.
    addContentFonts(*lib, contentDir);
    return lib;
}

}  // namespace

std::shared_ptr<FontLibrary> FontLibrary::createDefault(const fs::path& contentDir) {
    return buildChain(findKnownFont, contentDir);
}

std::shared_ptr<FontLibrary> FontLibrary::createFromFolders(const std::vector<fs::path>& folders,
                                                            const fs::path& contentDir) {
    // Capturing `folders` by reference is enough, since buildChain calls the function only before
    // it returns.
    return buildChain(
        [&](const KnownFont& font, std::string& tried) {
            for (const fs::path& folder : folders) {
                const fs::path p = folder / font.file;
                if (fileExists(p)) return p;
                tried += (tried.empty() ? "" : ", ") + p.string();
            }
            return fs::path();
        },
        contentDir);
}

}  // namespace eng

#pragma once
// The preference store: integers and texts under text keys, kept in one file
// of the writable folder. save() writes it atomically, then the same bytes to
// the last good copy "<file>.last".
//
// A damaged file (not JSON, a bad entry, an empty folder in its place) is
// moved aside under a name no earlier damaged copy has ("<file>.bad", then
// "<file>.bad2", "<file>.bad3", …), logged, and the store is rebuilt from the
// last good copy, with the sound entries of the damaged file on top. A
// missing file is restored from the last good copy too. Only with neither
// does the store start empty. A folder with files in it is left where it is
// (it may hold anything; saves fail, logged, while it stays).
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class Prefs {
public:
    // An in-memory store that save() keeps in memory (tests).
    Prefs() = default;
    // A store backed by `file` (read now if it or its last good copy exists).
    explicit Prefs(std::filesystem::path file);

    bool hasKey(std::string_view key) const;
    // A key holding a text reads as that text's whole number, else as
    // `fallback`; either is logged once per key.
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();
    // Writes the store; false (logged, old file kept) when the write failed.
    bool save();

    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    const Values& values() const { return values_; }

    // The last good copy and the name a damaged file is moved to.
    static std::filesystem::path lastGoodCopy(const std::filesystem::path& file);
    static std::filesystem::path freeBadName(const std::filesystem::path& file);

private:
    void load();
    std::optional<std::filesystem::path> file_;
    Values values_;
    mutable std::set<std::string, std::less<>> typeWarned_;
};

}  // namespace eng

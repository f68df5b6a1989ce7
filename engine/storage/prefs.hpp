#pragma once
// The preference store: integers and texts under text keys, kept in one file
// of the writable folder. save() writes it atomically. A damaged file is moved
// aside as "<file>.bad", logged, and the store starts empty.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class Prefs {
public:
    // An in-memory store that save() keeps in memory (tests).
    Prefs() = default;
    // A store backed by `file` (read now if it exists).
    explicit Prefs(std::filesystem::path file);

    bool hasKey(std::string_view key) const;
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();
    // Writes the store; false (logged, old file kept) when the write failed.
    bool save();

    using Value = std::variant<int, std::string>;
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

private:
    void load();
    std::optional<std::filesystem::path> file_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace eng

#include "engine/storage/prefs.hpp"

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/numbers.hpp"
#include "engine/storage/prefs_format.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string joined(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) out += (out.empty() ? "\"" : ", \"") + k + "\"";
    return out;
}

// The values of the last good copy; none when it is missing or unreadable.
std::optional<Prefs::Values> readLastGood(const fs::path& file) {
    const fs::path copy = Prefs::lastGoodCopy(file);
    std::error_code ec;
    if (!fs::exists(copy, ec)) return std::nullopt;
    const auto text = readFile(copy);
    PrefsText read = text ? readPrefsText(*text) : PrefsText{{}, {}, "unreadable"};
    if (!read.fault.empty() || !read.badKeys.empty()) {
        Log::error("prefs: the last good copy " + copy.string() + " is damaged too (" +
                   (read.fault.empty() ? "bad entries " + joined(read.badKeys) : read.fault) + "); not used");
        return std::nullopt;
    }
    return std::move(read.values);
}

}  // namespace

fs::path Prefs::lastGoodCopy(const fs::path& file) {
    fs::path copy = file;
    copy += ".last";
    return copy;
}

fs::path Prefs::freeBadName(const fs::path& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        fs::path bad = file;
        bad += n == 1 ? std::string(".bad") : ".bad" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(bad, ec))) return bad;
    }
}

// Opening the store is the game's start: the temp files of writes that a
// kill cut short (preferences, worn items) are cleared from its folder.
Prefs::Prefs(fs::path file) : file_(std::move(file)) {
    const fs::path dir = file_->has_parent_path() ? file_->parent_path() : fs::path(".");
    const auto removed = removeStaleTempFiles(dir);
    if (!removed.empty())
        Log::warning("prefs: removed " + std::to_string(removed.size()) + " temp files of interrupted saves from " +
                     dir.string() + " (" + joined(removed) + ")");
    load();
}

void Prefs::load() {
    std::error_code ec;
    const bool present = fs::exists(fs::symlink_status(*file_, ec));
    PrefsText read;
    if (present) {
        const auto text = readFile(*file_);
        if (!text) read.fault = "unreadable";
        else read = readPrefsText(*text);
        if (read.fault.empty() && read.badKeys.empty()) {
            values_ = std::move(read.values);
            return;
        }
    }
    auto lastGood = readLastGood(*file_);
    if (!present && !lastGood) return;   // a first start

    std::string what = file_->string();
    if (!present) {
        what += " is missing";
    } else if (fs::is_directory(*file_, ec) && !fs::is_empty(*file_, ec)) {
        // A folder with something in it may hold anything: it is left where
        // it is, and saves fail (logged) while it stays.
        what += " is a folder with files in it, left as it is";
    } else if (fs::is_directory(*file_, ec)) {
        // An empty one holds nothing: moved aside like a damaged file, so saves work again.
        const fs::path bad = freeBadName(*file_);
        fs::rename(*file_, bad, ec);
        what += " is an empty folder; " + (ec ? "could not move it aside (" + ec.message() + ")" : "moved to " + bad.string());
    } else {
        const fs::path bad = freeBadName(*file_);
        fs::rename(*file_, bad, ec);
        what += " is damaged (" + (read.fault.empty() ? "bad entries " + joined(read.badKeys) + " skipped" : read.fault) +
                "); " + (ec ? "could not move it aside (" + ec.message() + ")" : "kept as " + bad.string());
    }
    // The last good copy is as new as the file at its last save; the sound
    // entries of a damaged file are no older.
    values_ = lastGood ? std::move(*lastGood) : Values{};
    for (auto& [key, value] : read.values) values_.insert_or_assign(key, std::move(value));
    Log::error("prefs: " + what + "; " +
               (lastGood ? "restored from the last good copy" : "no last good copy, the sound entries are kept") +
               " (" + std::to_string(values_.size()) + " keys)");
    if (!values_.empty()) save();
}

bool Prefs::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int Prefs::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    const auto number = parseInt(std::get<std::string>(it->second));
    if (typeWarned_.insert(std::string(key)).second)
        Log::error("prefs: \"" + std::string(key) + "\" holds a text where an integer is read; " +
                   (number ? "its number " + std::to_string(*number) + " is used" :
                             "it reads as " + std::to_string(fallback)));
    return number.value_or(fallback);
}

std::string Prefs::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void Prefs::setInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), value); }

void Prefs::setString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

void Prefs::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void Prefs::deleteAll() { values_.clear(); }

bool Prefs::save() {
    if (!file_) return true;
    const std::string text = writePrefsText(values_);
    std::string error;
    if (!writeFileAtomic(*file_, text, &error)) {
        Log::error("prefs: not saved, the old file is kept: " + error);
        return false;
    }
    // The copy follows the file; a failure here leaves an older copy, which
    // only matters if the file is damaged before the next save.
    if (!writeFileAtomic(lastGoodCopy(*file_), text, &error))
        Log::error("prefs: the last good copy is not updated: " + error);
    return true;
}

}  // namespace eng

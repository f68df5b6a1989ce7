#include "engine/storage/prefs.hpp"

#include <limits>

#include "engine/core/files.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"

// The file is one JSON object; each key holds {"int": n} or {"text": "s"} so
// that an integer and a text never read as each other:
//   { "myMoney": {"int": 1000}, "choosenLanguage": {"text": "_en"} }

namespace eng {
namespace {

using Values = std::map<std::string, Prefs::Value, std::less<>>;

bool readEntry(const Json& entry, Prefs::Value& out) {
    if (!entry.is_object() || entry.size() != 1) return false;
    if (auto it = entry.find("int"); it != entry.end()) {
        if (!it->is_number_integer()) return false;
        const auto v = it->get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (auto it = entry.find("text"); it != entry.end() && it->is_string()) {
        out = it->get<std::string>();
        return true;
    }
    return false;
}

// The values of the file's text, or a reason why it is damaged.
bool readValues(const std::string& text, Values& out, std::string& why) {
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return why = "not JSON", false;
    if (!doc.is_object()) return why = "not a JSON object", false;
    for (auto& [key, entry] : doc.items()) {
        Prefs::Value v;
        if (!readEntry(entry, v)) return why = "bad entry \"" + key + "\"", false;
        out.emplace(key, std::move(v));
    }
    return true;
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) { load(); }

void Prefs::load() {
    if (!fileExists(*file_)) return;
    const auto text = readFile(*file_);
    std::string why = "unreadable";
    Values read;
    if (text && readValues(*text, read, why)) {
        values_ = std::move(read);
        return;
    }
    std::filesystem::path bad = *file_;
    bad += ".bad";
    std::error_code ec;
    std::filesystem::rename(*file_, bad, ec);
    Log::error("prefs: " + file_->string() + " is damaged (" + why + "); " +
               (ec ? "could not move it aside (" + ec.message() + ")" : "kept as " + bad.string()) +
               ", starting with an empty store");
}

bool Prefs::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int Prefs::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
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
    Json doc = Json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) doc[key] = Json{{"int", *i}};
        else doc[key] = Json{{"text", std::get<std::string>(value)}};
    }
    // Texts that are not valid UTF-8 are written with U+FFFD rather than failing the save.
    const std::string text = doc.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
    std::string error;
    if (writeFileAtomic(*file_, text, &error)) return true;
    Log::error("prefs: not saved, the old file is kept: " + error);
    return false;
}

}  // namespace eng

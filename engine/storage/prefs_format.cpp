#include "engine/storage/prefs_format.hpp"

#include <limits>
#include <nlohmann/json.hpp>

namespace eng {
namespace {

// The file's keys live in a sorted map (not the insertion-ordered one of the
// data files), so reading and writing stay n log n in the number of keys.
using MapJson = nlohmann::json;

bool readEntry(const MapJson& entry, Prefs::Value& out) {
    if (!entry.is_object() || entry.size() != 1) return false;
    if (auto it = entry.find("int"); it != entry.end()) {
        if (!it->is_number_integer()) return false;
        if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())) return false;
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

}  // namespace

PrefsText readPrefsText(const std::string& text) {
    PrefsText out;
    const MapJson doc = MapJson::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        out.fault = "not JSON";
        return out;
    }
    if (!doc.is_object()) {
        out.fault = "not a JSON object";
        return out;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        Prefs::Value v;
        if (readEntry(it.value(), v)) out.values.emplace_hint(out.values.end(), it.key(), std::move(v));
        else out.badKeys.push_back(it.key());
    }
    return out;
}

std::string writePrefsText(const Prefs::Values& values) {
    MapJson doc = MapJson::object();
    auto& object = doc.get_ref<MapJson::object_t&>();
    for (const auto& [key, value] : values) {
        MapJson entry = MapJson::object();
        if (const int* i = std::get_if<int>(&value)) entry["int"] = *i;
        else entry["text"] = std::get<std::string>(value);
        object.emplace_hint(object.end(), key, std::move(entry));
    }
    // Texts that are not valid UTF-8 are written with U+FFFD rather than failing the save.
    return doc.dump(1, ' ', false, MapJson::error_handler_t::replace) + "\n";
}

}  // namespace eng

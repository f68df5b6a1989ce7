/*
 * Converts worn outfits to saved looks and back, and keeps the list of looks in memory and in a
 * JSON file. An outfit entry points at an item by category and position; itemsOf() replaces that
 * with layer and thumbnail, and entriesOf() searches the catalog for them again, so a look still
 * works after items have moved within the catalog. load() replaces the whole list, while add(),
 * remove() and rename() change only memory, so save() must follow for a change to last. Looks are
 * addressed by their place in the list, which shifts when one is added or removed.
 */
#include "game/outfit/looks_store.hpp"

#include "engine/core/files.hpp"
#include "engine/core/json_parse.hpp"
#include "engine/core/log.hpp"
#include "engine/core/numbers.hpp"
#include "engine/core/strings.hpp"

namespace {

std::string where(const std::filesystem::path& file) { return file.filename().string(); }

// The catalog item an entry names ("item_N" of category C), if any.
ItemPtr itemOf(const struct_ItemDressed& e, const std::vector<Category>& catalog) {
    // "null" marks an empty layer. The category is checked here because it is used as an index
    // below.
    if (e.itemName == "null" || e.category < 0 || e.category >= static_cast<int>(catalog.size())) return nullptr;
    // "item_12" splits into "item" and "12", giving position 12. A missing number, or one outside
    // the category's list, yields no item.
    const auto pieces = eng::split(e.itemName, "_");
    const auto n = pieces.size() >= 2 ? eng::parseInt(pieces[1]) : std::nullopt;
    const auto& items = catalog[static_cast<size_t>(e.category)].listItems;
    return n && *n >= 0 && *n < static_cast<int>(items.size()) ? items[static_cast<size_t>(*n)] : nullptr;
}

}  // namespace

// The keys written here are the ones fromJson() looks for, so change both together.
eng::Json LooksStore::toJson(const std::vector<Look>& looks) {
    eng::Json list = eng::Json::array();
    for (const Look& look : looks) {
        eng::Json items = eng::Json::array();
        for (const LookItem& i : look.items)
            items.push_back({{"layer", i.layer}, {"thumbnail", i.thumbnail}, {"name", i.name}});
        list.push_back({{"name", look.name}, {"picture", look.picture}, {"items", std::move(items)}});
    }
    return eng::Json{{"format", kFormat}, {"looks", std::move(list)}};
}

// Adds to `problems` without resetting it, so the caller starts it at 0. Each type is checked
// before its value is taken, so a wrongly typed field is counted or left empty instead of failing
// the whole read.
std::vector<Look> LooksStore::fromJson(const eng::Json& json, int& problems) {
    std::vector<Look> out;
    if (!json.is_object() || !json.contains("looks") || !json["looks"].is_array()) {
        ++problems;
        return out;
    }
    for (const eng::Json& l : json["looks"]) {
        // The name is the one field a look must have. Without a usable picture or item list it is
        // still kept, and that is not counted as a problem.
        if (!l.is_object() || !l.contains("name") || !l["name"].is_string()) {
            ++problems;
            continue;
        }
        Look look;
        look.name = l["name"].get<std::string>();
        if (l.contains("picture") && l["picture"].is_string()) look.picture = l["picture"].get<std::string>();
        // A picture is a plain file name in the writable folder, never a path.
        if (look.picture.find_first_of("/\\") != std::string::npos || look.picture == "..") look.picture.clear();
        if (l.contains("items") && l["items"].is_array()) {
            for (const eng::Json& i : l["items"]) {
                // Layer and thumbnail are both needed to find the item again. A damaged item is
                // dropped alone; its look and the other items stay.
                if (!i.is_object() || !i.contains("layer") || !i["layer"].is_number_integer() ||
                    !i.contains("thumbnail") || !i["thumbnail"].is_string()) {
                    ++problems;
                    continue;
                }
                LookItem item{i["layer"].get<int>(), i["thumbnail"].get<std::string>(), {}};
                // A missing name stays empty, and entriesOf() then reports the item by its
                // thumbnail.
                if (i.contains("name") && i["name"].is_string()) item.name = i["name"].get<std::string>();
                look.items.push_back(std::move(item));
            }
        }
        out.push_back(std::move(look));
    }
    return out;
}

bool LooksStore::load(const std::filesystem::path& file) {
    // Cleared first, so no looks from an earlier load remain whichever way this one ends.
    looks_.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    const auto text = eng::readFile(file);
    std::string error;
    // An unreadable file and a failed parse both leave `read` empty; `error` is passed only to the
    // parser, so the log below words the two cases differently.
    std::optional<eng::Json> read = text ? eng::parseJson(*text, error) : std::nullopt;
    const bool parsed = read.has_value();
    const eng::Json json = parsed ? std::move(*read) : eng::Json();
    int problems = 0;
    if (parsed) looks_ = fromJson(json, problems);
    // A JSON object with a "looks" key is accepted even if parts of it were skipped. Anything else
    // goes on to be set aside.
    if (parsed && json.is_object() && json.contains("looks")) {
        if (problems > 0)
            eng::Log::warning(where(file) + ": " + std::to_string(problems) + " damaged look(s) or item(s) skipped");
        return true;
    }
    const auto aside = std::filesystem::path(file.string() + ".bad");
    // Moved away so that the next save() does not write over the player's data. An earlier ".bad"
    // file is replaced.
    std::filesystem::rename(file, aside, ec);
    eng::Log::error(where(file) + ": not a looks file (" + (text ? error : std::string("unreadable")) +
                    "); no looks read, the file kept as " + aside.filename().string());
    return false;
}

bool LooksStore::save(const std::filesystem::path& file) const {
    std::string error;
    if (eng::writeFileAtomic(file, toJson(looks_).dump(1) + "\n", &error)) return true;
    eng::Log::error(where(file) + " not written (" + error + "); the previous file stays");
    return false;
}

// Every look already kept moves up one place, so an index held from before now points at the look
// ahead of it.
void LooksStore::add(Look look) { looks_.insert(looks_.begin(), std::move(look)); }

// Takes out the list entry only; the picture file is not touched here. Later looks move down one
// place.
bool LooksStore::remove(size_t index) {
    if (index >= looks_.size()) return false;
    looks_.erase(looks_.begin() + static_cast<long>(index));
    return true;
}

// The name is stored as given, with no test for an empty or duplicate one.
bool LooksStore::rename(size_t index, std::string name) {
    if (index >= looks_.size()) return false;
    looks_[index].name = std::move(name);
    return true;
}

// With "Look 2", "Look 5" and "Looks 9" and the prefix "Look", the result is "Look 6": the space
// in `lead` rules out "Looks 9". Gaps are not filled, but the highest number is used again once
// its look is gone.
std::string LooksStore::nextName(std::string_view prefix) const {
    const std::string lead = std::string(prefix) + " ";
    int highest = 0;
    for (const Look& look : looks_) {
        if (look.name.rfind(lead, 0) != 0) continue;
        if (const auto n = eng::parseInt(look.name.substr(lead.size())); n && *n > highest) highest = *n;
    }
    return lead + std::to_string(highest + 1);
}

std::vector<LookItem> LooksStore::itemsOf(const std::vector<struct_ItemDressed>& entries,
                                          const std::vector<Category>& catalog) {
    std::vector<LookItem> out;
    // The position in `entries` is the layer number, so it is stored with the item before empty
    // layers are left out.
    for (size_t L = 0; L < entries.size(); ++L)
        if (ItemPtr item = itemOf(entries[L], catalog))
            out.push_back({static_cast<int>(L), item->thumbnail, item->name});
    return out;
}

// Works in two passes over `base`: first the layers the look does not name are emptied, then each
// named layer gets its item. An item found at position 5 of category 2 becomes {"item_5", 2}.
LookEntries LooksStore::entriesOf(const Look& look, const std::vector<Category>& catalog,
                                  std::vector<struct_ItemDressed> base) {
    LookEntries out;
    // The look's layers hold its items; layers it does not name are empty.
    std::vector<bool> named(base.size(), false);
    // A layer number outside the outfit is ignored here and in the second pass, and is not
    // reported as missing.
    for (const LookItem& i : look.items)
        if (i.layer >= 0 && i.layer < static_cast<int>(base.size())) named[static_cast<size_t>(i.layer)] = true;
    for (size_t L = 0; L < base.size(); ++L)
        if (!named[L]) base[L] = {"null", 0};
    for (const LookItem& wanted : look.items) {
        if (wanted.layer < 0 || wanted.layer >= static_cast<int>(base.size())) continue;
        bool found = false;
        for (size_t c = 0; c < catalog.size() && !found; ++c) {
            const auto& items = catalog[c].listItems;
            for (size_t p = 0; p < items.size() && !found; ++p) {
                // Thumbnail and layer must both match, and the first match ends both loops.
                if (!items[p] || items[p]->thumbnail != wanted.thumbnail || items[p]->layerIndex != wanted.layer) continue;
                found = true;
                // An item the catalog has but the player does not own counts as found: the layer
                // keeps its entry from `base` and nothing is reported missing.
                if (items[p]->isFree) base[static_cast<size_t>(wanted.layer)] = {"item_" + std::to_string(p), static_cast<int>(c)};
            }
        }
        if (!found) out.missing.push_back(wanted.name.empty() ? wanted.thumbnail : wanted.name);
    }
    out.entries = std::move(base);
    return out;
}

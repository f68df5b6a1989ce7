/*
 * Keeps scheduled notifications in a JSON file and posts those that have come due.
 * NotificationStore holds no list in memory: schedule() and remove() read the file, change the
 * list and write it back whole, while due() only filters and sorts what it read.
 * postDueNotifications() takes the due list once, then removes each entry after the poster has
 * accepted it.
 */
#include "engine/platform/desktop_notifications.hpp"

#include <algorithm>

#include "engine/core/files.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"

namespace eng {
namespace {

std::optional<StoredNotification> entryOf(const Json& e) {
    if (!e.is_object()) return std::nullopt;
    const auto id = e.find("id");
    const auto text = e.find("text");
    const auto due = e.find("due");
    if (id == e.end() || !id->is_number_integer() || text == e.end() || !text->is_string() || due == e.end() ||
        !due->is_string())
        return std::nullopt;
    const auto when = parseDateTime(due->get<std::string>());
    const auto number = id->get<long long>();
    // The number stays a long long until its range is known, so 3000000000 is refused instead of
    // being narrowed to some other int.
    if (!when || number < INT32_MIN || number > INT32_MAX) return std::nullopt;
    return StoredNotification{static_cast<int>(number), text->get<std::string>(), *when};
}

}  // namespace

NotificationStore::NotificationStore(std::filesystem::path file) : file_(std::move(file)) {}

std::vector<StoredNotification> NotificationStore::read() const {
    std::vector<StoredNotification> out;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return out;
    const auto text = readFile(file_);
    // Parsing is told not to throw: bad JSON gives a discarded value, which is no object, and so
    // ends at the same warning as a file that could not be read.
    const Json doc = text ? Json::parse(*text, nullptr, false) : Json();
    const Json* list = doc.is_object() && doc.contains("notifications") ? &doc["notifications"] : nullptr;
    if (!list || !list->is_array()) {
        Log::warning("notifications: " + file_.string() + " is not a list of notifications; read as empty");
        return out;
    }
    int skipped = 0;
    for (const auto& e : *list) {
        if (auto n = entryOf(e)) out.push_back(std::move(*n));
        else ++skipped;
    }
    if (skipped) Log::warning("notifications: skipped " + std::to_string(skipped) + " unsound entries of " + file_.string());
    return out;
}

bool NotificationStore::write(const std::vector<StoredNotification>& list) const {
    Json entries = Json::array();
    for (const auto& n : list) entries.push_back({{"id", n.id}, {"text", n.text}, {"due", formatDateTime(n.due)}});
    std::string error;
    if (writeFileAtomic(file_, Json{{"notifications", entries}}.dump(1), &error)) return true;
    Log::error("notifications: cannot write " + file_.string() + " (" + error + "); the old file stays");
    return false;
}

bool NotificationStore::schedule(const StoredNotification& n) {
    auto list = read();
    std::erase_if(list, [&](const StoredNotification& s) { return s.id == n.id; });
    list.push_back(n);
    return write(list);
}

std::vector<StoredNotification> NotificationStore::due(const DateTime& now) {
    auto list = read();
    std::erase_if(list, [&](const StoredNotification& s) { return s.due.toSeconds() > now.toSeconds(); });
    // Stable, so entries with equal due times keep their order in the file.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.due.toSeconds() < b.due.toSeconds(); });
    return list;
}

bool NotificationStore::remove(const StoredNotification& n) {
    auto list = read();
    const auto before = list.size();
    // Whole records are compared, text included, so an entry rescheduled under the same id with a
    // new text or time stays. With no match nothing is written and the result is true.
    std::erase(list, n);
    return list.size() == before || write(list);
}

std::vector<StoredNotification> NotificationStore::all() { return read(); }

int postDueNotifications(NotificationStore& store, NotificationPoster& poster, const DateTime& now,
                         const std::string& title) {
    auto due = store.due(now);
    if (due.empty() || !poster.available()) return 0;
    int shown = 0;
    for (const auto& n : due) {
        // A refused post ends the round: with three due and the second refused, the result is 1
        // and the last two stay stored.
        if (!poster.post(title, n.text)) break;   // kept for the next try
        store.remove(n);
        ++shown;
    }
    return shown;
}

}  // namespace eng

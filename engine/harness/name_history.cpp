/*
 * Tells whether an object goes by a given name and remembers which names of a list have been met
 * so far. Each look at the scene checks only names still unseen, and a name once seen stays seen
 * even after its object is gone. `unseen_` must equal the number of entries not yet seen, since at
 * zero the scene is no longer walked.
 */
#include "engine/harness/name_history.hpp"

#include <algorithm>

#include "engine/harness/dump_path.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

bool objectHasName(const GameObject& object, std::string_view name) {
    if (object.name() == name) return true;
    // A path can only match when it ends with this object's own name.
    const std::string& own = object.name();
    // Rules out most objects before their path is asked for: "Menu/Play" goes on only for an
    // object named "Play".
    if (name.size() <= own.size() + 1 || name.substr(name.size() - own.size()) != own ||
        name[name.size() - own.size() - 1] != '/')
        return false;
    return objectMatches(object.path(), name);
}

NameHistory::NameHistory(std::vector<std::string> names) {
    for (auto& n : names) note(n, false);
}

// Adds a name once, however often it is given. `now` can only turn an entry to seen, never back.
void NameHistory::note(std::string_view name, bool now) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    if (it == entries_.end()) {
        entries_.push_back({std::string(name), false});
        ++unseen_;
        it = entries_.end() - 1;
    }
    if (now && !it->seen) {
        it->seen = true;
        --unseen_;
    }
}

void NameHistory::look(const Scene& scene) {
    if (unseen_ == 0) return;
    scene.forEachObject([&](GameObject& o) {
        for (auto& e : entries_) {
            if (e.seen || !objectHasName(o, e.name)) continue;
            e.seen = true;
            --unseen_;
        }
    });
}

bool NameHistory::seen(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.seen && e.name == name; });
}

}  // namespace eng

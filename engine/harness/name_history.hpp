#pragma once
// Which of the names a script waits on some object of the run has had.
//
// A `wait` on a name that no object ever had is a script error, while an
// object that existed and was destroyed counts as inactive. The runner
// therefore looks at the scene before the first command and after every
// frame, for the waited-on names it has not seen yet; once every name has
// been seen a look costs nothing. A name matches as in lookUpObject: the
// object's name, or a path ending in "/NAME". Objects marked destroyed but
// not yet freed still count: they existed.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Scene;
class GameObject;

// True when `object` is what `name` picks: its name, or a path ending in "/NAME".
bool objectHasName(const GameObject& object, std::string_view name);

class NameHistory {
public:
    // The names to follow (duplicates are fine).
    explicit NameHistory(std::vector<std::string> names = {});

    // Marks every followed name that an object of `scene` has now.
    void look(const Scene& scene);
    // True once an object with `name` was seen; false for names not followed.
    bool seen(std::string_view name) const;
    // Follows `name` from now on (seen when `now` is true).
    void note(std::string_view name, bool now);

private:
    struct Entry {
        std::string name;
        bool seen = false;
    };
    std::vector<Entry> entries_;
    size_t unseen_ = 0;
};

}  // namespace eng

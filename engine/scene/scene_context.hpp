#pragma once
// The services a scene's components reach from outside it: a small registry
// of non-owning pointers keyed by type. Whoever runs the scene (the world, a
// test fixture, resources for its prefab scene) provides the ones it has;
// each engine module asks for its own interface, so the scene never spells
// the types of the modules above it.
//
//   scene.context().provide<TextMeasurer>(&measurer);
//   if (auto* m = scene.context().find<TextMeasurer>()) ...
//
// find() answers nullptr for a type nobody provided: a component must treat
// that as "not available here" (a prefab's scene provides almost nothing).
// The key of a type is the address of an inline variable template, so no
// RTTI is needed and the same type always gets the same key.
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class SceneContext {
public:
    // Makes `service` the one find<T>() answers (replacing an earlier one);
    // nullptr withdraws it. The pointee must outlive the scene or be withdrawn.
    template <class T>
    void provide(T* service) {
        set(key<T>(), const_cast<std::remove_cv_t<T>*>(service));
    }

    template <class T>
    T* find() const {
        return static_cast<T*>(get(key<T>()));
    }

private:
    using Key = const void*;
    template <class T>
    static inline const char kKeyOf = 0;
    template <class T>
    static Key key() {
        return &kKeyOf<std::remove_cv_t<T>>;
    }

    void set(Key key, void* service) {
        for (auto& e : entries_)
            if (e.first == key) {
                e.second = service;
                return;
            }
        entries_.emplace_back(key, service);
    }
    void* get(Key key) const {
        for (const auto& e : entries_)
            if (e.first == key) return e.second;
        return nullptr;
    }

    // A handful of entries: a linear search beats a map.
    std::vector<std::pair<Key, void*>> entries_;
};

}  // namespace eng

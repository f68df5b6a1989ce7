#pragma once
// The tree of objects of one world, and the lookups the game uses.
// What its components need from outside (scheduler, measurer, audio,
// resource loaders, the screen…) they find in its context(), which the
// world or a test fixture fills. A scene with an empty context (prefabs held
// by resources) is never stepped; its components find nothing and do nothing.
//
// Scene-wide finds by name or tag see only objects active in the hierarchy
// and not destroyed; a find by path (from a root, or GameObject::find under a
// parent) sees hidden objects too.
//
// Phases: every phase walks the components sorted by updateOrder(), ties in
// scene order (parents before children, components in the order added).
// A component added during a phase, or on an object made during a phase,
// joins from the next phase that begins. awakePending() wakes components
// whose object is active in the hierarchy and that have not woken yet
// (new, instantiated, loaded, or on an object just activated or moved under
// an active parent); components added by an awake() wake in the same call.
// startPending() starts woken, enabled, active components once; update() and
// lateUpdate() call only started ones. Objects marked destroyed are skipped
// by every phase. Destroying the Scene stops its components' sequences and
// delayed calls and frees the objects without calling onDestroy().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene_context.hpp"
#include "engine/sequence/scheduler.hpp"

namespace eng {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneContext& context() { return context_; }
    const SceneContext& context() const { return context_; }
    // The scheduler of this scene's sequences and delayed calls, as provided
    // in the context; nullptr for a scene nobody steps (a prefab's).
    SequenceScheduler* sequences() const { return context_.find<SequenceScheduler>(); }

    GameObject& create(std::string name, GameObject* parent = nullptr);
    // A deep copy of `original` (from this or another scene) with all its
    // components and children, under `parent` (nullptr: a root), keeping the
    // original's local transform, name, tag, layer and active flags. The
    // copy's components are clones (Component::clone, then remapObjects) and
    // are woken as for a newly added object.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Marks the object and its children and stops their sequences and delayed
    // calls at once (a sequence running now ends at its next wait). At the end
    // of the frame flushDestroyed() calls onDestroy() on every component of
    // them that woke, then frees the objects; pointers stay valid until then.
    void destroy(GameObject* object);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Scene-wide finds: only objects active in the hierarchy, first in scene order.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // "a/b/c" from a root; hidden objects included.
    GameObject* findByPath(std::string_view path) const;
    // Every object, parents before children, in scene order (hidden too).
    void forEachObject(const std::function<void(GameObject&)>& fn) const;
    // Every component of type T on objects active in the hierarchy, in scene
    // order. The components of each type are listed once and listed again
    // only after the hierarchy changed (generation()), so a frame's walk
    // makes no scene walk and no dynamic_cast. Objects added by `fn` are not
    // visited in this walk.
    template <class T, class Fn>
    void forEach(Fn&& fn) const {
        const TypedList& list = typedList(typeKey<T>(), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
        const WalkGuard guard(list.walking, iterating_);
        const size_t count = list.items.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = list.items[i];
            if (c->gameObject().activeInHierarchy()) fn(*static_cast<T*>(c));
        }
    }
    // Changes whenever an object is made, freed, moved, renamed, shown or
    // hidden, or gets a component; caches of paths and lists compare it.
    uint64_t generation() const { return generation_; }

    // Frame phases, run in the frame order by FrameRunner (frame_runner.hpp).
    void awakePending();       // awake() for components newly active
    void startPending();       // start() before first update
    void update();
    void lateUpdate();
    void pause();
    void resume();
    void flushDestroyed();     // end of frame

    // Engine bookkeeping.
    void adoptRoot(std::unique_ptr<GameObject> root, int index = -1);
    std::unique_ptr<GameObject> detachRoot(GameObject* root);
    void componentAdded(Component& component);
    void hierarchyChanged() {
        componentsDirty_ = true;
        ++generation_;
    }

private:
    struct TypedList {
        const void* key = nullptr;
        uint64_t generation = 0;
        std::vector<Component*> items;
        mutable int walking = 0;   // walks under way; the list is not rebuilt meanwhile
    };
    // Counts a walk for its whole length, exceptions included.
    struct WalkGuard {
        int& list;
        int& scene;
        WalkGuard(int& l, int& s) : list(++l), scene(++s) {}
        ~WalkGuard() { --list, --scene; }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;
    };
    template <class T>
    static const void* typeKey() {
        static const char key = 0;
        return &key;
    }
    // The list for `key`, rebuilt when stale unless a walk of it is under way.
    const TypedList& typedList(const void* key, bool (*isType)(const Component&)) const;

    template <class Fn>
    void eachComponent(Fn&& fn);
    void rebuildOrder();
    std::unique_ptr<GameObject> copyTree(const GameObject& original,
                                         std::vector<std::pair<const GameObject*, GameObject*>>& copies);
    void freeObject(GameObject* object);

    SceneContext context_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<GameObject*> pendingDestroy_;
    bool componentsDirty_ = true;
    std::vector<Component*> ordered_;   // the phases' order; rebuilt when dirty, never during a phase
    mutable int iterating_ = 0;         // phases and walks under way: nothing is freed meanwhile
    uint64_t generation_ = 1;
    mutable std::vector<std::unique_ptr<TypedList>> typed_;
};

}  // namespace eng

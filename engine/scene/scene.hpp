#pragma once
// The tree of objects of one world, and the lookups the game uses.
// A Scene with no world (prefabs held by resources) is never stepped.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.hpp"

namespace eng {

class Scene {
public:
    explicit Scene(World* world = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    World* world() const { return world_; }

    GameObject& create(std::string name, GameObject* parent = nullptr);
    // A deep copy of `original` (from this or another scene) with all its
    // components and children, under `parent` (nullptr: a root), keeping the
    // original's local transform. The copy's components are woken as for a
    // newly added object.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Marks the object and its children; they are freed by flushDestroyed().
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
    // Every component of type T on objects active in the hierarchy.
    template <class T>
    void forEach(const std::function<void(T&)>& fn) const {
        forEachObject([&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            for (auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get())) fn(*t);
        });
    }

    // Frame phases, called by the world in its frame order.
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

private:
    World* world_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<GameObject*> pendingDestroy_;
    bool componentsDirty_ = true;
};

}  // namespace eng

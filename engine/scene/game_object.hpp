#pragma once
// A named object of the scene tree: name, tag, layer, active flag, a transform
// (local position, rotation, scale under its parent) and its components.
// Children are owned by their parent; roots by their Scene.
//
// Finding: find(path) looks under this object for "a/b/c" (hidden objects
// included); a scene-wide find by name or tag (Scene) sees only objects that
// are active in the hierarchy.
// Destroying: Scene::destroy marks the object; it and its children are freed
// at the end of the frame, so pointers stay valid until then.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class Scene;
class GameObject;

// The object at "a/b/c" starting among `level` (hidden ones included).
GameObject* findPathIn(const std::vector<std::unique_ptr<GameObject>>& level, std::string_view path);

class GameObject {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene& scene() const { return *scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    // 0 to kMaxLayer (a bit of the cameras' and ray casts' masks); setLayer
    // keeps other values out by clamping them into that range.
    static constexpr int kMaxLayer = 31;
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer < 0 ? 0 : layer > kMaxLayer ? kMaxLayer : layer; }
    // The names from the root down, joined with "/".
    std::string path() const;

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool destroyed() const { return destroyed_; }

    // Transform, local to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees);
    // Transform in the world.
    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const;
    void setEulerAngles(const Vec3& degrees);
    Vec3 lossyScale() const;
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    // Rotates about `axis` (world space) by `degrees`.
    void rotate(const Vec3& axis, float degrees);

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: a root). With worldPositionStays
    // the world transform is kept, otherwise the local one.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // "a/b/c" under this object, hidden objects included; the first match in
    // child order (a branch lacking the rest of the path does not hide a later one).
    GameObject* find(std::string_view path) const;
    int siblingIndex() const;
    bool isAncestorOf(const GameObject* other) const;

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& addComponent(std::unique_ptr<Component> component);
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    Component* getComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls `method` on every component that has it (enabled or not); false when none had.
    bool sendMessage(std::string_view method, const Arg& arg = {});

    // Engine bookkeeping (Scene uses these).
    void markDestroyed();
    std::unique_ptr<GameObject> detachChild(GameObject* child);
    void adoptChild(std::unique_ptr<GameObject> child, int index = -1);

private:
    Scene* scene_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool active_ = true;
    bool destroyed_ = false;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng

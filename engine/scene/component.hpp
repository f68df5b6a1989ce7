#pragma once
// A behaviour or a part (renderer, collider, camera…) attached to a GameObject.
//
// Lifecycle, driven by the frame runner (order in engine/scene/frame_runner.hpp):
//   awake()      once, when the object is first active in the hierarchy after
//                the component is added (for a loaded scene: after the whole
//                file is loaded, in scene order)
//   start()      once, before the component's first update
//   update()     every frame while enabled and active in the hierarchy
//   lateUpdate() every frame, after all updates and next-frame sequences
//   onPause() / onResume()   the app was paused / resumed
//   onDestroy()  when the object is destroyed (end of frame), if awake() ran;
//                its sequences and delayed calls were stopped when it was marked
// A component added to an object, or copied by instantiate, wakes in the next
// awakePending() once its object is active in the hierarchy; an object
// activated later wakes its components then. (See Scene for the phases.)
// Lower updateOrder() runs first in every phase; ties keep scene order.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/json.hpp"
#include "engine/scene/method_table.hpp"
#include "engine/scene/scene_context.hpp"
#include "engine/sequence/sequence.hpp"

namespace eng {

class GameObject;

class Component {
public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    // The service of type T that the object's scene provides (see
    // SceneContext); nullptr when it has none or the component is attached
    // to no object. Modules ask for their own interfaces this way.
    template <class T>
    T* service() const {
        return owner_ ? contextOf(*owner_).template find<T>() : nullptr;
    }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onPause() {}
    virtual void onResume() {}
    virtual void onDestroy() {}
    virtual int updateOrder() const { return 0; }

    // The class name as the scene file and the dump spell it.
    virtual std::string_view typeName() const = 0;
    // A copy for instantiate: same settings, not awake or started, no sequences.
    virtual std::unique_ptr<Component> clone() const = 0;
    // Adds this component's keys to its object's entry in the state dump.
    virtual void dump(Json& object) const { (void)object; }

    // Calls by name (host messages, animation events, delayed calls).
    virtual const MethodTable* methods() const { return nullptr; }
    bool receive(std::string_view method, const Arg& arg = {});

    // After instantiate copied a whole tree: `copyOf` maps an object of the
    // original tree to its copy (objects outside the tree map to themselves),
    // so a component can point its object fields into the copy.
    using ObjectMap = std::function<GameObject*(GameObject*)>;
    virtual void remapObjects(const ObjectMap& copyOf) { (void)copyOf; }

    // Sequences owned by this component; stopped when it is destroyed.
    // With no scheduler in the scene's context (a prefab's scene) starting
    // and invoking log an error and do nothing; queries answer false.
    SequenceHandle startSequence(std::string name, Sequence seq);
    void stopSequence(std::string_view name);
    void stopAllSequences();
    bool isSequenceRunning(std::string_view name) const;
    // Calls the method `name` from methods() after `seconds`.
    void invoke(std::string name, double seconds);
    void cancelInvoke(std::string_view name);
    bool isInvoking(std::string_view name) const;

    // Engine bookkeeping.
    void attach(GameObject* owner) { owner_ = owner; }
    bool attached() const { return owner_ != nullptr; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    void markAwoken() { awoken_ = true; }
    void markStarted() { started_ = true; }

protected:
    Component() = default;
    // Copies settings only; the copy belongs to no object until attached.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    static const SceneContext& contextOf(const GameObject& owner);

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
};

// Supplies typeName() and clone() from the class's copy constructor:
//   class Blic : public eng::ComponentOf<Blic> { public: static constexpr auto kTypeName = "Blic"; … };
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    std::string_view typeName() const override { return Derived::kTypeName; }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    using Base::Base;
};

}  // namespace eng

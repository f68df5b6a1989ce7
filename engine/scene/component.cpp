/*
 * Connects a component to the scheduler of its object's scene and to its own method table.
 * Sequences and delayed calls are handed to the scheduler with this component as their owner, and
 * nothing about them is stored here. Requests to start something go through schedulerOf, which
 * logs when there is no scheduler; stops and queries use quietSchedulerOf. A delayed call comes
 * back through receive().
 */
#include "engine/scene/component.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace eng {
namespace {

// The scheduler of the component's scene; nullptr (logged) for objects of a
// scene that provides none, such as a prefab held by resources.
SequenceScheduler* schedulerOf(const Component& c, std::string_view what, std::string_view name) {
    // gameObject() dereferences the owner, so callers must have checked that the component is
    // attached.
    if (auto* s = c.gameObject().scene().sequences()) return s;
    Log::error(std::string(c.typeName()) + " on " + c.gameObject().path() + ": no scheduler in its scene, " + std::string(what) + " " +
               std::string(name) + " skipped");
    return nullptr;
}

// For queries and stops: no scheduler means nothing runs, silently.
SequenceScheduler* quietSchedulerOf(const Component& c) {
    return c.attached() ? c.gameObject().scene().sequences() : nullptr;
}

}  // namespace

// Defined here because the header only forward-declares GameObject, while the service() template
// there needs its scene.
const SceneContext& Component::contextOf(const GameObject& owner) { return owner.scene().context(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

bool Component::receive(std::string_view method, const Arg& arg) {
    const MethodTable* table = methods();
    return table && table->call(*this, method, arg);
}

SequenceHandle Component::startSequence(std::string name, Sequence seq) {
    // An unattached component gets an empty handle without a log line; an attached one without a
    // scheduler is logged by schedulerOf.
    auto* s = owner_ ? schedulerOf(*this, "sequence", name) : nullptr;
    if (!s) return {};
    return s->start(this, std::move(name), std::move(seq));
}

void Component::stopSequence(std::string_view name) {
    if (auto* s = quietSchedulerOf(*this)) s->stop(this, name);
}

void Component::stopAllSequences() {
    if (auto* s = quietSchedulerOf(*this)) s->stopSequences(this);
}

bool Component::isSequenceRunning(std::string_view name) const {
    auto* s = quietSchedulerOf(*this);
    return s && s->isRunning(this, name);
}

void Component::invoke(std::string name, double seconds) {
    auto* s = owner_ ? schedulerOf(*this, "delayed call", name) : nullptr;
    if (!s) return;
    // The name is captured by copy because the call runs after invoke() has returned. It is looked
    // up only then, so a wrong name is reported when the delay ends, not here.
    s->invoke(this, name, seconds, [this, name] {
        if (!receive(name))
            Log::error(std::string(typeName()) + " on " + gameObject().path() + ": no method " + name +
                       " for a delayed call");
    });
}

void Component::cancelInvoke(std::string_view name) {
    if (auto* s = quietSchedulerOf(*this)) s->cancelInvoke(this, name);
}

bool Component::isInvoking(std::string_view name) const {
    auto* s = quietSchedulerOf(*this);
    return s && s->isInvoking(this, name);
}

}  // namespace eng

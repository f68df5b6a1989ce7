// The Scene's frame phases and the end-of-frame destruction.
#include <algorithm>

#include "engine/scene/scene.hpp"

namespace eng {

void Scene::rebuildOrder() {
    if (!componentsDirty_ || iterating_ > 0) return;
    componentsDirty_ = false;
    ordered_.clear();
    forEachObject([&](GameObject& o) {
        for (auto& c : o.components()) ordered_.push_back(c.get());
    });
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [](const Component* a, const Component* b) { return a->updateOrder() < b->updateOrder(); });
}

// Calls fn on each component of the current order. The list stays fixed for
// the whole walk; objects destroyed meanwhile are still allocated (freed only
// by flushDestroyed), so the pointers stay valid.
template <class Fn>
void Scene::eachComponent(Fn&& fn) {
    rebuildOrder();
    ++iterating_;
    for (size_t i = 0; i < ordered_.size(); ++i) {
        Component* c = ordered_[i];
        if (!c->gameObject().destroyed()) fn(*c);
    }
    --iterating_;
}

void Scene::awakePending() {
    // Components added by an awake() wake in the same call, up to a bound
    // that stops an awake() which adds a component every time.
    constexpr int kMaxRounds = 64;
    for (int round = 0; round < kMaxRounds; ++round) {
        bool woke = false;
        eachComponent([&](Component& c) {
            if (c.awoken() || !c.gameObject().activeInHierarchy()) return;
            c.markAwoken();
            woke = true;
            c.awake();
        });
        if (!woke || !componentsDirty_) return;
    }
}

void Scene::startPending() {
    eachComponent([](Component& c) {
        if (c.started() || !c.awoken() || !c.isActiveAndEnabled()) return;
        c.markStarted();
        c.start();
    });
}

void Scene::update() {
    eachComponent([](Component& c) {
        if (c.started() && c.isActiveAndEnabled()) c.update();
    });
}

void Scene::lateUpdate() {
    eachComponent([](Component& c) {
        if (c.started() && c.isActiveAndEnabled()) c.lateUpdate();
    });
}

void Scene::pause() {
    eachComponent([](Component& c) {
        if (c.awoken() && c.gameObject().activeInHierarchy()) c.onPause();
    });
}

void Scene::resume() {
    eachComponent([](Component& c) {
        if (c.awoken() && c.gameObject().activeInHierarchy()) c.onResume();
    });
}

namespace {

void collect(GameObject& o, std::vector<Component*>& out) {
    for (auto& c : o.components()) out.push_back(c.get());
    for (auto& ch : o.children()) collect(*ch, out);
}

}  // namespace

void Scene::freeObject(GameObject* object) {
    std::unique_ptr<GameObject> owned =
        object->parent() ? object->parent()->detachChild(object) : detachRoot(object);
    hierarchyChanged();
    owned.reset();
}

void Scene::flushDestroyed() {
    if (iterating_ > 0) return;   // called from inside a phase: the phase's list must stay valid
    SequenceScheduler* scheduler = sequences();
    // onDestroy() may destroy more objects: repeat until none is left.
    while (!pendingDestroy_.empty()) {
        auto marked = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // Only the topmost marked objects: freeing one frees its subtree.
        std::vector<GameObject*> tops;
        for (GameObject* o : marked)
            if (!(o->parent() && o->parent()->destroyed())) tops.push_back(o);
        std::vector<Component*> components;
        for (GameObject* o : tops) collect(*o, components);
        // Stopped when marked; again after onDestroy() in case one was started since.
        for (Component* c : components)
            if (c->awoken()) c->onDestroy();
        if (scheduler)
            for (Component* c : components) scheduler->stopAll(c);
        for (GameObject* o : tops) freeObject(o);
    }
}

}  // namespace eng

/*
 * Owns the object tree of one world and does its creating, copying, marking for destruction and
 * searching. Structural changes end in hierarchyChanged(), which raises the generation that the
 * per-type component lists are checked against. The searches share one pre-order walk and differ
 * in which subtrees they enter and when they stop. Destroying only marks and queues an object, so
 * pointers to it hold until the queue is flushed.
 */
#include "engine/scene/scene.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace eng {

Scene::Scene() = default;

Scene::~Scene() {
    // Sequences hold pointers to their components: stop them before the objects go.
    if (auto* s = sequences())
        forEachObject([&](GameObject& o) {
            for (auto& c : o.components()) s->stopAll(c.get());
        });
    // Cleared here rather than by member destruction, which would take the typed lists and other
    // later members first; the objects go while the rest of the scene still exists.
    roots_.clear();
}

GameObject& Scene::create(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(this, std::move(name));
    GameObject& ref = *object;
    if (parent) parent->adoptChild(std::move(object));
    else adoptRoot(std::move(object));
    hierarchyChanged();
    return ref;
}

// Returns the copy unattached and appends an (original, copy) pair for each object, parents before
// children. The cloned components may still refer to the original objects; instantiate() redirects
// them once the list is complete.
std::unique_ptr<GameObject> Scene::copyTree(const GameObject& original,
                                            std::vector<std::pair<const GameObject*, GameObject*>>& copies) {
    auto copy = std::make_unique<GameObject>(this, original.name());
    copy->setTag(original.tag());
    copy->setLayer(original.layer());
    copy->setActive(original.activeSelf());
    copy->setLocalPosition(original.localPosition());
    copy->setLocalRotation(original.localRotation());
    copy->setLocalScale(original.localScale());
    copies.emplace_back(&original, copy.get());
    for (auto& c : original.components()) copy->addComponent(c->clone());
    for (auto& ch : original.children()) copy->adoptChild(copyTree(*ch, copies));
    return copy;
}

GameObject& Scene::instantiate(const GameObject& original, GameObject* parent) {
    std::vector<std::pair<const GameObject*, GameObject*>> copies;
    auto copy = copyTree(original, copies);
    GameObject& ref = *copy;
    if (parent) parent->adoptChild(std::move(copy));
    else adoptRoot(std::move(copy));
    // References inside the copied tree move to the copies, others stay. Copying A with child B
    // into A2 and B2, a reference to B becomes B2, while one to an outside C, or a null one, is
    // returned as it was.
    const Component::ObjectMap copyOf = [&copies](GameObject* o) {
        for (auto& [from, to] : copies)
            if (from == o) return to;
        return o;
    };
    // A second pass, because a component on the root may refer to a child that had no copy yet
    // when the component was cloned.
    for (auto& [from, to] : copies)
        for (auto& c : to->components()) c->remapObjects(copyOf);
    hierarchyChanged();
    return ref;
}

namespace {

void stopSubtree(SequenceScheduler& scheduler, const GameObject& o) {
    for (auto& c : o.components()) scheduler.stopAll(c.get());
    for (auto& ch : o.children()) stopSubtree(scheduler, *ch);
}

}  // namespace

// Like the phases, sequences skip a destroyed object from now on: they stop at
// once (one that is running now ends at its next wait).
void Scene::destroy(GameObject* object) {
    // An object already marked is not queued again.
    if (!object || object->destroyed()) return;
    object->markDestroyed();
    pendingDestroy_.push_back(object);
    if (auto* s = sequences()) stopSubtree(*s, *object);
}

namespace {

// Pre-order walk that skips a subtree when `enter` says no.
template <class Enter, class Visit>
bool walk(const std::vector<std::unique_ptr<GameObject>>& level, const Enter& enter, const Visit& visit) {
    // Goes by index and reads the size each time, since a visitor may add objects to this very
    // level and make the vector reallocate.
    for (size_t i = 0; i < level.size(); ++i) {
        GameObject& o = *level[i];
        if (!enter(o)) continue;
        // True from the visitor ends the whole walk, passed up through every level of the
        // recursion.
        if (visit(o)) return true;
        if (walk(o.children(), enter, visit)) return true;
    }
    return false;
}

// The object's own flag is enough: the walk never enters a hidden parent, so whatever it reaches
// has only active ancestors.
bool visible(const GameObject& o) { return o.activeSelf() && !o.destroyed(); }

}  // namespace

GameObject* Scene::find(std::string_view name) const {
    GameObject* hit = nullptr;
    walk(roots_, visible, [&](GameObject& o) { return o.name() == name ? (hit = &o, true) : false; });
    return hit;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    GameObject* hit = nullptr;
    walk(roots_, visible, [&](GameObject& o) { return o.tag() == tag ? (hit = &o, true) : false; });
    return hit;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    walk(roots_, visible, [&](GameObject& o) {
        if (o.tag() == tag) out.push_back(&o);
        return false;
    });
    return out;
}

GameObject* Scene::findByPath(std::string_view path) const { return findPathIn(roots_, path); }

void Scene::forEachObject(const std::function<void(GameObject&)>& fn) const {
    walk(roots_, [](GameObject&) { return true; }, [&](GameObject& o) {
        fn(o);
        return false;
    });
}

void Scene::adoptRoot(std::unique_ptr<GameObject> root, int index) {
    if (!root) return;
    // An index that is negative or past the end appends. With three roots, 1 inserts before the
    // second, while -1, 3 and 7 all append.
    const auto at = index < 0 || index > static_cast<int>(roots_.size()) ? roots_.end() : roots_.begin() + index;
    roots_.insert(at, std::move(root));
    hierarchyChanged();
}

// Hands ownership to the caller, so dropping the result frees the object. Gives nullptr when the
// object is not a root of this scene.
std::unique_ptr<GameObject> Scene::detachRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    hierarchyChanged();
    return out;
}

void Scene::componentAdded(Component&) { hierarchyChanged(); }

const Scene::TypedList& Scene::typedList(const void* key, bool (*isType)(const Component&)) const {
    TypedList* list = nullptr;
    for (auto& t : typed_)
        if (t->key == key) list = t.get();
    if (!list) {
        // Each list has its own allocation, so the reference a running forEach holds stays valid
        // when a nested forEach of another type makes typed_ grow.
        typed_.push_back(std::make_unique<TypedList>());
        list = typed_.back().get();
        // A new list has generation 0 while the scene starts at 1, so it counts as stale and is
        // filled below.
        list->key = key;
    }
    // Not rebuilt under a walk of it (a callback that changed the scene walks
    // the type again): its components are all still allocated, as nothing is
    // freed during a walk; what was added meanwhile joins at the next walk.
    if (list->generation == generation_ || list->walking > 0) return *list;
    list->items.clear();
    // Inactive objects are listed too; forEach checks activity at each visit.
    forEachObject([&](GameObject& o) {
        for (auto& c : o.components())
            if (isType(*c)) list->items.push_back(c.get());
    });
    list->generation = generation_;
    return *list;
}

}  // namespace eng

/*
 * Keeps the object tree: a parent owns its children through unique_ptr, the scene owns the roots,
 * and the links back to parent and scene are plain pointers. Moving an object takes its unique_ptr
 * out of one list and puts it into another, so the object's address does not change. Renaming,
 * switching active and reparenting tell the scene through hierarchyChanged(). markDestroyed only
 * flags a subtree and frees nothing.
 */
#include "engine/scene/game_object.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

// Components go before children, so a component's destructor still sees its object's subtree.
GameObject::~GameObject() {
    components_.clear();
    children_.clear();
}

void GameObject::setName(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    scene_->hierarchyChanged();
}

// Built by walking up to the root: Cam under Room gives "Room/Cam". Siblings may share a name, so
// a path need not be unique.
std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    // Setting the same value again returns early, so the scene is not told of a change that did
    // not happen.
    if (active_ == active) return;
    active_ = active;
    scene_->hierarchyChanged();
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

int GameObject::siblingIndex() const {
    // An object without a parent is looked for among the scene's roots; -1 means it is in neither
    // list, as between a detach and the adopt that follows.
    const auto& list = parent_ ? parent_->children_ : scene_->roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

namespace {

// Depth first, the first child of each name first; a branch that lacks the
// rest of the path is left for the next child of the same name. `path` is
// walked in place, segment by segment, so a look-up allocates nothing.
GameObject* findPath(const std::vector<std::unique_ptr<GameObject>>& level, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& o : level) {
        if (o->name() != head) continue;
        if (slash == std::string_view::npos) return o.get();
        // For "A/B" with two objects named A of which only the second has a B, the first search
        // returns null and the loop goes on to the second.
        if (auto* hit = findPath(o->children(), path.substr(slash + 1))) return hit;
    }
    return nullptr;
}

}  // namespace

GameObject* findPathIn(const std::vector<std::unique_ptr<GameObject>>& level, std::string_view path) {
    // Without this check an empty path would match an object whose name is empty.
    if (path.empty()) return nullptr;
    return findPath(level, path);
}

GameObject* GameObject::find(std::string_view path) const { return findPathIn(children_, path); }

bool GameObject::isAncestorOf(const GameObject* other) const {
    // The walk starts at the parent, so an object is not its own ancestor, and null gives false.
    for (const GameObject* o = other ? other->parent_ : nullptr; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A null parent passes both tests, so `parent` can be dereferenced in the message. Letting a
    // cycle through would leave the subtree owned only by itself, cut off from the scene.
    if (parent == this || isAncestorOf(parent)) {
        Log::error("Cannot put " + path() + " under " + parent->path() + ": it would be its own ancestor");
        return;
    }
    if (parent && &parent->scene() != scene_) {
        Log::error("Cannot put " + path() + " under " + parent->path() + ": another scene");
        return;
    }
    // Read before the detach, because the world values depend on the parent chain that is about to
    // change.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    std::unique_ptr<GameObject> self = parent_ ? parent_->detachChild(this) : scene_->detachRoot(this);
    if (parent) parent->adoptChild(std::move(self));
    else scene_->adoptRoot(std::move(self));
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 ps = parent ? parent->lossyScale() : Vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. Where the
        // parent's scale is 0 no local value can restore the old one, so the world value is stored
        // and the division avoided.
        for (int i = 0; i < 3; ++i) localScale_[i] = ps[i] != 0.0f ? worldScale[i] / ps[i] : worldScale[i];
    }
    scene_->hierarchyChanged();
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    // The reference is taken before the pointer is moved into the list, and the owner is set
    // before the scene hears of the component.
    Component& c = *component;
    c.attach(this);
    components_.push_back(std::move(component));
    scene_->componentAdded(c);
    return c;
}

Component* GameObject::getComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->typeName() == typeName) return c.get();
    return nullptr;
}

bool GameObject::sendMessage(std::string_view method, const Arg& arg) {
    bool any = false;
    const size_t count = components_.size();   // components added by a call do not get this message
    // receive() stands left of the ||, so a component still gets the message after an earlier one
    // has accepted it. Indexing keeps the loop valid when a call adds a component and the vector
    // reallocates.
    for (size_t i = 0; i < count; ++i) any = components_[i]->receive(method, arg) || any;
    return any;
}

void GameObject::markDestroyed() {
    destroyed_ = true;
    for (auto& c : children_) c->markDestroyed();
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    // The slot is empty after the move, so erasing it destroys no object.
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

void GameObject::adoptChild(std::unique_ptr<GameObject> child, int index) {
    if (!child) return;
    child->parent_ = this;
    child->scene_ = scene_;
    // A negative index or one past the end appends. With three children, index 1 puts the new one
    // second and 5 puts it last.
    const auto at = index < 0 || index > childCount() ? children_.end() : children_.begin() + index;
    children_.insert(at, std::move(child));
}

}  // namespace eng

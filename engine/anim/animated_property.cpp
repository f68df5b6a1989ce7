#include "engine/anim/animation_clip.hpp"

#include "engine/core/strings.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/render/text_mesh.hpp"

namespace eng {

namespace {

int axisOf(std::string_view suffix) {
    if (suffix.size() != 1) return -1;
    switch (suffix[0]) {
        case 'x': case 'r': return 0;
        case 'y': case 'g': return 1;
        case 'z': case 'b': return 2;
        case 'a': return 3;
        default: return -1;
    }
}

bool setChannel(Color& c, int channel, float v) {
    switch (channel) {
        case 0: c.r = v; return true;
        case 1: c.g = v; return true;
        case 2: c.b = v; return true;
        case 3: c.a = v; return true;
        default: return false;
    }
}

bool setVec(GameObject& o, std::string_view group, int axis, float v) {
    if (axis < 0 || axis > 2) return false;
    if (group == "position") {
        Vec3 p = o.localPosition();
        p[axis] = v;
        o.setLocalPosition(p);
    } else if (group == "scale") {
        Vec3 s = o.localScale();
        s[axis] = v;
        o.setLocalScale(s);
    } else if (group == "euler") {
        Vec3 e = o.localEulerAngles();
        e[axis] = v;
        o.setLocalEulerAngles(e);
    } else {
        return false;
    }
    return true;
}

// "renderer.color.a", "renderer._DecalColor.r"
bool setRendererProperty(GameObject& o, std::string_view rest, float v) {
    auto* r = o.getComponent<Renderer3D>();
    if (!r) return false;
    if (rest == "enabled") {
        r->setEnabled(v >= 0.5f);
        return true;
    }
    const size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos) return false;
    const int channel = axisOf(rest.substr(dot + 1));
    std::string_view prop = rest.substr(0, dot);
    if (prop == "color") prop = "_Color";
    MaterialPtr m = r->material(0);
    Color c = m->getColor(prop);
    if (!setChannel(c, channel, v)) return false;
    m->setColor(prop, c);
    return true;
}

// Found by type name, so this library needs nothing of the class but its
// layout (TextMesh's code asks the world for its measurer).
template <class T>
bool setComponentColor(GameObject& o, std::string_view rest, float v) {
    Component* c = o.getComponent(T::kTypeName);
    if (!c || !startsWith(rest, "color.")) return false;
    return setChannel(static_cast<T*>(c)->color, axisOf(rest.substr(6)), v);
}

}  // namespace

bool setAnimatedProperty(GameObject& object, std::string_view property, float value) {
    if (property == "active") {
        object.setActive(value >= 0.5f);
        return true;
    }
    const size_t dot = property.find('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view head = property.substr(0, dot);
    const std::string_view rest = property.substr(dot + 1);
    if (head == "position" || head == "scale" || head == "euler") return setVec(object, head, axisOf(rest), value);
    if (head == "rotation") {
        const Quat q = object.localRotation();
        Vec4 c(q.x, q.y, q.z, q.w);
        const int axis = rest == "w" ? 3 : axisOf(rest);
        if (axis < 0) return false;
        c[axis] = value;
        if (glm::length(c) > 1e-6f) c = glm::normalize(c);
        object.setLocalRotation(Quat(c.w, c.x, c.y, c.z));
        return true;
    }
    if (head == "renderer") return setRendererProperty(object, rest, value);
    if (head == "sprite") return setComponentColor<SpriteRenderer>(object, rest, value);
    if (head == "text") return setComponentColor<TextMesh>(object, rest, value);
    if (rest == "enabled") {
        Component* c = object.getComponent(head);
        if (!c) return false;
        c->setEnabled(value >= 0.5f);
        return true;
    }
    return false;
}

}  // namespace eng

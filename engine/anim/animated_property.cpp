/*
 * Turns a property name such as "position.x" into a channel (a kind, an axis and the thing to
 * write to) and writes single floats through it. resolveChannel does the string parsing and the
 * component look-ups; setChannel only switches on the kind, so one resolved channel can be written
 * again and again without parsing. A resolver sets the kind last, once all it needs has been
 * found, so a failed look-up leaves a channel that writes nothing. A channel points into the
 * object and its components and must not outlive them.
 */
#include "engine/anim/animated_channel.hpp"
#include "engine/anim/animation_clip.hpp"
#include "engine/core/strings.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/render/text_mesh.hpp"

namespace eng {

namespace {

using Kind = AnimatedChannel::Kind;

// Vector and colour letters share the indices, so "x" and "r" both give 0. Longer, empty or
// unknown suffixes give -1, which callers must reject before indexing.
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

float* channelOf(Color& c, int channel) {
    switch (channel) {
        case 0: return &c.r;
        case 1: return &c.g;
        case 2: return &c.b;
        case 3: return &c.a;
        default: return nullptr;
    }
}

// "renderer.enabled", "renderer.color.a", "renderer._DecalColor.r"
void resolveRenderer(AnimatedChannel& ch, std::string_view rest) {
    auto* r = ch.object->getComponent<Renderer3D>();
    if (!r) return;
    if (rest == "enabled") {
        ch.kind = Kind::Enabled;
        ch.component = r;
        return;
    }
    // Split at the last dot: "_DecalColor.r" gives the colour name "_DecalColor" and axis 0.
    const size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos) return;
    ch.axis = axisOf(rest.substr(dot + 1));
    if (ch.axis < 0) return;
    ch.colorName = rest.substr(0, dot);
    // "color" is an alias, so "renderer.color.a" ends up as "_Color" with axis 3.
    if (ch.colorName == "color") ch.colorName = "_Color";
    ch.renderer = r;
    ch.kind = Kind::MaterialColor;
}

// Found by type name, so this library needs nothing of the class but its
// layout (TextMesh's code asks the world for its measurer).
template <class T>
void resolveComponentColor(AnimatedChannel& ch, std::string_view rest) {
    Component* c = ch.object->getComponent(T::kTypeName);
    if (!c || !startsWith(rest, "color.")) return;
    // 6 is the length of "color.", so "color.a" leaves "a", axis 3.
    ch.axis = axisOf(rest.substr(6));
    if (ch.axis < 0) return;
    // The cast relies on the component having been found under T's own type name.
    ch.color = &static_cast<T*>(c)->color;
    ch.kind = Kind::Color;
}

}  // namespace

AnimatedChannel resolveChannel(GameObject& object, std::string_view property) {
    AnimatedChannel ch;
    ch.object = &object;
    if (property == "active") {
        ch.kind = Kind::Active;
        return ch;
    }
    const size_t dot = property.find('.');
    if (dot == std::string_view::npos) return ch;
    const std::string_view head = property.substr(0, dot);
    const std::string_view rest = property.substr(dot + 1);
    if (head == "position" || head == "scale" || head == "euler") {
        ch.axis = axisOf(rest);
        // axisOf gives 3 for "a", which would index past the end of a Vec3, so only 0 to 2 are
        // accepted here.
        if (ch.axis >= 0 && ch.axis <= 2) ch.kind = head == "position" ? Kind::Position : head == "scale" ? Kind::Scale : Kind::Euler;
    } else if (head == "rotation") {
        // axisOf does not know "w", so it is mapped by hand to the fourth component.
        ch.axis = rest == "w" ? 3 : axisOf(rest);
        if (ch.axis >= 0) ch.kind = Kind::Rotation;
    } else if (head == "renderer") {
        resolveRenderer(ch, rest);
    } else if (head == "sprite") {
        resolveComponentColor<SpriteRenderer>(ch, rest);
    } else if (head == "text") {
        resolveComponentColor<TextMesh>(ch, rest);
    } else if (rest == "enabled") {
        // Any other head is taken as a component type name, as in "BoxCollider.enabled".
        ch.component = object.getComponent(head);
        if (ch.component) ch.kind = Kind::Enabled;
    }
    return ch;
}

void setChannel(const AnimatedChannel& ch, float v) {
    GameObject& o = *ch.object;
    switch (ch.kind) {
        case Kind::None: return;
        case Kind::Position: {
            // Read, change one axis, write back: the two other axes keep their current values.
            Vec3 p = o.localPosition();
            p[ch.axis] = v;
            o.setLocalPosition(p);
            return;
        }
        case Kind::Scale: {
            Vec3 s = o.localScale();
            s[ch.axis] = v;
            o.setLocalScale(s);
            return;
        }
        case Kind::Euler: {
            Vec3 e = o.localEulerAngles();
            e[ch.axis] = v;
            o.setLocalEulerAngles(e);
            return;
        }
        case Kind::Rotation: {
            const Quat q = o.localRotation();
            Vec4 c(q.x, q.y, q.z, q.w);
            c[ch.axis] = v;
            // Setting z to 1 on the identity (0, 0, 0, 1) gives (0, 0, 1, 1), normalised to about
            // (0, 0, 0.707, 0.707). A length near zero is left alone, since dividing by it would
            // give no usable rotation.
            if (glm::length(c) > 1e-6f) c = glm::normalize(c);
            // The Quat constructor takes w first, while the Vec4 above keeps it last to match the
            // axis numbers.
            o.setLocalRotation(Quat(c.w, c.x, c.y, c.z));
            return;
        }
        case Kind::Active: o.setActive(v >= 0.5f); return;
        case Kind::Enabled: ch.component->setEnabled(v >= 0.5f); return;
        case Kind::MaterialColor: {
            MaterialPtr m = ch.renderer->material(0);
            Color c = m->getColor(ch.colorName);
            *channelOf(c, ch.axis) = v;
            m->setColor(ch.colorName, c);
            return;
        }
        // channelOf gives no null for channels resolved above, as both colour kinds are set only
        // after the axis was found to be 0 to 3.
        case Kind::Color: *channelOf(*ch.color, ch.axis) = v; return;
    }
}

bool setAnimatedProperty(GameObject& object, std::string_view property, float value) {
    const AnimatedChannel ch = resolveChannel(object, property);
    setChannel(ch, value);
    return ch.kind != Kind::None;
}

}  // namespace eng

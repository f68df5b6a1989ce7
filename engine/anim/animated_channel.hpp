#pragma once
// One animated property of one object, resolved: what a curve's property
// name (AnimationClip's list) sets, with the component it sets found once.
// Pointers stay good until the scene's hierarchy changes (Scene::generation).
#include <string_view>

#include "engine/core/math.hpp"

namespace eng {

class Component;
class GameObject;
class Renderer3D;

struct AnimatedChannel {
    enum class Kind : unsigned char { None, Position, Scale, Euler, Rotation, Active, Enabled, MaterialColor, Color };
    Kind kind = Kind::None;   // None: the property or its component is not there
    int axis = 0;             // x y z (w) or r g b a
    GameObject* object = nullptr;
    Component* component = nullptr;   // Enabled
    Renderer3D* renderer = nullptr;   // MaterialColor
    std::string_view colorName;       // MaterialColor: "_Color", "_DecalColor"…
    Color* color = nullptr;           // Color: a sprite's or text's own colour
};

// Resolves `property` (names that outlive the channel) on `object`.
AnimatedChannel resolveChannel(GameObject& object, std::string_view property);
// Sets the channel's property to `value`; a rotation channel sets one
// component of the rotation quaternion and normalises it.
void setChannel(const AnimatedChannel& channel, float value);

}  // namespace eng

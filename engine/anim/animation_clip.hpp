#pragma once
// An animation clip: curves that move an object (or its children) and set
// properties of its components, plus events that call component methods by
// name at given times. Clips are data, shared between the players that use
// them (AnimationClipPtr); a player keeps its own time.
//
// Clip file format (JSON; a clip file holds one clip object, and scene files
// may put the same object inline in an Animation's "clips" list):
//
//   { "name": "anim_scrollHolder",
//     "length": 0.5,                 // seconds; default: the last key or event time
//     "wrap": "once",                // "once" (default) | "loop" | "clampForever"
//     "curves": [
//       { "path": "", "property": "position.y", "keys": [[0, -2], [0.5, 0]] },
//       { "path": "Panel/Button", "property": "euler.z", "keys": [[0, 0], [0.25, 90]],
//         "interpolation": "smooth" },
//       { "property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [2, 2, 2]]] },
//       { "property": "renderer.enabled", "keys": [[0, 0], [0.1, 1]] },
//       { "property": "renderer.color.a", "keys": [[0, 0], [0.5, 1]] },
//       { "path": "Flash", "property": "active", "keys": [[0, 1], [0.4, 0]] } ],
//     "events": [ { "time": 0.5, "function": "OpenEvent" },
//                 { "time": 0, "function": "SetLevel", "arg": 3 } ] }
//
// "path" is a child path under the animated object ("a/b", empty or absent:
// the object itself); a missing child is skipped (logged once per clip play).
// "keys" are [time, value] pairs in seconds, in any order (sorted on load).
// A vector value ([x, y, z] or [x, y, z, w]) on a property without an axis
// expands into one curve per axis.
// "interpolation": "linear" (default), "step" (hold the previous key) or
// "smooth" (ease in and out between keys). Properties that are flags
// ("active", "*.enabled") always step; a flag is on when its value is >= 0.5.
//
// Properties:
//   position.x|y|z   local position
//   euler.x|y|z      local Euler angles, degrees (the axes not animated keep
//                    the object's current angles)
//   rotation.x|y|z|w local rotation quaternion, components interpolated and
//                    normalised
//   scale.x|y|z      local scale
//   active           the object's own active flag
//   renderer.enabled the first renderer (MeshRenderer, SpriteRenderer,
//                    TextMesh, ParticleEmitter) of the object
//   renderer.color.r|g|b|a             main colour of the renderer's own
//                                      material copy (slot 0)
//   renderer.<property>.r|g|b|a        a named colour, e.g. renderer._DecalColor.a
//   sprite.color.r|g|b|a               SpriteRenderer colour
//   text.color.r|g|b|a                 TextMesh colour
//   <ComponentType>.enabled            any component by its type name,
//                                      e.g. BoxCollider.enabled
//
// Events: "time" in seconds, "function" the method name, "arg" optional (a
// string, a whole number or a number). They are sent with
// GameObject::sendMessage to the object that plays the clip. The player fires
// an event when its time crosses the event's time, forwards or backwards; the
// first sample of a play includes its start time, so an event at 0 fires when
// a clip starts forwards from 0, and an event at 0 fires when a backward play
// reaches the start.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.hpp"
#include "engine/scene/game_object.hpp"

namespace eng {

enum class WrapMode { Once, Loop, ClampForever };

struct Keyframe {
    float time = 0;
    float value = 0;
};

enum class Interpolation { Linear, Step, Smooth };

struct AnimationCurve {
    std::string path;       // child path; empty: the animated object
    std::string property;   // one scalar property, e.g. "position.x"
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;   // sorted by time

    float evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    Arg arg;
};

class AnimationClip {
public:
    std::string name;
    float length = 0;
    WrapMode wrap = WrapMode::Once;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;   // sorted by time

    // Sets every curve's property on `target` (and its children) at `time` seconds.
    // A curve whose child is missing is skipped and sets *missingTarget.
    // Looks every curve's child and property up; a player poses through its
    // state's ClipBinding, which looks them up once.
    void apply(GameObject& target, float time, bool* missingTarget = nullptr) const;
    // Sends the events whose time lies between `from` and `to` (either order)
    // to `target`: from is excluded unless `includeFrom`, to is included.
    void fireEvents(GameObject& target, float from, float to, bool includeFrom) const;

    // Reads a clip object of the format above. Not an object or no "name":
    // one log line naming `source`, nullptr. A bad value, curve or event is
    // one log line naming `source`, the clip and the field; the value keeps
    // its default, the curve or event is left out.
    static std::shared_ptr<AnimationClip> fromJson(const Json& json, std::string_view source);
    // Sorts keys and events and fills length when it is 0.
    void finish();
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// Sets one scalar animated property (a name of the list above) on `object`.
// False when the property or its component is not there.
bool setAnimatedProperty(GameObject& object, std::string_view property, float value);

}  // namespace eng

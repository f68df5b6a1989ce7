#pragma once
// A small state machine of clips: int, bool and trigger parameters, states
// that each may play a clip on the object, and transitions between states
// on parameter conditions and/or the current state's normalised time.
//
// Each sample(dt) (after the clip players, see sampleAnimations):
//   1. the first transition that holds is taken: transitions from any state
//      ("from": "*") first, then those from the current state, in file
//      order; a trigger that a taken transition tests is reset. Entering a
//      state starts it at normalised time 0. At most one transition a frame.
//   2. the current state's time advances by dt × its speed (the first sample
//      of a state poses it at its start); its clip poses the object and fires
//      its events as the clip player does. A state's normalised time runs
//      past 1: a "once" or "clampForever" clip holds its end pose, a "loop"
//      clip wraps (its events fire on every lap).
// A transition holds when all its conditions hold and, when it has an exit
// time, the current state's normalised time is at least that exit time. A
// transition with neither is taken at once (and again each frame when it
// comes from any state: avoid it). A transition from any state never
// re-enters the state that is current.
//
// Scene file settings:
//   { "type": "Animator",
//     "parameters": { "Start": 0, "Flash": false, "Go": "trigger" },
//     "defaultState": "Idle",                 // default: the first state
//     "clips": [ { …clip object… }, "Anim/clip_path" ],
//     "states": [ { "name": "Idle", "clip": "intro_idle", "speed": 1 },
//                 { "name": "Leave", "clip": "intro_leave" },
//                 { "name": "Gone" } ],
//     "transitions": [
//       { "from": "Idle", "to": "Leave",
//         "conditions": [ { "parameter": "Start", "mode": "equals", "value": 1 } ] },
//       { "from": "Leave", "to": "Gone", "exitTime": 1 },
//       { "from": "*", "to": "Idle",
//         "conditions": [ { "parameter": "Flash", "mode": "true" } ] } ] }
// Parameter values: a whole number (int), true/false (bool) or "trigger".
// Condition modes: "equals", "notEquals", "greater", "less" (ints, "value"),
// "true", "false" (bools), "trigger" (set triggers).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/clip_binding.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class Animator : public ComponentOf<Animator> {
public:
    static constexpr const char* kTypeName = "Animator";

    enum class ParamType { Int, Bool, Trigger };
    enum class Mode { Equals, NotEquals, Greater, Less, True, False, Trigger };

    struct Condition {
        std::string parameter;
        Mode mode = Mode::Equals;
        int value = 0;
    };
    struct Transition {
        std::string from;   // "*": any state
        std::string to;
        std::vector<Condition> conditions;
        float exitTime = -1;   // normalised; below 0: none
    };
    struct State {
        std::string name;
        std::string clipName;    // linked to a clip added by addClip
        AnimationClipPtr clip;   // may be null: a state that only waits (its normalised time is 1)
        float speed = 1;
    };

    // Building (the reader uses these; tests too).
    void addParameter(std::string name, ParamType type, int initial = 0);
    void addState(State state);
    void addTransition(Transition transition);
    // Makes `clip` available to the states whose clipName is its name.
    void addClip(AnimationClipPtr clip);
    void setDefaultState(std::string name) { defaultState_ = std::move(name); }

    // Parameters. Setting a missing parameter logs once and is ignored;
    // reading one gives 0 / false.
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const;

    // The current state: its name ("" before the first sample when there is
    // no state) and normalised time.
    const std::string& currentStateName() const;
    float currentNormalizedTime() const;
    // Enters `state` at once at `normalizedTime`. False (logged) when missing.
    bool play(std::string_view state, float normalizedTime = 0);
    float speed = 1;   // multiplies every state's speed

    void sample(float dt);

    void awake() override;
    void dump(Json& object) const override;

private:
    struct Param { std::string name; ParamType type; int value; };
    Param* param(std::string_view name);
    const Param* param(std::string_view name) const;
    void setParam(std::string_view name, int value);
    const State* findState(std::string_view name) const;
    bool holds(const Transition& t) const;
    void takeTransitions();
    void enter(const State& s, float normalizedTime);
    bool enterDefault();
    void fireLoopEvents(const AnimationClip& clip, float from, bool include);

    std::vector<Param> params_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::string defaultState_;
    std::vector<std::string> warned_;   // missing parameters already logged
    int current_ = -1;
    float time_ = 0;          // seconds in the current state
    bool firstSample_ = false;
    ClipBinding binding_;   // the current state's clip on this object
};

}  // namespace eng

/*
 * Runs a state machine that picks which clip poses the object. Each sample takes at most one
 * transition, judged on the parameters and the time in the current state, then advances the time,
 * poses through binding_ and sends events. current_ is an index into states_, negative until a
 * state is entered, and time_ runs on without wrapping or clamping. Parameters of every type are
 * stored as ints, with bools and triggers as 0 or 1.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"

namespace eng {

void Animator::addParameter(std::string name, ParamType type, int initial) {
    if (Param* p = param(name)) {
        p->type = type;
        p->value = initial;
        return;
    }
    params_.push_back({std::move(name), type, initial});
}

void Animator::addState(State state) { states_.push_back(std::move(state)); }

void Animator::addTransition(Transition transition) { transitions_.push_back(std::move(transition)); }

// Fills only states already added whose clipName matches, so states must come first. One clip may
// serve several states; a clip that matches none is dropped.
void Animator::addClip(AnimationClipPtr clip) {
    if (!clip) return;
    for (State& s : states_)
        if (s.clipName == clip->name) s.clip = clip;
}

Animator::Param* Animator::param(std::string_view name) {
    for (Param& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Param* Animator::param(std::string_view name) const {
    for (const Param& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

bool Animator::hasParameter(std::string_view name) const { return param(name) != nullptr; }

void Animator::setParam(std::string_view name, int value) {
    if (Param* p = param(name)) {
        p->value = value;
        return;
    }
    // Each unknown name is warned about once, since setters may well be called every frame.
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
    warned_.emplace_back(name);
    Log::warning("Animator on \"" + gameObject().path() + "\": no parameter \"" + std::string(name) +
                 "\"; setting ignored");
}

void Animator::setInteger(std::string_view name, int value) { setParam(name, value); }
int Animator::getInteger(std::string_view name) const {
    const Param* p = param(name);
    return p ? p->value : 0;
}
void Animator::setBool(std::string_view name, bool value) { setParam(name, value ? 1 : 0); }
bool Animator::getBool(std::string_view name) const { return getInteger(name) != 0; }
void Animator::setTrigger(std::string_view name) { setParam(name, 1); }

const Animator::State* Animator::findState(std::string_view name) const {
    for (const State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const std::string& Animator::currentStateName() const {
    // The function returns a reference, so the empty name needs an object that outlives the call.
    static const std::string none;
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : none;
}

float Animator::currentNormalizedTime() const {
    if (current_ < 0) return 0;
    const State& s = states_[static_cast<size_t>(current_)];
    // Without a clip, or with one of no length, the state counts as finished, so exit times up to
    // 1 pass at once.
    if (!s.clip || s.clip->length <= 0) return 1;
    // Not wrapped for loops: time 5 in a clip of length 2 gives 2.5, so an exit time of 2 means
    // after two laps.
    return time_ / s.clip->length;
}

void Animator::enter(const State& s, float normalizedTime) {
    // The index comes from the address, so `s` must be an element of states_ and not a copy.
    current_ = static_cast<int>(&s - states_.data());
    time_ = s.clip ? normalizedTime * s.clip->length : 0;
    firstSample_ = true;
}

// The default state, or the first one when none is named; false when there is none.
bool Animator::enterDefault() {
    // A default name that matches no state gives null; it does not fall back to the first state.
    const State* d = defaultState_.empty() ? (states_.empty() ? nullptr : &states_.front()) : findState(defaultState_);
    if (d) enter(*d, 0);
    return d != nullptr;
}

bool Animator::play(std::string_view state, float normalizedTime) {
    const State* s = findState(state);
    if (!s) {
        Log::error("Animator on \"" + gameObject().path() + "\": no state \"" + std::string(state) + "\"; play skipped");
        return false;
    }
    enter(*s, normalizedTime);
    return true;
}

// Every condition must hold. An unknown parameter reads as 0, so False holds for it. With no
// conditions only the exit time decides, and a negative exit time switches that test off.
bool Animator::holds(const Transition& t) const {
    for (const Condition& c : t.conditions) {
        const int v = getInteger(c.parameter);
        bool ok = false;
        switch (c.mode) {
            case Mode::Equals: ok = v == c.value; break;
            case Mode::NotEquals: ok = v != c.value; break;
            case Mode::Greater: ok = v > c.value; break;
            case Mode::Less: ok = v < c.value; break;
            case Mode::True: case Mode::Trigger: ok = v != 0; break;
            case Mode::False: ok = v == 0; break;
        }
        if (!ok) return false;
    }
    return t.exitTime < 0 || currentNormalizedTime() >= t.exitTime;
}

void Animator::takeTransitions() {
    // Transitions from "*" go before those of the current state, and within each group the first
    // added wins. A "*" transition into the current state is passed over, or it would restart that
    // state on every sample while its conditions hold.
    const std::string& now = currentStateName();
    const Transition* chosen = nullptr;
    for (const Transition& t : transitions_)
        if (t.from == "*" && t.to != now && holds(t)) { chosen = &t; break; }
    if (!chosen)
        for (const Transition& t : transitions_)
            if (t.from == now && holds(t)) { chosen = &t; break; }
    if (!chosen) return;
    const State* next = findState(chosen->to);
    if (!next) return;   // checked when read
    // Only the triggers of the transition taken are reset; others stay set until a transition uses
    // them.
    for (const Condition& c : chosen->conditions)
        if (c.mode == Mode::Trigger)
            if (Param* p = param(c.parameter)) p->value = 0;
    enter(*next, 0);
}

void Animator::sample(float dt) {
    if (current_ < 0 && !enterDefault()) return;
    // Judged before dt is added, so an exit time is compared with the time reached by the previous
    // sample.
    takeTransitions();
    const State& s = states_[static_cast<size_t>(current_)];
    const float from = time_;
    const bool include = firstSample_;
    // The first sample after entering poses at the start time itself, so events at that time are
    // not jumped over.
    if (!firstSample_) time_ += dt * speed * s.speed;
    firstSample_ = false;
    if (!s.clip) return;
    const AnimationClipPtr clip = s.clip;   // events may change the state
    const float length = clip->length;
    GameObject& target = gameObject();
    if (clip->wrap == WrapMode::Loop && length > 0) {
        // fmod keeps the sign, so with length 2 a time of -0.5 becomes 1.5.
        const float local = std::fmod(time_, length);
        binding_.apply(*clip, target, local < 0 ? local + length : local);
        fireLoopEvents(*clip, from, include);
    } else {
        // Only the clamped copies stop at the ends. With length 1, a step from 0.9 to 1.1 covers
        // 0.9 to 1; the next covers 1 to 1 and sends nothing, so an event at the end fires once.
        const float a = std::clamp(from, 0.0f, length), b = std::clamp(time_, 0.0f, length);
        binding_.apply(*clip, target, b);
        if (include || a != b) clip->fireEvents(target, a, b, include);
    }
}

// The events of a looping clip from `from` to the state's time, lap by lap
// (forward play).
void Animator::fireLoopEvents(const AnimationClip& clip, float from, bool include) {
    GameObject& target = gameObject();
    const float length = clip.length;
    float a = from;
    // With length 2, a step from 1.5 to 4.5 sends 1.5 to 2, then the whole lap 0 to 2, and leaves
    // 0 to 0.5 for the call after the loop.
    while (std::floor(a / length) < std::floor(time_ / length)) {
        const float lapStart = std::floor(a / length) * length;
        clip.fireEvents(target, a - lapStart, length, include);
        a = lapStart + length;
        // The next lap begins at its own start, so an event at 0 belongs to it.
        include = true;
    }
    const float lapStart = std::floor(a / length) * length;
    clip.fireEvents(target, a - lapStart, time_ - lapStart, include);
}

void Animator::awake() {
    // A state entered by an earlier play() is kept.
    if (current_ < 0) enterDefault();
}

void Animator::dump(Json& object) const {
    Json params = Json::object();
    for (const Param& p : params_) {
        // Ints are written as numbers; bools and triggers as true or false.
        if (p.type == ParamType::Int) params[p.name] = p.value;
        else params[p.name] = p.value != 0;
    }
    object["animator"] = Json{{"parameters", params}, {"state", currentStateName()}};
}

}  // namespace eng

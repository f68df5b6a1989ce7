/*
 * Plays named clips on one object. The play calls only mark states as playing; sample then moves
 * each playing state's time, poses the object and sends the events that were crossed. Queued plays
 * are separate states that run one at a time in runningQueued_, and only while nothing else plays.
 * Event handlers may call back into the player, so a state's time and flags are settled before its
 * events go out, and the state is not touched afterwards.
 */
#include "engine/anim/animation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"

namespace eng {

Animation::Animation(const Animation& other)
    : ComponentOf<Animation>(other), defaultClip(other.defaultClip), playAutomatically(other.playAutomatically) {
    for (const auto& s : other.states_) {
        // The clip is shared but the state is new, so it starts out stopped and with a binding of
        // its own, to be resolved on the copy's object rather than the source's.
        auto copy = std::make_unique<AnimationState>(s->name(), s->clipPtr());
        copy->time = s->time;
        copy->speed = s->speed;
        states_.push_back(std::move(copy));
    }
}

void Animation::addClip(AnimationClipPtr clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->name;
    for (auto& s : states_)
        if (s->name() == name) {
            // Replacing makes a fresh state in the same slot: stopped, time 0, speed 1. Pointers
            // obtained earlier from state() for this name no longer point to a live state.
            s = std::make_unique<AnimationState>(name, std::move(clip));
            return;
        }
    states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(clip)));
}

std::vector<std::string> Animation::clipNames() const {
    std::vector<std::string> names;
    for (const auto& s : states_) names.push_back(s->name());
    return names;
}

AnimationState* Animation::state(std::string_view name) {
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

namespace {

void missingClip(const Component& c, std::string_view name, const char* what) {
    Log::error("Animation on \"" + c.gameObject().path() + "\": no clip \"" + std::string(name) + "\"; " + what +
               " skipped");
}

// A looping clip from `from` to `to`: the pose at the wrapped time, then the
// events of the laps crossed. However many whole laps a step spans (a huge
// frame time), their events fire once, as one lap, and the time wraps in
// double precision, so the step stays short and exact.
void stepLooping(AnimationState& s, GameObject& target, float from, float to, bool include, bool& missing) {
    const AnimationClip& clip = s.clip();
    const double length = clip.length;
    const float lapEnd = clip.length;
    std::pair<float, float> spans[2];   // the laps crossed: at most a partial one and one whole
    int spanCount = 0;
    double wrapped = to;
    if (from < 0 || from > lapEnd) {   // a time set far outside the clip: shift by its whole laps
        // With length 2, a step from 5 to 5.5 has 2 whole laps and becomes 1 to 1.5; a start at
        // -0.5 has -1 laps and becomes 1.5.
        const double laps = std::floor(from / length);
        wrapped -= laps * length;
        from = static_cast<float>(from - laps * length);
    }
    // With length 1, a step from 0.9 to 3.2 gives the spans 0.9 to 1 and 0 to 1, then ends with 0
    // to 0.2. The test on speed matters as well: a backward play that starts exactly at the length
    // must stay at the end and not wrap to 0.
    if (s.speed > 0 && wrapped >= length) {
        spans[spanCount++] = {from, lapEnd};
        if (std::floor(wrapped / length) >= 2) spans[spanCount++] = {0.0f, lapEnd};
        wrapped = std::fmod(wrapped, length);
        from = 0;
    } else if (s.speed < 0 && wrapped < 0) {
        spans[spanCount++] = {from, 0.0f};
        // From 0.1 to -0.2 with length 1, ceil gives 1, so there is no whole lap between: the
        // spans are 0.1 to 0, then 1 to 0.8.
        if (std::ceil(-wrapped / length) >= 2) spans[spanCount++] = {lapEnd, 0.0f};
        wrapped = std::fmod(wrapped, length);
        // fmod keeps the sign of its first argument, so -0.2 is lifted to 0.8.
        if (wrapped < 0) wrapped += length;
        from = lapEnd;
    }
    // fmod's result can round up to the length itself in float.
    to = std::min(static_cast<float>(wrapped), std::nextafter(lapEnd, 0.0f));
    if (to < 0) to = 0;
    s.time = to;
    s.binding().apply(clip, target, to, &missing);
    for (int i = 0; i < spanCount; ++i) {
        clip.fireEvents(target, spans[i].first, spans[i].second, include);
        // Later spans begin at a lap's edge, which no earlier span of that lap has covered;
        // without this, events at exactly that edge would be skipped.
        include = true;
    }
    clip.fireEvents(target, from, to, include);
}

// A once or clamp-forever clip: time stops at either end; a once clip that
// gets there stops and its time goes back to 0 before the events are sent.
void stepClamped(AnimationState& s, GameObject& target, float from, float to, bool include, bool& missing) {
    const AnimationClip& clip = s.clip();
    const float length = clip.length;
    // A clip without length has nothing to run through, so a once clip is posed one time and stops
    // on its first sample.
    bool ended = length <= 0;
    // An end counts only in the direction of play. A backward play starts with time equal to the
    // length, and would otherwise finish on its first sample. Speed 0 reaches neither end.
    if (to >= length && s.speed > 0) { to = length; ended = true; }
    if (to <= 0 && s.speed < 0) { to = 0; ended = true; }
    s.time = to;
    s.binding().apply(clip, target, to, &missing);
    if (ended && clip.wrap == WrapMode::Once) {
        // Done before the events so that a handler which plays this clip again is not undone. The
        // events still cover the step up to the end, because they use the local `to` and not
        // s.time.
        s.end();
        s.time = 0;
    }
    clip.fireEvents(target, from, to, include);
}

}  // namespace

bool Animation::play(std::string_view name) {
    AnimationState* s = state(name);
    if (!s) {
        missingClip(*this, name, "play");
        return false;
    }
    // Reached only for a known name, so a failed play leaves the running clips and the queue as
    // they were.
    for (auto& other : states_)
        if (other.get() != s && other->playing()) {
            other->end();
            other->time = 0;
        }
    queued_.clear();
    runningQueued_.reset();
    // begin() would mark a first sample again, which holds time for a frame and fires the events
    // at the current time, so a clip already playing is left alone.
    if (!s->playing()) s->begin();
    return true;
}

bool Animation::play() {
    if (!defaultClip.empty()) return play(defaultClip);
    if (states_.empty()) {
        Log::error("Animation on \"" + gameObject().path() + "\": no clips; play skipped");
        return false;
    }
    return play(states_.front()->name());
}

bool Animation::play(std::string_view name, float normalizedTime, float speed) {
    AnimationState* s = state(name);
    if (!s) {
        missingClip(*this, name, "play");
        return false;
    }
    // Time is set before the speed and the start: 0.9999 on a 2 second clip gives 1.9998 seconds.
    s->setNormalizedTime(normalizedTime);
    s->speed = speed;
    play(name);
    s->begin();   // the new time is this play's start
    return true;
}

AnimationState* Animation::playQueued(std::string_view name) {
    AnimationState* s = state(name);
    if (!s) {
        missingClip(*this, name, "queued play");
        return nullptr;
    }
    // A state of its own, starting at time 0, lets the same clip be queued twice or while it is
    // already playing. The player owns it: the returned pointer ends with the entry, be it
    // finished, stopped or dropped by play().
    auto entry = std::make_unique<AnimationState>(s->name(), s->clipPtr());
    entry->speed = s->speed;
    AnimationState* raw = entry.get();
    queued_.push_back(std::move(entry));
    return raw;
}

AnimationState* Animation::playQueued(std::string_view name, float normalizedTime, float speed) {
    AnimationState* s = playQueued(name);
    if (s) {
        s->setNormalizedTime(normalizedTime);
        s->speed = speed;
    }
    return s;
}

void Animation::stop() {
    for (auto& s : states_) {
        s->end();
        s->time = 0;
    }
    queued_.clear();
    runningQueued_.reset();
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = state(name)) {
        s->end();
        s->time = 0;
    }
    // The name may be live in three places: its own state, the running queued play and waiting
    // entries. Queued plays of other names stay.
    if (runningQueued_ && runningQueued_->name() == name) runningQueued_.reset();
    for (auto it = queued_.begin(); it != queued_.end();)
        it = (*it)->name() == name ? queued_.erase(it) : it + 1;
}

bool Animation::anyPlaying() const {
    for (const auto& s : states_)
        if (s->playing()) return true;
    return runningQueued_ && runningQueued_->playing();
}

// Waiting entries count here but not in anyPlaying(), since startNextQueued waits for anyPlaying()
// to be false and would otherwise never start one.
bool Animation::isPlaying() const { return anyPlaying() || !queued_.empty(); }

bool Animation::isPlaying(std::string_view name) const {
    if (const AnimationState* s = state(name); s && s->playing()) return true;
    if (runningQueued_ && runningQueued_->playing() && runningQueued_->name() == name) return true;
    for (const auto& q : queued_)
        if (q->name() == name) return true;
    return false;
}

void Animation::advance(AnimationState& s, float dt) {
    const AnimationClipPtr keep = s.clipPtr();   // events may replace the state
    GameObject& target = gameObject();
    const bool include = s.firstSample();
    const float from = s.time;
    // The first sample ignores dt. From time 0.5 at speed 2 with dt 0.01, it covers 0.5 to 0.5,
    // and the next one 0.5 to 0.52.
    const float to = include ? from : from + dt * s.speed;
    // Cleared before the step: a handler may start this state again, and clearing afterwards would
    // wipe its new first-sample mark.
    s.sampled();
    bool missing = false;
    if (keep->wrap == WrapMode::Loop && keep->length > 0) stepLooping(s, target, from, to, include, missing);
    else stepClamped(s, target, from, to, include, missing);
    if (missing && include)
        Log::warning("Animation on \"" + target.path() + "\": clip \"" + keep->name + "\" names a child that is missing");
}

void Animation::startNextQueued() {
    // A queued play that ends on its first sample lets the next one start.
    while (!anyPlaying() && !queued_.empty()) {
        runningQueued_ = std::move(queued_.front());
        queued_.pop_front();
        runningQueued_->begin();
        // With dt 0 the new play is posed in the same frame in which the previous one ended.
        advance(*runningQueued_, 0);
    }
}

void Animation::sample(float dt) {
    // Indexed because a handler may add clips, which can reallocate the vector and would break
    // iterators.
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->playing()) advance(*states_[i], dt);
    if (runningQueued_ && runningQueued_->playing()) advance(*runningQueued_, dt);
    // A finished queued play is released first, so that the next one can start within this same
    // call.
    if (runningQueued_ && !runningQueued_->playing()) runningQueued_.reset();
    startNextQueued();
}

void Animation::start() {
    if (playAutomatically && !states_.empty()) play();
}

void Animation::dump(Json& object) const {
    Json playing = Json::array();
    Json states = Json::object();
    for (const auto& s : states_) {
        const AnimationState* shown = s.get();
        // A running queued play has its own time and speed, so it is shown in place of the idle
        // state of the same name.
        if (runningQueued_ && runningQueued_->name() == s->name() && runningQueued_->playing())
            shown = runningQueued_.get();
        if (shown->playing()) playing.push_back(s->name());
        states[s->name()] = Json{{"time", shown->normalizedTime()}, {"speed", shown->speed}};
    }
    object["animation"] = Json{{"playing", playing}, {"states", states}};
}

}  // namespace eng

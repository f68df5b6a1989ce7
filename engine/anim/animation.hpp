#pragma once
// The clip player on an object (legacy-style): clips by name, each with a
// state holding its time and speed.
//
//   anim->play("anim_scrollHolder", 0.9999f, -1);   // backwards from the end
//   anim->playQueued("Foto mode");                  // after the clips now playing
//   if (!anim->isPlaying()) …
//
// Timing: the world calls sample(dt) once per frame after lateUpdate (see
// sampleAnimations). The first sample after a play poses the object at the
// state's start time (and fires events at exactly that time); later samples
// advance time by dt × speed. A "once" clip that runs past its end (time >=
// length forwards, <= 0 backwards) is posed at that end, fires the events
// up to it, stops, and its time goes back to 0; the pose stays. "loop" wraps
// and keeps playing; "clampForever" holds the end pose and keeps playing.
// Speed 0 holds the state in place (still playing).
// Events are sent after the pose is set and after a finished clip has been
// marked stopped, so an event may play, queue or stop clips on this very
// player (the gift card plays its clip again from its slide-out's event).
// Instantiated copies get the clips and the states' time and speed, not
// what was playing.
//
// Scene file settings:
//   { "type": "Animation", "clip": "default clip name", "playAutomatically": true,
//     "clips": [ { …a clip object… }, "Anim/clip_resource_path" ] }
// A string in "clips" is a clip file loaded through the world's resources
// (Resources::loadText, then AnimationClip::fromJson).
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/clip_binding.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class AnimationState {
public:
    AnimationState(std::string name, AnimationClipPtr clip) : name_(std::move(name)), clip_(std::move(clip)) {}

    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    const AnimationClipPtr& clipPtr() const { return clip_; }
    float length() const { return clip_->length; }

    float time = 0;    // seconds
    float speed = 1;
    bool playing() const { return playing_; }

    float normalizedTime() const { return length() > 0 ? time / length() : 0; }
    void setNormalizedTime(float t) { time = t * length(); }

    // Player bookkeeping.
    void begin() { playing_ = true; firstSample_ = true; }
    void end() { playing_ = false; firstSample_ = false; }
    bool firstSample() const { return firstSample_; }
    void sampled() { firstSample_ = false; }
    // The clip's curves resolved on the player's object (poses without look-ups).
    ClipBinding& binding() { return binding_; }

private:
    std::string name_;
    AnimationClipPtr clip_;
    ClipBinding binding_;
    bool playing_ = false;
    bool firstSample_ = false;
};

class Animation : public ComponentOf<Animation> {
public:
    static constexpr const char* kTypeName = "Animation";

    Animation() = default;
    Animation(const Animation& other);

    std::string defaultClip;          // played by play() and playAutomatically
    bool playAutomatically = true;

    // Adds (or replaces) the clip under `name` (the clip's own name when empty).
    void addClip(AnimationClipPtr clip, std::string name = {});
    int clipCount() const { return static_cast<int>(states_.size()); }
    // nullptr when there is no clip of that name.
    AnimationState* state(std::string_view name);
    // The names of its clips, in the order added.
    std::vector<std::string> clipNames() const;
    const AnimationState* state(std::string_view name) const;

    // Plays the clip at once from its state's current time and speed,
    // stopping every other clip on this object and dropping queued plays. A
    // clip already playing goes on from where it is. False (logged) when the
    // clip is missing.
    bool play(std::string_view name);
    bool play();   // the default clip
    // Sets the state's normalised time and speed, then play(name).
    bool play(std::string_view name, float normalizedTime, float speed);
    // Starts the clip once every clip now playing (and every earlier queued
    // play) has completed; at once when nothing plays. The returned state is
    // the queued play's own (set its time and speed before it starts);
    // nullptr (logged) when the clip is missing.
    AnimationState* playQueued(std::string_view name);
    AnimationState* playQueued(std::string_view name, float normalizedTime, float speed);
    // Stops every clip (time back to 0) and drops queued plays.
    void stop();
    void stop(std::string_view name);
    // Playing or queued.
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;

    // Advances the playing states by dt, poses the object, fires events and
    // starts queued plays whose turn has come.
    void sample(float dt);

    void start() override;
    void dump(Json& object) const override;

private:
    void advance(AnimationState& s, float dt);
    void startNextQueued();
    bool anyPlaying() const;

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::deque<std::unique_ptr<AnimationState>> queued_;
    std::unique_ptr<AnimationState> runningQueued_;
};

}  // namespace eng

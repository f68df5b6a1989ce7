#pragma once
// An audio source: one clip, one voice. play() starts the clip from its
// beginning (restarting it if it still plays). The clip is a content path
// ("Sounds/SoundClick"), loaded through the Audio of the scene's context on
// first play (a scene with none never sounds).
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class ComponentTypes;

class AudioSource : public ComponentOf<AudioSource> {
public:
    static constexpr const char* kTypeName = "AudioSource";

    std::string clipPath;
    AudioClipPtr clip;        // set directly, or loaded from clipPath
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    AudioSource() = default;
    AudioSource(const AudioSource& other);

    void awake() override;
    void onDestroy() override;
    void play();
    void stop();
    bool isPlaying() const;

    void dump(Json& object) const override;

private:
    Audio* audio_ = nullptr;   // the scene's, bound on first use
    Audio::VoiceId voice_ = -1;
    bool bind();
};

// Scene-file reader: {"type": "AudioSource", "clip": "Sounds/SoundClick",
// "volume": 1, "loop": false, "playOnAwake": false}.
void registerAudioComponents(ComponentTypes& types);

}  // namespace eng

#pragma once
// A small software mixer: voices, each playing one clip from a position at a
// volume, summed into stereo float frames and clipped to [-1, 1]. Not
// thread-safe by itself: the SDL backend locks its device around calls.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace eng {

class Mixer {
public:
    using VoiceId = int;

    VoiceId addVoice();
    // Starts `clip` on the voice from its first frame (a playing clip restarts).
    void play(VoiceId voice, AudioClipPtr clip, float volume, bool loop = false);
    void stop(VoiceId voice);
    bool isPlaying(VoiceId voice) const;
    void setVolume(VoiceId voice, float volume);
    // Mixes the next `frames` frames into `out` (2 × frames floats, overwritten).
    void mix(float* out, int frames);
    // Advances every voice by `frames` without producing sound (silent backends).
    void advance(int frames);
    int voiceCount() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        AudioClipPtr clip;
        int64_t position = 0;
        float volume = 1;
        bool loop = false;
        bool playing = false;
    };
    bool valid(VoiceId voice) const { return voice >= 0 && voice < static_cast<int>(voices_.size()); }
    std::vector<Voice> voices_;
};

}  // namespace eng

/*
 * Sums the playing voices into one stereo buffer. Voices are added but never removed, so an id is
 * an index that stays valid. Positions move through mix() or advance(), which both end one-shots
 * and wrap loops.
 */
#include "engine/audio/mixer.hpp"

#include <algorithm>

namespace eng {

Mixer::VoiceId Mixer::addVoice() {
    voices_.emplace_back();
    return static_cast<VoiceId>(voices_.size() - 1);
}

void Mixer::play(VoiceId voice, AudioClipPtr clip, float volume, bool loop) {
    if (!valid(voice)) return;
    Voice& v = voices_[static_cast<size_t>(voice)];
    // Must come before the move below, which empties `clip`. Only a clip with at least one frame
    // sets playing, so mix() and advance() can use it unchecked.
    v.playing = clip && clip->frames() > 0;
    v.clip = std::move(clip);
    v.position = 0;
    v.volume = volume;
    v.loop = loop;
}

void Mixer::stop(VoiceId voice) {
    if (valid(voice)) voices_[static_cast<size_t>(voice)].playing = false;
}

bool Mixer::isPlaying(VoiceId voice) const { return valid(voice) && voices_[static_cast<size_t>(voice)].playing; }

void Mixer::setVolume(VoiceId voice, float volume) {
    if (valid(voice)) voices_[static_cast<size_t>(voice)].volume = volume;
}

void Mixer::mix(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    for (Voice& v : voices_) {
        if (!v.playing) continue;
        const float* src = v.clip->samples.data();
        const int64_t length = v.clip->frames();
        for (int f = 0; f < frames; ++f) {
            if (v.position >= length) {
                if (!v.loop) { v.playing = false; break; }
                v.position = 0;
            }
            out[2 * f] += src[2 * v.position] * v.volume;
            out[2 * f + 1] += src[2 * v.position + 1] * v.volume;
            ++v.position;
        }
        // A one-shot that ends exactly with the buffer stops now, not at the next mix.
        if (v.playing && !v.loop && v.position >= length) v.playing = false;
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::advance(int frames) {
    for (Voice& v : voices_) {
        if (!v.playing) continue;
        const int64_t length = v.clip->frames();
        v.position += frames;
        if (v.position < length) continue;
        // With length 100, position 90 and 30 frames, 120 wraps to 20.
        if (v.loop) v.position %= length;
        else v.playing = false;
    }
}

}  // namespace eng

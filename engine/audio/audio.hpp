#pragma once
// The world's sound service: clips by content path, one voice per audio
// source, a mixer. Backends: null (tests and headless: time advances with
// update(), nothing is heard) and SDL (a real device; SDL_AUDIODRIVER=dummy
// headless). No device is not an error: one log line, then silent play.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/mixer.hpp"

namespace eng {

class Audio {
public:
    using VoiceId = Mixer::VoiceId;

    // Silent; voices finish as update() advances time.
    static std::unique_ptr<Audio> createNull(std::filesystem::path contentDir = {});
    // Opens the default device (48 kHz stereo); silent with one log line when there is none.
    static std::unique_ptr<Audio> createSdl(std::filesystem::path contentDir = {});
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Where clip paths are looked up ("Sounds/SoundClick" -> <dir>/Sounds/SoundClick.wav).
    void setContentDir(std::filesystem::path dir) { contentDir_ = std::move(dir); }
    // The clip at a content path (extension optional), loaded once and cached;
    // nullptr (logged once per path) when missing or unreadable.
    AudioClipPtr clip(std::string_view path);

    VoiceId addVoice();
    // Plays `clip` on `voice` from its start; a clip still playing restarts.
    void play(VoiceId voice, AudioClipPtr clip, float volume = 1, bool loop = false);
    void stop(VoiceId voice);
    bool isPlaying(VoiceId voice) const;
    void setVolume(VoiceId voice, float volume);

    // Called by the world once a frame (the null backend advances its voices).
    void update(float dt);
    bool hasDevice() const;
    // Clip names in the order they were started (state dump, tests).
    const std::vector<std::string>& played() const { return played_; }

private:
    struct Backend;
    explicit Audio(std::unique_ptr<Backend> backend, std::filesystem::path contentDir);

    std::unique_ptr<Backend> backend_;
    std::filesystem::path contentDir_;
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
    std::vector<std::string> played_;
};

}  // namespace eng

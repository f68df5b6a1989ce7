#include "engine/audio/audio.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <cmath>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"

namespace eng {

// The mixer and, with SDL, the device that pulls from it on its own thread.
struct Audio::Backend {
    Mixer mixer;
    SDL_AudioDeviceID device = 0;
    bool sdlStarted = false;
    double pendingFrames = 0;   // silent play: fractions of a frame carried between updates

    ~Backend() {
        if (device) SDL_CloseAudioDevice(device);
        if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void lock() const { if (device) SDL_LockAudioDevice(device); }
    void unlock() const { if (device) SDL_UnlockAudioDevice(device); }
    static void callback(void* self, Uint8* stream, int bytes) {
        static_cast<Backend*>(self)->mixer.mix(reinterpret_cast<float*>(stream),
                                               bytes / static_cast<int>(sizeof(float) * AudioClip::kChannels));
    }
    bool open();
};

namespace {

// Frames the device asks for per callback: about 21 ms at the mixer's rate,
// short enough for a click to sound at once.
constexpr Uint16 kDeviceBufferFrames = 1024;

// With no sound card, ALSA prints a screen of errors while SDL probes it;
// the one warning below says the same. This swaps ALSA's error printer for a
// quiet one while the device opens (ALSA is loaded by SDL only when present).
class QuietAlsa {
public:
    QuietAlsa() {
#ifdef __EMSCRIPTEN__
        return;   // a browser has no ALSA (and its dlopen aborts the program)
#endif
        lib_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
        if (!lib_) lib_ = dlopen("libasound.so.2", RTLD_LAZY);
        if (lib_) setHandler_ = reinterpret_cast<SetHandler>(dlsym(lib_, "snd_lib_error_set_handler"));
        if (setHandler_) setHandler_(&quiet);
    }
    ~QuietAlsa() {
        if (setHandler_) setHandler_(nullptr);   // ALSA's own printer again
        if (lib_) dlclose(lib_);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static void quiet(const char*, int, const char*, int, const char*, ...) {}
    void* lib_ = nullptr;
    SetHandler setHandler_ = nullptr;
};

}  // namespace

bool Audio::Backend::open() {
    QuietAlsa quietAlsa;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("audio: no audio driver (") + SDL_GetError() + "); the game plays silent");
        return false;
    }
    sdlStarted = true;
    SDL_AudioSpec want{};
    want.freq = AudioClip::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioClip::kChannels;
    want.samples = kDeviceBufferFrames;
    want.callback = &Backend::callback;
    want.userdata = this;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);   // SDL converts to the device's format
    if (!device) {
        Log::warning(std::string("audio: no audio device (") + SDL_GetError() + "); the game plays silent");
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

Audio::Audio(std::unique_ptr<Backend> backend, std::filesystem::path contentDir)
    : backend_(std::move(backend)), contentDir_(std::move(contentDir)) {}

Audio::~Audio() = default;

std::unique_ptr<Audio> Audio::createNull(std::filesystem::path contentDir) {
    return std::unique_ptr<Audio>(new Audio(std::make_unique<Backend>(), std::move(contentDir)));
}

std::unique_ptr<Audio> Audio::createSdl(std::filesystem::path contentDir) {
    auto backend = std::make_unique<Backend>();
    backend->open();
    return std::unique_ptr<Audio>(new Audio(std::move(backend), std::move(contentDir)));
}

AudioClipPtr Audio::clip(std::string_view path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    std::filesystem::path file = contentDir_ / std::filesystem::path(path);
    if (!file.has_extension()) file += ".wav";
    AudioClipPtr loaded;
    if (fileExists(file)) loaded = loadWavFile(file, std::string(path));
    else Log::error("audio: no clip " + file.string() + "; the sound is skipped");
    clips_.emplace(std::string(path), loaded);   // a missing clip is reported once
    return loaded;
}

Audio::VoiceId Audio::addVoice() {
    backend_->lock();
    const VoiceId id = backend_->mixer.addVoice();
    backend_->unlock();
    return id;
}

void Audio::play(VoiceId voice, AudioClipPtr clip, float volume, bool loop) {
    if (clip) played_.push_back(clip->name);
    backend_->lock();
    backend_->mixer.play(voice, std::move(clip), volume, loop);
    backend_->unlock();
}

void Audio::stop(VoiceId voice) {
    backend_->lock();
    backend_->mixer.stop(voice);
    backend_->unlock();
}

bool Audio::isPlaying(VoiceId voice) const {
    backend_->lock();
    const bool playing = backend_->mixer.isPlaying(voice);
    backend_->unlock();
    return playing;
}

void Audio::setVolume(VoiceId voice, float volume) {
    backend_->lock();
    backend_->mixer.setVolume(voice, volume);
    backend_->unlock();
}

void Audio::update(float dt) {
    if (backend_->device || dt <= 0) return;   // a device advances the voices itself
    backend_->pendingFrames += static_cast<double>(dt) * AudioClip::kRate;
    const double whole = std::floor(backend_->pendingFrames);
    backend_->pendingFrames -= whole;
    backend_->mixer.advance(static_cast<int>(whole));
}

bool Audio::hasDevice() const { return backend_->device != 0; }

}  // namespace eng

/*
 * Plays one clip on a game object through the scene's Audio service. The service and a voice are
 * obtained on the first play(), which also loads the clip from its path; until then stopping does
 * nothing and isPlaying() is false.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/component_fields.hpp"

namespace eng {

// audio_ and voice_ are not copied: the copy gets its own voice in bind(), so stopping one source
// does not silence the other.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clipPath(other.clipPath),
      clip(other.clip),
      volume(other.volume),
      loop(other.loop),
      playOnAwake(other.playOnAwake) {}

bool AudioSource::bind() {
    if (audio_) return true;
    audio_ = service<Audio>();
    if (!audio_) return false;   // a scene with no audio (a prefab's) never sounds
    voice_ = audio_->addVoice();
    return true;
}

void AudioSource::awake() {
    if (playOnAwake) play();
}

void AudioSource::onDestroy() { stop(); }

void AudioSource::play() {
    if (!bind()) return;
    // A failed load leaves clip null and is asked for again on the next play; Audio caches the
    // miss.
    if (!clip && !clipPath.empty()) clip = audio_->clip(clipPath);
    if (clip) audio_->play(voice_, clip, volume, loop);
}

void AudioSource::stop() {
    if (audio_) audio_->stop(voice_);
}

bool AudioSource::isPlaying() const { return audio_ && audio_->isPlaying(voice_); }

void AudioSource::dump(Json& object) const {
    object["audioSource"] = Json{{"clip", clip ? clip->name : clipPath}, {"playing", isPlaying()}};
}

void registerAudioComponents(ComponentTypes& types) {
    types.add(AudioSource::kTypeName, [](const Json& s, LoadContext& ctx) -> std::unique_ptr<Component> {
        auto a = std::make_unique<AudioSource>();
        const JsonFields f = componentFields(s, ctx);
        f.read("clip", a->clipPath);
        f.read("volume", a->volume);
        f.read("loop", a->loop);
        f.read("playOnAwake", a->playOnAwake);
        return a;
    });
}

}  // namespace eng

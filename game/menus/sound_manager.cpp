/*
 * Plays interface sounds through static functions, so callers need no reference to the manager.
 * awake fills the shared pointers by looking the sound objects up by name, and the Play functions
 * hand one of them to play(). Before awake and after the manager is destroyed the pointers are
 * null and the calls are silent.
 */
#include "game/menus/sound_manager.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/scene/scene.hpp"

eng::GameObject* SoundManager::click = nullptr;
eng::GameObject* SoundManager::shutter = nullptr;
eng::GameObject* SoundManager::stars = nullptr;
eng::GameObject* SoundManager::buy = nullptr;
eng::GameObject* SoundManager::popout = nullptr;
eng::GameObject* SoundManager::poeni = nullptr;

void SoundManager::reset() {
    click = shutter = stars = buy = popout = poeni = nullptr;
}

void SoundManager::awake() {
    auto& scene = gameObject().scene();
    // The names must match the scene's objects exactly.
    click = scene.find("SoundClick");
    shutter = scene.find("SoundShutter");
    stars = scene.find("SoundStars");
    buy = scene.find("SoundBuy");
    popout = scene.find("SoundPopout");
    poeni = scene.find("SoundPoeni");
}

// Clears the pointers so that none is left referring to an object of a scene that has gone.
void SoundManager::onDestroy() { reset(); }

// Starts the object's audio source from the beginning of its clip.
void SoundManager::play(eng::GameObject* sound) {
    if (!sound) return;
    if (auto* source = sound->getComponent<eng::AudioSource>()) source->play();
}

void SoundManager::PlayClick() { play(click); }
void SoundManager::PlayThumbnail() { play(click); }
void SoundManager::PlayShutter() { play(shutter); }
void SoundManager::PlayStars() { play(stars); }
void SoundManager::PlayCategory() { play(stars); }
void SoundManager::PlayBuy() { play(buy); }
void SoundManager::PlayPopout() { play(popout); }
void SoundManager::PlayPoeni() { play(poeni); }

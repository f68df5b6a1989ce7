#pragma once
// The interface sounds. Each sound is a scene object with an audio source
// holding one clip; the manager finds the six objects by name when it is
// created, and any screen plays them through the static operations. A sound
// object without an audio source plays nothing. Two operations share a sound:
// PlayThumbnail is the click, PlayCategory the stars. The objects are the
// scene's; the manager forgets them when it is destroyed.
#include "engine/scene/component.hpp"

class SoundManager : public eng::ComponentOf<SoundManager> {
public:
    static constexpr const char* kTypeName = "SoundManager";

    static eng::GameObject* click;
    static eng::GameObject* shutter;
    static eng::GameObject* stars;
    static eng::GameObject* buy;
    static eng::GameObject* popout;
    static eng::GameObject* poeni;

    static void PlayClick();
    static void PlayThumbnail();
    static void PlayShutter();
    static void PlayStars();
    static void PlayCategory();
    static void PlayBuy();
    static void PlayPopout();
    static void PlayPoeni();

    void awake() override;
    void onDestroy() override;
    static void reset();

private:
    static void play(eng::GameObject* sound);
};

#pragma once
// What the desktop host shows over the game: the rewarded-video stand-in (a
// dark screen with a countdown) and the banner strip. Drawn by the engine on
// the top layer through a camera of its own, above every game camera.
namespace eng {
class DesktopHost;
class GameObject;
class TextMesh;
class World;
}

namespace atelier {

class DesktopOverlay {
public:
    static constexpr int kLayer = 31;
    static constexpr float kCameraDepth = 1000;

    // Adds the overlay's objects to the world's scene (hidden).
    DesktopOverlay(eng::World& world, const eng::DesktopHost& host);
    // Shows what the host is doing; once a frame, after the host's tick.
    void update();

private:
    const eng::DesktopHost& host_;
    eng::GameObject* video_ = nullptr;
    eng::TextMesh* countdown_ = nullptr;
    eng::GameObject* banner_ = nullptr;
    int shownSeconds_ = -1;
};

}  // namespace atelier

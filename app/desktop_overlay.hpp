#pragma once
// What the desktop shows over the game: the rewarded-video stand-in (a dark
// screen with a countdown), the banner strip, and while the on-screen
// keyboard is open the edit line (the text being typed, with a caret; the
// window's own keys type into it). Drawn by the engine on the top layer
// through a camera of its own, above every game camera.
#include <string>

namespace eng {
class DesktopHost;
class GameObject;
class Keyboard;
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
    // Shows what the host and the keyboard are doing; once a frame, after the host's tick.
    void update();

private:
    void updateEditLine();

    const eng::DesktopHost& host_;
    const eng::Keyboard& keyboard_;
    eng::GameObject* editLine_ = nullptr;
    eng::TextMesh* editText_ = nullptr;
    std::string typed_;     // the session's text the edit line was laid out for
    std::string visible_;   // the end of it that fits the line
    long frames_ = 0;       // for the caret's blink
    eng::GameObject* video_ = nullptr;
    eng::TextMesh* countdown_ = nullptr;
    eng::GameObject* banner_ = nullptr;
    int shownSeconds_ = -1;
};

}  // namespace atelier

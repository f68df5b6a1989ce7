/*
 * Builds three hidden panels once, in the constructor, and keeps pointers to their objects and
 * texts. From then on update only switches the panels on or off and rewrites their text from the
 * host and the keyboard session. The host and the keyboard are held by reference, so both must
 * outlive the overlay, as must the scene objects it points to.
 */
#include "app/desktop_overlay.hpp"

#include <cmath>
#include <string>

#include "engine/platform/desktop_host.hpp"
#include "engine/platform/keyboard.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"

namespace atelier {
namespace {

// Far from the studio, so no game camera sees it.
const eng::Vec3 kPlace{1000, 1000, 0};
constexpr const char* kStripTexture = "UI/message_strip";
constexpr float kEditLineWidth = 12;
constexpr float kEditTextWidth = kEditLineWidth - 0.8f;
constexpr long kCaretBlinkFrames = 30;

eng::GameObject& layered(eng::Scene& scene, const char* name, eng::GameObject* parent, eng::Vec3 at) {
    eng::GameObject& o = scene.create(name, parent);
    o.setLayer(DesktopOverlay::kLayer);
    o.setLocalPosition(at);
    return o;
}

eng::TextMesh& label(eng::Scene& scene, eng::GameObject& parent, const std::string& text, float size) {
    // The small negative z puts the text just in front of its backdrop, on the side of the camera
    // at z -10.
    auto& t = layered(scene, "Text", &parent, {0, 0, -0.01f}).addComponent<eng::TextMesh>();
    t.text = text;
    t.style.characterSize = size;
    return t;
}

// The end of `text` that fits `width` with the caret after it, measured by
// `label` (a long line shows where the typing goes on, like an edit field).
std::string fittingTail(eng::TextMesh& label, const std::string& text, float width) {
    size_t from = 0;
    for (;;) {
        // The label serves as the measuring tool and is left holding the last trial text, so the
        // caller has to set its final text afterwards.
        label.text = text.substr(from) + "|";
        // An empty tail is returned even if the caret alone is too wide, which guarantees that the
        // loop ends.
        if (from >= text.size() || label.worldSize().x <= width) return text.substr(from);
        // Continuation bytes have the top bits 10: at "é" (C3 A9) `from` moves by two, because A9
        // & C0 is 80.
        do ++from;   // one UTF-8 character
        while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80);
    }
}

void backdrop(eng::World& world, eng::GameObject& o, eng::Vec2 size, eng::Color color) {
    auto& s = o.addComponent<eng::SpriteRenderer>();
    s.sprite = world.resources().loadTexture(kStripTexture);
    s.size = size;
    s.color = color;
}

}  // namespace

DesktopOverlay::DesktopOverlay(eng::World& world, const eng::DesktopHost& host)
    : host_(host), keyboard_(world.keyboard()) {
    eng::Scene& scene = world.scene();
    eng::GameObject& root = layered(scene, "Desktop services", nullptr, kPlace);
    auto& camera = layered(scene, "Desktop services camera", &root, {0, 0, -10}).addComponent<eng::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    // The 1 is unsigned because the layer is 31, the sign bit of a 32-bit int.
    camera.cullingMask = 1u << kLayer;
    camera.depth = kCameraDepth;
    // Clearing only depth keeps the game's picture underneath and stops its depth values from
    // hiding the overlay.
    camera.clearFlags = eng::ClearFlags::DepthOnly;

    video_ = &layered(scene, "Rewarded video", &root, {0, 0, 0});
    backdrop(world, *video_, {40, 12}, {0.05f, 0.05f, 0.08f, 0.92f});
    label(scene, *video_, "Rewarded video", 0.6f).gameObject().setLocalPosition({0, 0.8f, -0.01f});
    countdown_ = &label(scene, *video_, "", 1.0f);
    video_->setActive(false);

    banner_ = &layered(scene, "Banner", &root, {0, -4.5f, 0});
    backdrop(world, *banner_, {9, 0.9f}, {1, 1, 1, 0.95f});
    label(scene, *banner_, "Atelier - new outfits every two days", 0.35f);
    banner_->setActive(false);

    editLine_ = &layered(scene, "Edit line", &root, {0, -3.2f, 0});
    backdrop(world, *editLine_, {kEditLineWidth, 0.9f}, {0.08f, 0.08f, 0.1f, 0.92f});
    editText_ = &label(scene, *editLine_, "", 0.4f);
    editText_->style.anchor = eng::TextAnchor::MiddleLeft;
    editText_->style.alignment = eng::TextAlignment::Left;
    editText_->gameObject().setLocalPosition({-kEditTextWidth / 2, 0, -0.01f});
    editLine_->setActive(false);
}

void DesktopOverlay::updateEditLine() {
    const auto session = keyboard_.current();
    const bool typing = session && session->active() && !session->done();
    editLine_->setActive(typing);
    if (!typing) {
        // Zero forces a new layout when typing starts again, even if the new session's text equals
        // typed_.
        frames_ = 0;
        return;
    }
    if (session->text() != typed_ || frames_ == 0) {
        typed_ = session->text();
        visible_ = fittingTail(*editText_, typed_, kEditTextWidth);
        frames_ = 0;   // the caret shows at once after each change
    }
    // Frames 0 to 29 show the caret and 30 to 59 hide it; the blink counts frames, not seconds.
    const bool caret = (frames_++ / kCaretBlinkFrames) % 2 == 0;
    editText_->text = visible_ + (caret ? "|" : "");
}

void DesktopOverlay::update() {
    video_->setActive(host_.videoPlaying());
    if (host_.videoPlaying()) {
        // Rounding up keeps the count above zero while time is left: 4.2 seconds show as 5, and
        // 0.3 as 1.
        const int seconds = static_cast<int>(std::ceil(host_.videoSecondsLeft()));
        if (seconds != shownSeconds_) countdown_->text = "Your reward in " + std::to_string(seconds);
        shownSeconds_ = seconds;
    } else {
        // No countdown value equals -1, so the next video writes its text on its first frame.
        shownSeconds_ = -1;
    }
    banner_->setActive(host_.bannerShown());
    updateEditLine();
}

}  // namespace atelier

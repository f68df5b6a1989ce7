/*
 * Each update turns a mouse press into a ray through the front camera that draws the button's
 * layer. A hit on the button's own collider counts as a tap, which plays the clip and restarts a
 * delayed sequence ending in SetLabel. The method table offers the same two actions by name, so
 * they also run without a press.
 */
#include "app/demo/demo_button.hpp"

#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_state.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"

namespace atelier::demo {
namespace {

// The text is passed by value, so the waiting coroutine keeps its own copy and a later change of
// renamedText does not alter it.
eng::Sequence rename(DemoButton* self, double delay, std::string text) {
    co_await eng::seconds(delay);
    self->SetLabel(text);
}

// The active camera with the highest depth that draws `layer`.
const eng::Camera* cameraFor(eng::Scene& scene, int layer) {
    const eng::Camera* best = nullptr;
    scene.forEach<eng::Camera>([&](eng::Camera& c) {
        // The strict comparison keeps the camera visited first when depths are equal.
        if (c.enabled() && c.drawsLayer(layer) && (!best || c.depth > best->depth)) best = &c;
    });
    return best;
}

}  // namespace

void DemoButton::update() {
    if (eng::worldOf(*this).input().getMouseButtonDown(0) && pointerHitsMe()) onTap();
}

bool DemoButton::pointerHitsMe() const {
    const auto* camera = cameraFor(gameObject().scene(), gameObject().layer());
    if (!camera) return false;
    auto ray = camera->screenPointToRay(eng::worldOf(*this).input().mousePosition());
    auto hit = eng::worldOf(*this).physics().raycast(ray, camera->farClip, camera->cullingMask);
    return hit && &hit->collider->gameObject() == &gameObject();
}

void DemoButton::onTap() {
    ++taps_;
    if (auto* anim = gameObject().getComponent<eng::Animation>()) anim->play(clip);
    // Stopping first makes a second tap restart the wait: with a delay of 1, taps at 0 s and 0.6 s
    // rename once, at about 1.6 s.
    stopSequence("Rename");
    startSequence("Rename", rename(this, delay, renamedText));
}

void DemoButton::SetLabel(const std::string& text) {
    auto* mesh = label ? label->getComponent<eng::TextMesh>() : nullptr;
    if (!mesh) {
        eng::Log::warning("DemoButton: no label text to set; \"" + text + "\" is dropped");
        return;
    }
    mesh->text = text;
}

void DemoButton::dump(eng::Json& object) const {
    object["demoButton"] = {{"taps", taps_}, {"renaming", isSequenceRunning("Rename")}};
}

const eng::MethodTable* DemoButton::methods() const {
    static const eng::MethodTable table =
        eng::MethodTable::of<DemoButton>().add("SetLabel", &DemoButton::SetLabel).add("Tap", &DemoButton::onTap);
    return &table;
}

void DemoButton::registerType(eng::ComponentTypes& types) {
    types.add(kTypeName, [](const eng::Json& s, eng::LoadContext& ctx) {
        auto b = std::make_unique<DemoButton>();
        b->clip = s.value("clip", b->clip);
        b->renamedText = s.value("renamedText", b->renamedText);
        b->delay = s.value("delay", b->delay);
        auto* raw = b.get();
        // `raw` stays valid after `b` is moved, since the move hands over ownership and leaves the
        // object in place.
        ctx.resolve(s.value("label", std::string()), [raw](eng::GameObject* o) { raw->label = o; });
        return std::unique_ptr<eng::Component>(std::move(b));
    });
}

}  // namespace atelier::demo

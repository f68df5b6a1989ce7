/*
 * Adapts positions, scales and camera rects under an object to the screen's aspect ratio. update
 * watches the screen size and calls apply when it changes; apply picks a variant, puts the
 * authored values back and then sets the variant's own. authored_ keeps what each touched object
 * had before, so switching variants doesn't pile changes up.
 */
#include "engine/render/shape_layout.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_context.hpp"
#include "engine/scene/game_object.hpp"

namespace eng {

void ShapeLayout::awake() { apply(); }

void ShapeLayout::update() {
    const auto* rc = service<RenderContext>();
    if (!rc) return;
    const Vec2 now(static_cast<float>(rc->screenWidth), static_cast<float>(rc->screenHeight));
    if (now != screen_) apply();
}

// The first variant whose maxAspect is not exceeded wins, so narrower limits must come first. A
// 1080 by 1920 screen has aspect 0.5625: limits 0.5 and 0.6 give index 1. The result is -1 when
// none fits or the screen has no size.
int ShapeLayout::variantFor(float width, float height) const {
    if (!(width > 0) || !(height > 0)) return -1;
    const float aspect = width / height;
    for (size_t i = 0; i < variants.size(); ++i)
        if (aspect <= variants[i].maxAspect) return static_cast<int>(i);
    return -1;
}

void ShapeLayout::apply() {
    const auto* rc = service<RenderContext>();
    // Stored before the early return, so update doesn't call apply again every frame when the
    // variant stays the same.
    screen_ = rc ? Vec2(static_cast<float>(rc->screenWidth), static_cast<float>(rc->screenHeight)) : Vec2(0.0f);
    const int want = variantFor(screen_.x, screen_.y);
    if (want == applied_) return;
    // The next variant may not touch the same objects, so the old one's changes must be undone
    // first.
    restoreAuthored();
    applied_ = want;
    if (want < 0) return;
    for (const Entry& e : variants[static_cast<size_t>(want)].entries) {
        GameObject* o = resolve(e.path);
        if (!o) continue;
        // Must run before the setters, or the variant's values would be saved as authored. The
        // pointer is good only until authored_ grows, so it isn't kept past this entry.
        Authored* before = authored(e.path, *o);
        if (e.position) o->setLocalPosition(*e.position);
        if (e.scale) o->setLocalScale(*e.scale);
        if (!e.rect) continue;
        if (Camera* camera = o->getComponent<Camera>()) {
            if (!before->rect) before->rect = camera->rect;
            camera->rect = *e.rect;
        } else if (std::find(warned_.begin(), warned_.end(), e.path) == warned_.end()) {
            warned_.push_back(e.path);
            Log::error("ShapeLayout on \"" + gameObject().name() + "\": \"" + e.path +
                       "\" has no camera; its rect is skipped");
        }
    }
}

ShapeLayout::Authored* ShapeLayout::authored(const std::string& path, const GameObject& o) {
    for (Authored& a : authored_)
        if (a.path == path) return &a;
    // The rect stays unset until a variant overrides it, so restoreAuthored leaves other cameras'
    // rects alone.
    authored_.push_back({path, o.localPosition(), o.localScale(), std::nullopt});
    return &authored_.back();
}

GameObject* ShapeLayout::resolve(const std::string& path) {
    if (GameObject* o = gameObject().find(path)) return o;
    // Each path is logged once, however often the variants change.
    if (std::find(warned_.begin(), warned_.end(), path) == warned_.end()) {
        warned_.push_back(path);
        Log::error("ShapeLayout on \"" + gameObject().name() + "\": no object \"" + path + "\" under it; skipped");
    }
    return nullptr;
}

// Puts back what every touched object had before the first variant applied.
void ShapeLayout::restoreAuthored() {
    for (const Authored& a : authored_) {
        GameObject* o = gameObject().find(a.path);
        if (!o) continue;   // destroyed since
        o->setLocalPosition(a.position);
        o->setLocalScale(a.scale);
        if (a.rect)
            if (Camera* camera = o->getComponent<Camera>()) camera->rect = *a.rect;
    }
}

void ShapeLayout::dump(Json& object) const { object["shapeLayout"] = applied_; }

}  // namespace eng

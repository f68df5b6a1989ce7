#pragma once
// Lays out objects under its own object by the screen's shape (width ÷
// height). Each variant serves screens up to its `maxAspect`; the first
// variant in the list whose maxAspect is at least the screen's aspect
// applies: each of its entries puts the object at a path under this one at
// a local position and/or scale, and/or sets the viewport rect of the
// Camera on it. With no variant applying, the objects keep (or get back)
// the values they had before any variant applied.
//
// Applied on awake, before any start() reads a position, and again in
// update() whenever the screen's size makes another variant (or none)
// apply. Only what an entry names changes; clips that animate other
// properties of those objects keep doing so. A path that finds nothing, or
// a rect on an object without a camera, is logged once and skipped.
//
// Scene settings: "variants": [ { "maxAspect": 1.0, "objects": {
//     "Panel/Button": { "position": [x, y, z], "scale": [x, y, z],
//                       "rect": [x, y, w, h] } } } ]
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class ShapeLayout : public ComponentOf<ShapeLayout> {
public:
    static constexpr const char* kTypeName = "ShapeLayout";

    struct Entry {
        std::string path;   // under this object, "a/b/c"
        std::optional<Vec3> position, scale;
        std::optional<Rect> rect;
    };
    struct Variant {
        float maxAspect = 1;
        std::vector<Entry> entries;
    };
    std::vector<Variant> variants;

    void awake() override;
    void update() override;
    // The variant that serves a screen of this size: its index, or -1 for
    // the authored layout (none applies, or the screen is empty).
    int variantFor(float width, float height) const;
    // Applies the variant for the current screen now (nothing when it is
    // the one in place).
    void apply();
    int applied() const { return applied_; }

    void dump(Json& object) const override;

private:
    // What an object had before the first variant touched it.
    struct Authored {
        std::string path;
        Vec3 position{0}, scale{1};
        std::optional<Rect> rect;
    };
    Authored* authored(const std::string& path, const GameObject& o);
    GameObject* resolve(const std::string& path);
    void restoreAuthored();

    std::vector<Authored> authored_;
    std::vector<std::string> warned_;
    int applied_ = -1;
    Vec2 screen_{0, 0};
};

}  // namespace eng

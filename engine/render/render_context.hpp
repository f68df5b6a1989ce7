#pragma once
// What the render components of one scene need from outside it. The world
// (or a test) owns one and provides it in the scene's context; components
// find it with service<RenderContext>(). A scene without one (a prefab's)
// has a 0 × 0 screen, measures text as 0 × 0, loads nothing and uses the
// default particle seed. Per-scene render state (caches of the scene's
// renderers, for instance) belongs here too.
#include <cstdint>

namespace eng {

class TextMeasurer;
class RenderAssets;

struct RenderContext {
    int screenWidth = 0;                   // pixels
    int screenHeight = 0;
    const TextMeasurer* measurer = nullptr;  // the bounds of TextMesh
    RenderAssets* assets = nullptr;          // what scene-file readers load
    uint32_t seed = 1;                       // of anything random (particles)
};

}  // namespace eng

#pragma once
// A scene whose RenderContext gives a 1280 x 720 screen and the fixed-advance
// measurer, as a world provides them, for render tests with no world.
#include "engine/render/render_context.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/scene.hpp"

namespace eng::test {

struct RenderScene : Scene {
    FixedAdvanceMeasurer measurer;
    RenderContext render{1280, 720, &measurer, nullptr, 1};

    RenderScene() { context().provide(&render); }
};

}  // namespace eng::test

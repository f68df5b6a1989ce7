// What the world puts in its scene's context, and worldOf() for game code.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/anim/anim_context.hpp"
#include "engine/audio/audio.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/resources/resources.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"

namespace eng {
namespace {

// The smallest component that can be added to an object; its kTypeName is what the error text of
// worldOf() is checked for below.
class Probe : public ComponentOf<Probe> {
public:
    static constexpr const char* kTypeName = "Probe";
};

TEST(WorldContext, TheSceneFindsTheWorldsServices) {
    WorldOptions options;
    options.screenWidth = 800;
    options.screenHeight = 600;
    options.seed = 7;
    World world(options, {});
    const SceneContext& c = world.scene().context();
    EXPECT_EQ(c.find<World>(), &world);
    EXPECT_EQ(c.find<SequenceScheduler>(), &world.sequences());
    EXPECT_EQ(c.find<Audio>(), &world.audio());
    // This pointer is fetched once and read again after setScreenSize(), so the world has to
    // update the same RenderContext in place rather than put a new one in the context.
    const auto* render = c.find<RenderContext>();
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->measurer, &world.textMeasurer());
    // Resources is seen here as RenderAssets and further down as ClipSource. A cast to a base can
    // shift the address, so each pointer is compared as the type the context stores.
    EXPECT_EQ(render->assets, static_cast<RenderAssets*>(&world.resources()));
    EXPECT_EQ(render->seed, 7u);
    EXPECT_EQ(render->screenWidth, 800);
    world.setScreenSize(1920, 1080);
    EXPECT_EQ(render->screenWidth, 1920);
    EXPECT_EQ(render->screenHeight, 1080);
    const auto* anim = c.find<AnimContext>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->clips, static_cast<ClipSource*>(&world.resources()));
}

TEST(WorldContext, WorldOfFindsTheWorldOrSaysWhoHasNone) {
    World world({}, {});
    Probe& inWorld = world.scene().create("Main").addComponent<Probe>();
    EXPECT_EQ(&worldOf(inWorld), &world);
    EXPECT_EQ(findWorld(inWorld), &world);

    // A scene made on its own has no World in its context: findWorld() answers that with null,
    // worldOf() with a std::logic_error.
    Scene prefab;
    Probe& outside = prefab.create("Lamp").addComponent<Probe>();
    EXPECT_EQ(findWorld(outside), nullptr);
    try {
        worldOf(outside);
        // FAIL() records the failure and returns instead of throwing, so the catch below cannot
        // swallow it.
        FAIL() << "no world, no reference";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Probe on Lamp"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace eng

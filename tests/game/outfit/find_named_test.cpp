// Links the wardrobe checks every frame: found once, looked up again only
// after the scene changed, never left on a freed object.
#include "game/outfit/find_named.hpp"

#include <gtest/gtest.h>

namespace {

class SceneLinks : public ::testing::Test {
protected:
    eng::GameObject* linked() {
        return link.get(scene, [&] {
            ++lookUps;
            return Outfit::findNamed(scene, "Claim money_2");
        });
    }
    eng::Scene scene;
    eng::GameObject& panels = scene.create("Panels");
    eng::GameObject* panel = &scene.create("Claim money_2", &panels);
    Outfit::SceneLink link;
    int lookUps = 0;
};

TEST_F(SceneLinks, AnUnchangedSceneIsNotSearchedAgain) {
    EXPECT_EQ(linked(), panel);
    panel->setLocalPosition(eng::Vec3(0, -3, 0));   // moving is no change of the hierarchy
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(linked(), panel);
    EXPECT_EQ(lookUps, 1);
}

TEST_F(SceneLinks, ShownFollowsTheHierarchy) {
    EXPECT_EQ(Outfit::shown(linked()), panel);
    panels.setActive(false);
    EXPECT_EQ(linked(), panel);   // hidden objects are linked too
    EXPECT_EQ(Outfit::shown(linked()), nullptr);
    panels.setActive(true);
    EXPECT_EQ(Outfit::shown(linked()), panel);
    scene.destroy(panel);
    EXPECT_EQ(Outfit::shown(linked()), nullptr);   // marked, not freed yet
}

TEST_F(SceneLinks, AFreedObjectIsDroppedAndANewOneOfTheNameFound) {
    EXPECT_EQ(linked(), panel);
    scene.destroy(panel);
    scene.flushDestroyed();
    EXPECT_EQ(linked(), nullptr);
    eng::GameObject& again = scene.create("Claim money_2");
    EXPECT_EQ(linked(), &again);
    EXPECT_EQ(Outfit::shown(linked()), &again);
}

}  // namespace

// The camera holder's glide to a target and the background that follows it.
#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/game/view/view_fixture.hpp"

using viewtest::View;

namespace {

// Expected background height for a given camera height. A holder at kameraHolderOff gives
// pozadinaHolderOff, and the background covers 1/koeficijentPomeraj of the holder's travel: with a
// ratio of 3.0684, a holder 0.5958 lower puts the background 0.1942 lower.
float backgroundFor(const RotateGirl& v, float holderY) {
    return v.pozadinaHolderOff - (v.kameraHolderOff - holderY) / v.koeficijentPomeraj;
}

}  // namespace

// SetUp has already stepped one frame, so waking is done before the body starts. The positions are
// compared exactly with those in the scene text; the ratio needs a tolerance.
TEST_F(View, WakingMeasuresTheRigAndTheBackgroundRatio) {
    EXPECT_NEAR(view().koeficijentPomeraj, 3.0684f, 1e-3);
    EXPECT_EQ(view().startPosition, eng::Vec3(-6.25f, 26.9478f, 5.88f));
    EXPECT_EQ(view().startPositionDoll, eng::Vec3(-6.5f, 26, 0));
    EXPECT_EQ(view().go_doll, object("Postolje"));
}

TEST_F(View, TheGlideEndsWithinFiveHundredthsAndTheBackgroundFollows) {
    RotateGirl& v = view();
    eng::GameObject* holder = object("holder kamere");
    const eng::Vec3 target(-6.32f, 26.352f, 5.6072f);   // preset 5, lowered by 0.1
    // Must be read before setTarget, which already moves the holder within the call. Here it is
    // about 0.659, and the first step leaves about 0.657.
    const float start = glm::distance(holder->position(), target);
    v.setTarget(target);
    // The first step ran at once: factor 0.2 × dt.
    EXPECT_NEAR(glm::distance(holder->position(), target), start * (1 - 0.2f / 60), 1e-4);
    float last = glm::distance(holder->position(), target);
    int n = 0;
    // The cap of 2000 frames, about 33 s of world time, makes a glide that never ends fail the
    // check below instead of hanging the run.
    while (v.isSequenceRunning("Movement") && n < 2000) {
        frames(1);
        const float d = glm::distance(holder->position(), target);
        ASSERT_LE(d, last);
        last = d;
        // Checked on every frame, so a background that lags and only catches up at the end fails
        // too.
        ASSERT_NEAR(object("HolderPozadine")->position().y, backgroundFor(v, holder->position().y), 1e-4);
        ++n;
    }
    EXPECT_FALSE(v.isSequenceRunning("Movement"));
    EXPECT_LE(last, 0.05f);
    EXPECT_GT(last, 0.04f);   // it stops as soon as it is within 0.05, not at the target
    // Only the height follows the camera; x and z keep their scene values.
    EXPECT_EQ(object("HolderPozadine")->position().x, 1.0f);
    EXPECT_EQ(object("HolderPozadine")->position().z, 20.0f);
    EXPECT_EQ(v.Target(), target);
}

TEST_F(View, ATargetCloserThanFiveHundredthsEndsAtOnce) {
    eng::GameObject* holder = object("holder kamere");
    const eng::Vec3 before = holder->position();
    const float bgBefore = object("HolderPozadine")->position().y;
    view().setTarget(before + eng::Vec3(0.04f, 0, 0));
    // No frame has run since setTarget, so the glide must have ended inside the call. The exact
    // comparisons below also rule out a first small step.
    EXPECT_FALSE(view().isSequenceRunning("Movement"));
    frames(3);
    EXPECT_EQ(holder->position(), before);
    EXPECT_EQ(object("HolderPozadine")->position().y, bgBefore);
}

TEST_F(View, ANewTargetReplacesTheRunningGlide) {
    eng::GameObject* holder = object("holder kamere");
    view().setTarget(eng::Vec3(-6.25f, 27.0168f, 5.8807f));
    frames(10);
    // The two targets lie about 0.30 apart, so a holder that settled at the first one could not
    // pass the 0.05 check on the second.
    const eng::Vec3 second(-6.29f, 27.2988f, 5.9632f);
    view().setTarget(second);
    for (int i = 0; i < 2000 && view().isSequenceRunning("Movement"); ++i) frames(1);
    EXPECT_LE(glm::distance(holder->position(), second), 0.05f);
}

TEST_F(View, RestartPutsThePedestalBackAtOnceAndGlidesTheCamera) {
    object("Postolje")->setPosition({-6.0f, 26.2f, 0});
    // 0.9478 below the start height, far more than 0.05, so the restart has a real glide to run.
    object("holder kamere")->setPosition({-6.25f, 26.0f, 5.88f});
    camera().fieldOfView = 12;
    view().RestartToStartValue();
    // Checked before any frame is stepped: pedestal and field of view jump back within the call,
    // while the camera holder is still on its way.
    EXPECT_EQ(object("Postolje")->position(), eng::Vec3(-6.5f, 26, 0));
    EXPECT_EQ(camera().fieldOfView, 18.0f);
    EXPECT_EQ(view().Target(), view().startPosition);
    EXPECT_TRUE(view().isSequenceRunning("Movement"));
    for (int i = 0; i < 2000 && view().isSequenceRunning("Movement"); ++i) frames(1);
    EXPECT_LE(glm::distance(object("holder kamere")->position(), view().startPosition), 0.05f);
}

TEST_F(View, TheRestartIsCallableByName) {
    camera().fieldOfView = 12;
    // A true result alone could mean only that the name was found; the field of view going from 12
    // back to 18 shows that the method ran.
    EXPECT_TRUE(view().receive("RestartToStartValue"));
    EXPECT_EQ(camera().fieldOfView, 18.0f);
}

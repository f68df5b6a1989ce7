// Particle emitters: bursts, rate, lifetime, limits, repeatable runs.
#include <gtest/gtest.h>

#include "engine/render/particle_emitter.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace eng::test {
namespace {

class Particles : public ::testing::Test {
protected:
    Scene scene;
    GameObject& object = scene.create("Sparkle");
    ParticleEmitter& p = object.addComponent<ParticleEmitter>();
    void run(ParticleEmitter& e, int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) e.simulate(dt);
    }
};

TEST_F(Particles, BurstLivesForItsLifetimeThenIsGone) {
    object.setLocalPosition(Vec3(0, 5, 0));
    p.lifetime = 1;
    p.gravity = Vec3(0);
    p.emit(10);
    EXPECT_EQ(p.particles().size(), 10u);
    EXPECT_TRUE(p.isPlaying());
    run(p, 5);
    for (const auto& q : p.particles()) {
        EXPECT_GT(q.position.y, 5) << "they leave upwards within the cone";
        EXPECT_LT(q.color.a, 1);
    }
    run(p, 6);
    EXPECT_TRUE(p.particles().empty());
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(Particles, RateEmitsForTheDurationAndRespectsTheLimit) {
    p.rate = 10;
    p.duration = 1;
    p.lifetime = 100;
    p.play();
    run(p, 10);
    EXPECT_EQ(p.particles().size(), 10u);
    run(p, 10);
    EXPECT_EQ(p.particles().size(), 10u) << "emission ends with the duration";
    p.maxParticles = 12;
    p.emit(5);
    EXPECT_EQ(p.particles().size(), 12u);
}

// One huge frame owes at most a full emitter, not billions of particles (an
// int overflow once the owed count passed 2^31).
TEST_F(Particles, AHugeFrameEmitsUpToTheLimit) {
    p.rate = 1000;
    p.loop = true;
    p.lifetime = 1e12f;
    p.play();
    run(p, 1, 1e9f);
    EXPECT_EQ(p.particles().size(), 200u);
    run(p, 3, 1e9f);
    EXPECT_EQ(p.particles().size(), 200u);
}

TEST_F(Particles, RunsRepeatExactly) {
    ParticleEmitter& other = scene.create("Other").addComponent<ParticleEmitter>();
    p.emit(5);
    other.emit(5);
    run(p, 3);
    run(other, 3);
    ASSERT_EQ(p.particles().size(), other.particles().size());
    for (size_t i = 0; i < p.particles().size(); ++i) EXPECT_EQ(p.particles()[i].position, other.particles()[i].position);
}

}  // namespace
}  // namespace eng::test

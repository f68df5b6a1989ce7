#pragma once
// A particle emitter: bursts (emit N) and a continuous rate, simple
// billboards that live, move and fade. Simulated on the CPU every frame
// (simulateParticles in render_components_io.hpp), from a seed made of the
// seed of the scene's RenderContext, so runs with the same seed repeat
// exactly. New particles start at the object's world position, with a
// velocity of `speed` in a random direction within `spreadDegrees` of the
// object's up axis; they fall with `gravity` and fade out over their life.
// isPlaying(): emitting, or particles still alive.
// Dump: "particles": {"playing", "count"} and the renderer entry.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/renderer_components.hpp"

namespace eng {

class ParticleEmitter : public ComponentOf<ParticleEmitter, Renderer3D> {
public:
    static constexpr const char* kTypeName = "ParticleEmitter";

    struct Particle { Vec3 position; Vec3 velocity; float age; float life; float size; Color color; };

    float rate = 0;               // particles per second while playing
    float duration = 1;           // seconds a play() lasts (loop: forever)
    bool loop = false;
    bool playOnAwake = false;
    float lifetime = 1;
    float speed = 1;
    float startSize = 0.1f;
    Color startColor{1, 1, 1, 1};
    Vec3 gravity{0, -1, 0};
    float spreadDegrees = 30;     // cone around the object's up axis
    int maxParticles = 200;

    void play();    // starts emitting at `rate` for `duration` (forever with loop)
    void stop();    // stops emitting; living particles play out
    bool isPlaying() const;
    void emit(int count);   // count new particles at once (up to maxParticles alive)
    void awake() override;  // play() when playOnAwake
    void simulate(float dt);      // called once per frame (simulateParticles)
    const std::vector<Particle>& particles() const { return particles_; }

    void dump(Json& object) const override;

private:
    std::vector<Particle> particles_;
    float playTime_ = -1;
    float carry_ = 0;
    uint32_t rng_ = 12345;
    float random01();
};

}  // namespace eng

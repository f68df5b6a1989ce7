/*
 * Spawns, moves and retires particles on the CPU. Each simulate step ages and moves the living
 * particles, drops the expired ones, then emits what the rate owes while a play is running. A
 * negative playTime_ means not emitting; carry_ holds the fraction of a particle still owed
 * between frames.
 */
#include "engine/render/particle_emitter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/render/render_context.hpp"

namespace eng {

float ParticleEmitter::random01() {
    // xorshift32: small, fast and the same on every platform.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEmitter::awake() {
    // The run's seed (--seed) varies the sequence; the same seed repeats it.
    if (const auto* rc = service<RenderContext>()) rng_ = 12345u ^ (rc->seed * 2654435761u);
    // Xorshift can't leave a zero state: every later number would be 0.
    if (rng_ == 0) rng_ = 12345u;
    if (playOnAwake) play();
}

void ParticleEmitter::play() {
    playTime_ = 0;
    carry_ = 0;
}

void ParticleEmitter::stop() { playTime_ = -1; }

bool ParticleEmitter::isPlaying() const { return playTime_ >= 0 || !particles_.empty(); }

void ParticleEmitter::emit(int count) {
    const GameObject& o = gameObject();
    const Vec3 origin = o.position();
    const Quat rot = o.rotation();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A direction in the cone around local +Y.
        const float tilt = glm::radians(spreadDegrees) * random01();
        const float turn = 6.2831853f * random01();
        // The vector has length 1, so speed alone sets how fast the particle starts.
        const Vec3 local(std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn));
        particles_.push_back({origin, rot * local * speed, 0.0f, lifetime, startSize, startColor});
    }
}

void ParticleEmitter::simulate(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.color.a = startColor.a * std::max(0.0f, 1.0f - p.age / std::max(p.life, 1e-6f));
    }
    // Removal comes before emission, so expired particles free their places under maxParticles for
    // this frame's new ones.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    if (playTime_ < 0) return;
    playTime_ += dt;
    // No more than a full emitter's worth is owed, however long the frame.
    carry_ = std::min(carry_ + rate * dt, static_cast<float>(maxParticles) + 1.0f);
    // Only whole particles are emitted: at rate 20 and dt 0.04 the carry goes 0.8, then 1.6, which
    // emits 1 and keeps 0.6.
    const int whole = static_cast<int>(carry_);
    carry_ -= static_cast<float>(whole);
    emit(whole);
    if (!loop && playTime_ >= duration) stop();
}

void ParticleEmitter::dump(Json& object) const {
    Renderer3D::dump(object);
    object["particles"] = Json{{"playing", isPlaying()}, {"count", particles_.size()}};
}

}  // namespace eng

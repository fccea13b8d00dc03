#pragma once
// Point particles shot from the object's position along its forward axis, in
// a cone of `spreadAngle` degrees either side. They move in the physics step;
// one that strikes a (non-trigger) collider dies there, and every component
// on the emitter's object gets onParticleCollision with the struck collider's
// object. Colliders of the emitter's own object and body are not struck.
// The same seed gives the same particles.
//
// Setters given a negative or non-finite value (or, for lifetime, zero)
// throw std::invalid_argument and keep the old value.

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/component.h"
#include "platform/physics/particle.h"
#include "platform/render/particle_kind.h"

namespace platform {

class Collider;
class PhysicsWorld;

class ParticleEmitter : public Component {
public:
    ParticleEmitter() = default;
    ~ParticleEmitter() override;

    // Particles per second while emitting.
    float rate() const { return rate_; }
    void setRate(float perSecond);
    // Launch speed, metres per second.
    float speed() const { return speed_; }
    void setSpeed(float metresPerSecond);
    // Half-angle of the launch cone in degrees, at most 180.
    float spreadAngle() const { return spreadAngle_; }
    void setSpreadAngle(float degrees);
    float lifetime() const { return lifetime_; }
    void setLifetime(float seconds);
    // Share of world gravity that pulls the particles (0: straight lines).
    float gravityModifier() const { return gravityModifier_; }
    void setGravityModifier(float share);
    bool emitting() const { return emitting_; }
    void setEmitting(bool on) { emitting_ = on; }
    // Emission stops while this many are alive.
    int maxParticles() const { return maxParticles_; }
    void setMaxParticles(int count);
    // Restarts the random sequence.
    void setSeed(std::uint32_t seed);
    bool collidesWithTriggers() const { return collideWithTriggers_; }
    // What the particles are, for drawing; nothing in the simulation reads it.
    ParticleKind kind = ParticleKind::Flame;
    void setCollidesWithTriggers(bool on) { collideWithTriggers_ = on; }

    // Shoots `count` particles at once (within maxParticles).
    void emit(int count);
    void clear() {
        particles_.clear();
        splashes_.clear();
    }
    // The live particles, for drawing.
    const std::vector<Particle>& particles() const { return particles_; }
    // Where particles last struck a collider, oldest first, for drawing the splash: each kept for
    // kSplashSeconds, the newest kMaxSplashes of them. Nothing in the simulation reads them.
    const std::vector<ParticleSplash>& splashes() const { return splashes_; }
    static constexpr float kSplashSeconds = 0.6f;
    static constexpr std::size_t kMaxSplashes = 12;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    // One physics step: emits, moves and tests every particle; appends the colliders struck.
    void simulate(PhysicsWorld& world, float dt, Vec3 gravity, std::vector<Collider*>& struck);
    void spawn(int count);
    float random01();

    float rate_ = 10.0f;
    float speed_ = 5.0f;
    float spreadAngle_ = 0.0f;
    float lifetime_ = 5.0f;
    float gravityModifier_ = 0.0f;
    bool emitting_ = true;
    int maxParticles_ = 1000;
    bool collideWithTriggers_ = false;
    double emitDebt_ = 0.0;
    std::mt19937 rng_{0x7a11u};
    std::vector<Particle> particles_;
    std::vector<ParticleSplash> splashes_;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace platform

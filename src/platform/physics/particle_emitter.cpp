/*
 * Launches particles in a cone from the object's transform, then ages and moves them until their
 * lifetime runs out or a collider lies on their path. PhysicsWorld calls simulate() on each
 * registered emitter; onEnable() registers this one, and onDisable() or the destructor takes it
 * out while world_ is set. Every launch draws from the same generator, so the order of emit()
 * calls and steps affects what a seed produces.
 */
#include "platform/physics/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/physics/physics_world.h"
#include "platform/transform.h"

namespace platform {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kTwoPi = 6.283185307179586f;

// The negated test also refuses NaN, which fails every comparison; infinity needs the second
// check.
void requireNonNegative(float v, const char* what) {
    if (!(v >= 0.0f) || !std::isfinite(v)) {
        throw std::invalid_argument(std::string("particle emitter ") + what +
                                    " must be zero or more and finite");
    }
}

}  // namespace

ParticleEmitter::~ParticleEmitter() {
    if (world_) world_->removeEmitter(*this);
}

void ParticleEmitter::setRate(float perSecond) {
    requireNonNegative(perSecond, "rate");
    rate_ = perSecond;
}

void ParticleEmitter::setSpeed(float metresPerSecond) {
    requireNonNegative(metresPerSecond, "speed");
    speed_ = metresPerSecond;
}

void ParticleEmitter::setSpreadAngle(float degrees) {
    requireNonNegative(degrees, "spread angle");
    if (degrees > 180.0f)
        throw std::invalid_argument("particle emitter spread angle must be at most 180 degrees");
    spreadAngle_ = degrees;
}

void ParticleEmitter::setLifetime(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        throw std::invalid_argument("particle emitter lifetime must be positive and finite");
    }
    lifetime_ = seconds;
}

void ParticleEmitter::setGravityModifier(float share) {
    if (!std::isfinite(share))
        throw std::invalid_argument("particle emitter gravity modifier must be finite");
    gravityModifier_ = share;
}

void ParticleEmitter::setMaxParticles(int count) {
    if (count < 0) throw std::invalid_argument("particle emitter max particles must be zero or more");
    maxParticles_ = count;
}

void ParticleEmitter::setSeed(std::uint32_t seed) {
    rng_.seed(seed);
}

void ParticleEmitter::emit(int count) {
    if (count < 0) throw std::invalid_argument("particle emitter cannot emit a negative count");
    spawn(count);
}

float ParticleEmitter::random01() {
    // Keeps the top 24 of 32 bits, as many as a float holds exactly, so the result can be 0 but
    // never 1.
    return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
}

void ParticleEmitter::spawn(int count) {
    // With 990 alive and a limit of 1000, a request for 50 yields 10. A limit lowered below the
    // live count leaves no room, and the surplus lives on.
    const int room = std::max(0, maxParticles_ - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const Vec3 forward = t.forward();
    // Any two axes square to the forward one span the cone's base.
    const Vec3 helper = std::fabs(forward.y) < 0.99f ? axis::up : axis::right;
    // The helper changes near the vertical because parallel vectors have a zero cross product,
    // which cannot be normalised.
    const Vec3 side = glm::normalize(glm::cross(helper, forward));
    const Vec3 up = glm::cross(forward, side);
    // A spread of 0 gives 1 here, so every particle flies straight forward.
    const float cosMax = std::cos(spreadAngle_ * kDegToRad);
    for (int i = 0; i < count; ++i) {
        // Uniform over the cone's cap, not bunched at its axis.
        const float cosTheta = 1.0f - random01() * (1.0f - cosMax);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = random01() * kTwoPi;
        const Vec3 dir = forward * cosTheta + (side * std::cos(phi) + up * std::sin(phi)) * sinTheta;
        particles_.push_back({origin, dir * speed_, 0.0f, lifetime_});
    }
}

void ParticleEmitter::simulate(PhysicsWorld& world, float dt, Vec3 gravity, std::vector<Collider*>& struck) {
    if (emitting_ && rate_ > 0.0f) {
        // Fractions carry over: 30 per second at 0.02 s owes 0.6, then 1.2, so the second step
        // launches one and keeps 0.2.
        emitDebt_ += static_cast<double>(rate_) * dt;
        // A hair of slack: 50 per second at 0.02 s must give one per step, not lose one to rounding.
        const double whole = std::floor(emitDebt_ + 1e-6);
        emitDebt_ = std::max(0.0, emitDebt_ - whole);
        // Limited while still a double, since converting one too large for an int is undefined.
        // Launches refused for lack of room are not made up later.
        spawn(static_cast<int>(std::min(whole, static_cast<double>(maxParticles_))));
    }
    const Vec3 pull = gravity * gravityModifier_;
    std::erase_if(splashes_, [dt](ParticleSplash& s) {
        s.age += dt;
        return s.age > kSplashSeconds;
    });
    // Survivors slide down over the dead in their old order; kept never passes i, so no unread
    // particle is overwritten.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age > p.lifetime) continue;
        p.velocity += pull * dt;
        const Vec3 next = p.position + p.velocity * dt;
        // The whole path of the step is tested, not just its end, so thin colliders count too.
        if (const auto hit = world.particleHit(*this, p.position, next, collideWithTriggers_)) {
            struck.push_back(hit->collider);
            if (splashes_.size() >= kMaxSplashes) splashes_.erase(splashes_.begin());
            splashes_.push_back({hit->point, hit->normal, p.velocity, 0.0f});
            continue;
        }
        p.position = next;
        particles_[kept++] = p;
    }
    particles_.resize(kept);
}

void ParticleEmitter::onEnable() {
    PhysicsWorld::of(engine()).addEmitter(*this);
}

void ParticleEmitter::onDisable() {
    if (world_) world_->removeEmitter(*this);
    particles_.clear();
    splashes_.clear();
    emitDebt_ = 0.0;
}

}  // namespace platform

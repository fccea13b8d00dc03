#pragma once
// The physics world of one engine: rigid bodies, colliders, triggers, joints
// and particles, stepped once per fixed step of the engine.
//
// It is an engine service: PhysicsWorld::of(engine) makes it on first use
// (the first collider, body, joint or emitter to be enabled does), it adds
// itself to the frame loop, and it goes with the engine after the scenes, so
// every component has left it by then. Nothing of the physics library shows
// through this header.
//
// One step: bodies take teleports and kinematic poses from their transforms,
// the world simulates, dynamic bodies write their poses back, then trigger
// pairs, contacts that began, joint breaks and particle hits are worked out.
// Nothing is delivered inside the step: the events go out afterwards in
// dispatchFixedEvents, triggers first, then contacts, joint breaks and
// particles, each hook under the engine's fault catch.
//
// Queries see the world as of the last step (plus bodies moved through
// Rigidbody); syncTransforms() brings in transforms moved since.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine_module.h"
#include "platform/math.h"
#include "platform/physics/query_triggers.h"
#include "platform/physics/raycast_hit.h"

namespace platform {

class Collider;
class Engine;
class Joint;
class ParticleEmitter;
class Rigidbody;

class PhysicsWorld : public EngineModule {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's world, made on first use.
    static PhysicsWorld& of(Engine& engine);
    Engine& engine() const { return engine_; }

    Vec3 gravity() const;
    void setGravity(Vec3 gravity);

    // Nearest hit along the ray; a zero or non-finite direction, or a maxDistance <= 0, hits nothing.
    // `ignore` leaves out the colliders of that body.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                      QueryTriggers triggers = QueryTriggers::Ignore,
                                      const Rigidbody* ignore = nullptr);
    // Nearest hit of a sphere swept along the ray; colliders it overlaps at the start are not hit.
    std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction,
                                         float maxDistance = kInfinity,
                                         QueryTriggers triggers = QueryTriggers::Ignore,
                                         const Rigidbody* ignore = nullptr);
    // Every collider overlapping the sphere, each once, in a fixed order for a given world.
    std::vector<Collider*> overlapSphere(Vec3 centre, float radius,
                                         QueryTriggers triggers = QueryTriggers::Ignore);

    // Takes transforms moved since the last step into the world now.
    void syncTransforms();

    std::uint64_t stepCount() const { return steps_; }
    std::size_t bodyCount() const;
    std::size_t colliderCount() const;

    void fixedStep(double dt) override;
    void dispatchFixedEvents() override;
    void sceneLoaded() override;

    struct Impl;
    // For platform code only (see bullet_access.h).
    Impl& impl() { return *impl_; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    friend class ParticleEmitter;

    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void bodyModeChanged(Rigidbody& b);
    void bodySettingsChanged(Rigidbody& b);
    void addJoint(Joint& j);
    void removeJoint(Joint& j);
    void jointChanged(Joint& j);
    void addEmitter(ParticleEmitter& e);
    void removeEmitter(ParticleEmitter& e);
    // A particle step from `from` to `to`: the first collider struck, if any, and where.
    struct ParticleStrike {
        Collider* collider = nullptr;
        Vec3 point{0.0f};
        Vec3 normal{0.0f};
    };
    std::optional<ParticleStrike> particleHit(const ParticleEmitter& e, Vec3 from, Vec3 to, bool triggers);

    // Colliders enabled since the last step go to their bodies or become static geometry.
    void flushPlacement();
    // Teleports, kinematic poses and moved static geometry from the transforms.
    void syncFromTransforms();
    void createPendingJoints();
    void writeBack();
    void checkJoints();
    void simulateParticles(float dt);
    static Rigidbody* bodyFor(const Collider& c);

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    std::uint64_t steps_ = 0;
};

}  // namespace platform

#pragma once
// A body the physics world moves. Its colliders are those on its object and
// on children that have no Rigidbody of their own.
//
// Dynamic bodies are simulated and write their pose into the object's
// transform after every physics step; setting that transform from game code
// (a teleport) is picked up before the next step, velocity kept. Kinematic
// bodies ignore gravity and forces and follow their transform, pushing
// dynamic bodies out of their way. Switching kinematic back to dynamic
// resumes from the current pose at rest.
//
// Forces (ForceMode::Force, Acceleration) act over the next physics step;
// impulses and velocity changes act at once. A body that is not in the world
// (inactive object, disabled component) or is kinematic ignores all of them.
//
// Setters given a negative, zero (where it must be positive) or non-finite
// value throw std::invalid_argument and keep the old value.

#include <memory>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics/force_mode.h"

namespace platform {

class PhysicsWorld;
struct BodyState;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float kilograms);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    // Physics never turns a body whose rotation is frozen; it can still be turned through its transform.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // Linear and angular drag: velocity loses drag x dt of itself per step (v / (1 + drag dt)).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    // Centre of mass in the object's local space (unscaled); forces without a point act here.
    Vec3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(Vec3 local);

    // World velocity, metres per second; a kinematic body reports the speed it was moved at.
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    // World angular velocity, radians per second.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 radiansPerSecond);

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    // Pushes away from `centre` with `force` scaled down linearly from full at the centre to nothing at
    // `radius` (measured to the centre of mass); a body farther away is untouched. The push direction is
    // taken from a centre lowered by `upwardsModifier`, which lifts bodies. `radius` must be positive.
    void addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Moves the body and its object at once, keeping velocity.
    void setPosition(Vec3 position);
    void setRotation(const Quat& rotation);
    // World centre of mass as the physics world sees it.
    Vec3 worldCenterOfMass() const;

    bool isSleeping() const;
    void sleep();
    void wakeUp();

    // True while the body is part of the physics world.
    bool inWorld() const { return world_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend struct BodyState;

    void applyImpulse(Vec3 impulse, const Vec3* worldPoint);
    bool simulated() const;

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    Vec3 centerOfMass_{0.0f};
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<BodyState> state_;
};

}  // namespace platform

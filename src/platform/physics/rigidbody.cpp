/*
 * Keeps a body's settings in plain fields and passes velocities, forces and poses on to its Bullet
 * body while it is in the physics world. Settings can be changed at any time, and those the world
 * must act on are followed by a call to it. The world pointer decides the rest: it being set
 * implies that the Bullet state exists, so that state is touched only after the pointer has been
 * tested. Calls that push or wake the body also require it to be dynamic and otherwise return
 * quietly, though bad arguments throw first in either case.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>
#include <stdexcept>

#include "platform/physics/body_state.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"

namespace platform {

namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void requireFinite(Vec3 v, const char* what) {
    if (!finite(v)) throw std::invalid_argument(std::string("rigidbody ") + what + " must be finite");
}

// The comparison is negated so that NaN, which fails every comparison, is rejected along with
// negative values.
void requireNonNegative(float v, const char* what) {
    if (!(v >= 0.0f) || !std::isfinite(v)) {
        throw std::invalid_argument(std::string("rigidbody ") + what + " must be zero or more and finite");
    }
}

}  // namespace

// Defined here, like the destructor, because the header only forward-declares BodyState and
// unique_ptr needs the complete type to delete it.
Rigidbody::Rigidbody() = default;

// The world refers to this body by raw pointer, so a body still in it must be taken out before its
// members are destroyed.
Rigidbody::~Rigidbody() {
    if (world_) world_->removeBody(*this);
}

// Zero is refused because Bullet treats a massless body as static. The check comes before the
// assignment, so a throw leaves the old mass in place.
void Rigidbody::setMass(float kilograms) {
    if (!(kilograms > 0.0f) || !std::isfinite(kilograms)) {
        throw std::invalid_argument("rigidbody mass must be positive and finite");
    }
    mass_ = kilograms;
    if (world_) world_->bodySettingsChanged(*this);
}

void Rigidbody::setKinematic(bool kinematic) {
    // Called every frame by some game code: only a real switch resets the body.
    if (kinematic == kinematic_) return;
    // The world is handed only the body, so the field must hold the new mode before the call.
    kinematic_ = kinematic;
    if (world_) world_->bodyModeChanged(*this);
}

void Rigidbody::setUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    if (world_) world_->bodySettingsChanged(*this);
}

void Rigidbody::setFreezeRotation(bool freeze) {
    if (freeze == freezeRotation_) return;
    freezeRotation_ = freeze;
    if (world_) world_->bodySettingsChanged(*this);
}

// Only the field changes here; unlike a change of mass, the world is not notified.
void Rigidbody::setDrag(float drag) {
    requireNonNegative(drag, "drag");
    drag_ = drag;
}

void Rigidbody::setAngularDrag(float drag) {
    requireNonNegative(drag, "angular drag");
    angularDrag_ = drag;
}

void Rigidbody::setCenterOfMass(Vec3 local) {
    requireFinite(local, "centre of mass");
    centerOfMass_ = local;
    if (world_) world_->bodySettingsChanged(*this);
}

bool Rigidbody::simulated() const {
    return world_ && !kinematic_;
}

Vec3 Rigidbody::velocity() const {
    return world_ ? bullet::toVec3(state_->body->getLinearVelocity()) : Vec3(0.0f);
}

void Rigidbody::setVelocity(Vec3 v) {
    requireFinite(v, "velocity");
    if (!simulated()) return;
    // Bullet's linear factor scales each axis, so an axis with factor 0 gets no velocity.
    state_->body->setLinearVelocity(bullet::toBt(v) * state_->body->getLinearFactor());
    // A sleeping body is not integrated, so without this the new velocity would have no effect
    // until something else woke it.
    state_->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return world_ ? bullet::toVec3(state_->body->getAngularVelocity()) : Vec3(0.0f);
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    requireFinite(w, "angular velocity");
    if (!simulated()) return;
    state_->body->setAngularVelocity(bullet::toBt(w) * state_->body->getAngularFactor());
    state_->body->activate(true);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    requireFinite(force, "force");
    if (!simulated()) return;
    btRigidBody& b = *state_->body;
    const btVector3 f = bullet::toBt(force);
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass, so multiplying first cancels it: at mass 4, an acceleration
            // of 3 goes in as force 12 and comes out as 3 again.
            b.applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b.applyCentralImpulse(f * mass_);
            break;
    }
    b.activate(true);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    requireFinite(torque, "torque");
    if (!simulated()) return;
    btRigidBody& b = *state_->body;
    btVector3 t = bullet::toBt(torque);
    // Acceleration and velocity change ignore the inertia: turn them into torque through it.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        const btMatrix3x3& invInertia = b.getInvInertiaTensorWorld();
        // Bullet stores infinite inertia as a zero inverse, which cannot be inverted back. Such a
        // body is left alone and is not woken.
        if (invInertia.determinant() == 0) return;
        t = invInertia.inverse() * t;
    }
    // Torque accumulates until the next step, while a torque impulse changes the angular velocity
    // at once.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        b.applyTorque(t);
    } else {
        b.applyTorqueImpulse(t);
    }
    b.activate(true);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    requireFinite(force, "force");
    requireFinite(worldPoint, "force position");
    if (!simulated()) return;
    btRigidBody& b = *state_->body;
    // The arm from where the body is now: a body moved through its transform since the last step is
    // only posed in the world at the next one, and a push at a point must turn it about its new place.
    const btVector3 arm = bullet::toBt(worldPoint - worldCenterOfMass());
    const btVector3 f = bullet::toBt(force);
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            b.applyForce(f * mass_, arm);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(f * mass_, arm);
            break;
    }
    b.activate(true);
}

// The range and falloff use the real centre, only the direction uses the lowered one. With force
// 100, radius 10, centre at the origin, body at (3, 0, 0) and modifier 4, the strength is 100 * (1
// - 0.3) = 70, the direction is (3, 4, 0) / 5 and the push is (42, 56, 0). A negative force pulls
// inwards.
void Rigidbody::addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(force)) throw std::invalid_argument("explosion force must be finite");
    if (!(radius > 0.0f) || !std::isfinite(radius))
        throw std::invalid_argument("explosion radius must be positive");
    if (!std::isfinite(upwardsModifier))
        throw std::invalid_argument("explosion upwards modifier must be finite");
    requireFinite(centre, "explosion centre");
    if (!simulated()) return;
    const Vec3 at = worldCenterOfMass();
    const float distance = glm::length(at - centre);
    // Also keeps the falloff factor above zero, so the push cannot change sign beyond the radius.
    if (distance >= radius) return;
    // Lowering the centre tips the push upwards.
    const Vec3 from = centre - Vec3(0.0f, upwardsModifier, 0.0f);
    Vec3 dir = at - from;
    const float len = glm::length(dir);
    // A body sitting on the lowered centre has no direction of its own and dividing by its length
    // would give NaN, so it goes straight up.
    dir = len > 1e-6f ? dir / len : axis::up;
    addForce(dir * (force * (1.0f - distance / radius)), mode);
}

// Works for kinematic bodies too, since it asks only whether the body is in the world. The
// transform is written first and the pose read back from it, so both sides start from the same
// values.
void Rigidbody::setPosition(Vec3 position) {
    requireFinite(position, "position");
    transform().setPosition(position);
    if (!world_) return;
    const Pose pose = Pose::of(transform());
    const btTransform t = state_->bodyTransformFor(pose);
    state_->body->setWorldTransform(t);
    state_->body->setInterpolationWorldTransform(t);
    state_->body->activate(true);
    // Records the pose the Bullet body already has, so it matches the transform just set.
    state_->lastPose = pose;
}

void Rigidbody::setRotation(const Quat& rotation) {
    // A zero quaternion describes no rotation; other lengths are accepted.
    if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
        !std::isfinite(rotation.w) || glm::length(rotation) == 0.0f) {
        throw std::invalid_argument("rigidbody rotation must be finite and not zero");
    }
    transform().setRotation(rotation);
    if (!world_) return;
    const Pose pose = Pose::of(transform());
    const btTransform t = state_->bodyTransformFor(pose);
    state_->body->setWorldTransform(t);
    state_->body->setInterpolationWorldTransform(t);
    state_->body->activate(true);
    state_->lastPose = pose;
}

Vec3 Rigidbody::worldCenterOfMass() const {
    // From the transform, which is the body's pose after each step and holds a teleport before the next.
    const Transform& t = transform();
    // Scale is left out: on an object scaled by 2, a local centre of (0, 1, 0) still lies 1 unit
    // from its position.
    return t.position() + t.rotation() * centerOfMass_;
}

bool Rigidbody::isSleeping() const {
    return world_ && state_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::sleep() {
    if (!simulated()) return;
    btRigidBody& b = *state_->body;
    // Both velocities are cleared so that the body is at rest when it wakes instead of resuming
    // its old motion.
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    if (!simulated()) return;
    // Forcing the state overrides even those that activate() leaves alone; activate() then also
    // resets Bullet's sleep timer.
    state_->body->forceActivationState(ACTIVE_TAG);
    state_->body->activate(true);
}

void Rigidbody::onEnable() {
    PhysicsWorld::of(engine()).addBody(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
}

}  // namespace platform

/*
 * Keeps a Bullet body in step with its Rigidbody: pose, shape, mass, damping and world membership.
 * The body sits at the centre of mass, so poses are shifted by builtCenterOfMass on the way in and
 * out, and the compound's children are laid out around that same point. A change of shape or mode
 * takes the body out of the world, alters it, and puts it back only if it was there before.
 */
#include "platform/physics/body_state.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_access.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_state.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace platform {

namespace {

// Bullet's defaults (0.8 m/s) would put a slowly rolling truck to sleep.
constexpr btScalar kSleepLinear = 0.05f;
constexpr btScalar kSleepAngular = 0.05f;

btTransform shift(const Vec3& offset) {
    return btTransform(btQuaternion::getIdentity(), bullet::toBt(offset));
}

// Drag as "loses drag x dt of its speed per step" in Bullet's damping, which scales by (1 - d)^dt.
btScalar dampingFor(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    // Each step divides the speed by 1 + drag * dt, so even a huge drag cannot reverse it; the
    // power 1 / dt cancels Bullet's power dt. Drag 1 at dt 0.02 gives 1 / 1.02 = 0.980 per step,
    // 0.372 over 50 steps, so a damping of 0.628.
    const double perStep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
    return static_cast<btScalar>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

}  // namespace

BodyState::BodyState(Rigidbody& o, btCollisionShape& empty) : owner(&o), emptyShape(&empty) {
    // With no motion state, poses are read from and written to the body itself. The unit inertia
    // stands until applySettings works out a real one.
    btRigidBody::btRigidBodyConstructionInfo info(o.mass(), nullptr, emptyShape, btVector3(1, 1, 1));
    body = std::make_unique<btRigidBody>(info);
    body->setUserIndex(kTag);
    body->setUserPointer(this);
    body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    builtCenterOfMass = o.centerOfMass();
}

BodyState::~BodyState() = default;

BodyState& BodyState::ensure(Rigidbody& o) {
    if (!o.state_) o.state_ = std::make_unique<BodyState>(o, PhysicsWorld::of(o.engine()).impl().emptyShape);
    return *o.state_;
}

Pose BodyState::objectPose() const {
    const btTransform t = body->getWorldTransform() * shift(-builtCenterOfMass);
    return {bullet::toVec3(t.getOrigin()), glm::normalize(bullet::toQuat(t.getRotation()))};
}

btTransform BodyState::bodyTransformFor(const Pose& pose) const {
    // The shift is on the right, so the offset turns with the object: at (5, 0, 0), turned 90
    // degrees about y, a centre of mass of (0, 0, 1) puts the body at (6, 0, 0).
    return bullet::toBt(pose.position, pose.rotation) * shift(builtCenterOfMass);
}

void BodyState::placeAt(const Pose& pose) {
    const btTransform t = bodyTransformFor(pose);
    body->setWorldTransform(t);
    // Bullet derives a kinematic body's velocity from this transform; left at the old pose, it
    // would turn the jump into a burst of speed.
    body->setInterpolationWorldTransform(t);
    const btVector3 zero(0, 0, 0);
    body->setLinearVelocity(zero);
    body->setAngularVelocity(zero);
    body->setInterpolationLinearVelocity(zero);
    body->setInterpolationAngularVelocity(zero);
    body->clearForces();
    lastPose = pose;
}

void BodyState::addTo(btDiscreteDynamicsWorld& world) {
    if (inWorld) return;
    const bool kinematic = owner->isKinematic();
    const int group = kinematic ? bullet::kKinematicGroup : bullet::kDynamicGroup;
    // Bullet pairs two objects only when each one's mask holds the other's group, so kinematic
    // bodies meet dynamic ones but neither static colliders nor each other.
    const int mask = kinematic ? bullet::kDynamicGroup
                               : (bullet::kDynamicGroup | bullet::kStaticGroup | bullet::kKinematicGroup);
    world.addRigidBody(body.get(), group, mask);
    if (kinematic) body->forceActivationState(DISABLE_DEACTIVATION);
    inWorld = true;
    kinematicInWorld = kinematic;
}

void BodyState::removeFrom(btDiscreteDynamicsWorld& world) {
    if (!inWorld) return;
    world.removeRigidBody(body.get());
    inWorld = false;
}

void BodyState::rebuildShape(btDiscreteDynamicsWorld& world) {
    // Read before builtCenterOfMass changes, since the body's transform fits only the old value.
    const Pose pose = objectPose();
    const bool wasInWorld = inWorld;
    removeFrom(world);

    const Vec3 com = owner->centerOfMass();
    std::unique_ptr<btCompoundShape> fresh;
    if (!children.empty()) {
        fresh = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
        // Children sit where their transforms put them relative to the body's object.
        const Pose self = Pose::of(owner->transform());
        // Takes world poses into the body's frame, whose origin is the new centre of mass: with
        // that at (0, 1, 0), a collider at the object's origin lands at (0, -1, 0).
        const btTransform toSelf = (bullet::toBt(self.position, self.rotation) * shift(com)).inverse();
        for (Collider* c : children) {
            const Pose cp = ColliderState::worldPose(*c);
            // Added in the order of `children`, so that a Bullet child index is also an index
            // there, as childAt expects.
            fresh->addChildShape(toSelf * bullet::toBt(cp.position, cp.rotation),
                                 ColliderState::of(*c).built.shape.get());
        }
    }
    builtCenterOfMass = com;
    // The body gets its new shape before the next line frees the old compound it was pointing to.
    body->setCollisionShape(fresh ? static_cast<btCollisionShape*>(fresh.get()) : emptyShape);
    compound = std::move(fresh);
    const btTransform t = bodyTransformFor(pose);
    body->setWorldTransform(t);
    body->setInterpolationWorldTransform(t);
    // Follows the swap because the inertia is taken from the new compound.
    applySettings(world.getGravity());
    if (wasInWorld) addTo(world);
}

void BodyState::applySettings(const btVector3& gravity) {
    const Rigidbody& o = *owner;
    int flags = body->getCollisionFlags();
    if (o.isKinematic()) {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        // setMassProps marks a massless body static; a kinematic one must stay awake to be moved.
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        btVector3 inertia(0, 0, 0);
        if (compound) {
            compound->calculateLocalInertia(o.mass(), inertia);
        } else {
            // No colliders: a half-metre ball's worth.
            inertia.setValue(0.1f * o.mass(), 0.1f * o.mass(), 0.1f * o.mass());
        }
        body->setMassProps(o.mass(), inertia);
        flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    }
    body->setCollisionFlags(flags);
    body->updateInertiaTensor();
    body->setAngularFactor(o.freezeRotation() ? 0.0f : 1.0f);
    if (o.freezeRotation()) body->setAngularVelocity(btVector3(0, 0, 0));
    if (o.isKinematic() || !o.useGravity()) {
        // Bullet gives the world's gravity to bodies as they are added unless this flag is set, so
        // zeroing the gravity alone would not last.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    } else {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Bullet stores gravity as a force scaled by the mass, so this must come after
        // setMassProps.
        body->setGravity(gravity);
    }
}

void BodyState::applyDamping(float dt) {
    const float drag = owner->drag();
    const float angularDrag = owner->angularDrag();
    // Worked out again only when something it depends on changed: it takes a power per body and step.
    if (drag == dampedWith.drag && angularDrag == dampedWith.angularDrag && dt == dampedWith.dt) return;
    dampedWith = {drag, angularDrag, dt};
    body->setDamping(dampingFor(drag, dt), dampingFor(angularDrag, dt));
}

void BodyState::applyMode(btDiscreteDynamicsWorld& world) {
    const bool wasInWorld = inWorld;
    // Group and mask are chosen in addTo, so a new mode takes hold only by leaving the world and
    // joining again.
    removeFrom(world);
    applySettings(world.getGravity());
    placeAt(Pose::of(owner->transform()));
    // Forced, because plain setActivationState will not leave DISABLE_DEACTIVATION and a body made
    // dynamic could then never sleep.
    body->forceActivationState(owner->isKinematic() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body->setDeactivationTime(0.0f);
    if (wasInWorld) addTo(world);
}

Collider* BodyState::childAt(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < children.size())
        return children[static_cast<std::size_t>(index)];
    return children.size() == 1 ? children.front() : nullptr;
}

}  // namespace platform

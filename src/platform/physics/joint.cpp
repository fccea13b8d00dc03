/*
 * Stores a joint's settings and turns them into a Bullet constraint once the bodies it needs are
 * in the physics world. Enabling hands the joint to the world and later changes are reported to
 * it; `buildConstraint` returns without effect while a body is absent, so it can be tried again.
 */
#include "platform/physics/joint.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>

#include <cmath>
#include <stdexcept>

#include "platform/game_object.h"
#include "platform/physics/bullet_access.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/joint_state.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace platform {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

void requireBreakLimit(float v, const char* what) {
    // NaN fails this test too, while infinity passes and can stand for a joint without a limit.
    if (!(v > 0.0f)) throw std::invalid_argument(std::string("joint ") + what + " must be positive");
}

}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
    if (world_) world_->removeJoint(*this);
}

void Joint::setConnectedBody(Rigidbody* body) {
    connected_ = Ref<Rigidbody>(body);
    // Kept apart from the reference, which stops giving a body once that body is destroyed; this
    // flag still tells such a joint from one tied to the world.
    connectedSet_ = body != nullptr;
    settingsChanged();
}

void Joint::setBreakForce(float force) {
    requireBreakLimit(force, "break force");
    breakForce_ = force;
}

void Joint::setBreakTorque(float torque) {
    requireBreakLimit(torque, "break torque");
    breakTorque_ = torque;
}

void Joint::setAnchor(Vec3 local) {
    if (!std::isfinite(local.x) || !std::isfinite(local.y) || !std::isfinite(local.z)) {
        throw std::invalid_argument("joint anchor must be finite");
    }
    anchor_ = local;
    settingsChanged();
}

bool Joint::inWorld() const {
    return state_ && state_->constraint;
}

void Joint::onEnable() {
    // A broken joint stays broken.
    if (broken_) return;
    PhysicsWorld::of(engine()).addJoint(*this);
}

void Joint::onDisable() {
    if (world_) world_->removeJoint(*this);
}

void Joint::settingsChanged() {
    if (world_) world_->jointChanged(*this);
}

void Joint::buildConstraint() {
    // A constraint that exists is kept as it is, so new settings take effect only after the old
    // one has been dropped.
    if (!world_ || broken_ || state_->constraint) return;
    Rigidbody* a = gameObject().getComponent<Rigidbody>();
    if (!a || !a->inWorld()) return;
    Rigidbody* b = nullptr;
    if (connectedSet_) {
        // A connected body that is gone or away leaves the joint waiting, not tied to the world.
        b = connected_.rawIfAlive();
        if (!b || !b->inWorld() || b == a) return;
    }
    btRigidBody& bodyA = bullet::rigidBody(*a);
    btRigidBody* bodyB = b ? &bullet::rigidBody(*b) : nullptr;

    const Transform& t = transform();
    Quat frameRotation = t.rotation();
    const auto* hinge = kind() == Kind::Hinge ? static_cast<const HingeJoint*>(this) : nullptr;
    if (hinge) {
        // Bullet turns a hinge about its frame's z axis.
        const Vec3 axisWorld = glm::normalize(t.transformDirection(hinge->axis()));
        // Only the z direction matters here. For an axis along world x this is a quarter turn
        // about y.
        frameRotation = bullet::toQuat(shortestArcQuat(btVector3(0, 0, 1), bullet::toBt(axisWorld)));
    }
    const btTransform frame = bullet::toBt(t.transformPoint(anchor_), frameRotation);
    // The same world frame is written in each body's space, so the present pose becomes the rest
    // pose. With an unrotated body at x = 3 and the anchor at x = 5, `inA` lies at x = 2.
    const btTransform inA = bodyA.getWorldTransform().inverse() * frame;
    const btTransform inB = bodyB ? bodyB->getWorldTransform().inverse() * frame : frame;

    std::unique_ptr<btTypedConstraint> c;
    if (hinge) {
        auto h = bodyB ? std::make_unique<btHingeConstraint>(bodyA, *bodyB, inA, inB)
                       : std::make_unique<btHingeConstraint>(bodyA, inA);
        if (hinge->useLimits()) h->setLimit(hinge->minAngle() * kDegToRad, hinge->maxAngle() * kDegToRad);
        c = std::move(h);
    } else {
        c = std::make_unique<btFixedConstraint>(bodyA, bodyB ? *bodyB : btTypedConstraint::getFixedBody(),
                                                inA, inB);
    }
    // Bullet keeps this pointer and writes the joint's forces through it, so the feedback must
    // outlive the constraint.
    c->setJointFeedback(&state_->feedback);
    c->enableFeedback(true);
    // The `true` turns off collisions between the two linked bodies. Bullet's world does not own
    // the constraint; `state_` does.
    bullet::dynamicsWorld(*world_).addConstraint(c.get(), true);
    state_->constraint = std::move(c);
    state_->bodyA = a;
    state_->bodyB = b;
}

}  // namespace platform

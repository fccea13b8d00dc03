#pragma once
// The Bullet side of one Joint: its constraint and the force feedback the
// solver fills in. Owned by the Joint; platform sources only.

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace platform {

class Rigidbody;

struct JointState {
    JointState() = default;
    JointState(const JointState&) = delete;
    JointState& operator=(const JointState&) = delete;

    void destroy(btDiscreteDynamicsWorld& world) {
        if (!constraint) return;
        world.removeConstraint(constraint.get());
        constraint.reset();
        bodyA = nullptr;
        bodyB = nullptr;
    }
    bool involves(const Rigidbody* body) const { return constraint && (bodyA == body || bodyB == body); }

    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;
    Rigidbody* bodyA = nullptr;
    // Null for a joint to the world.
    Rigidbody* bodyB = nullptr;
};

}  // namespace platform

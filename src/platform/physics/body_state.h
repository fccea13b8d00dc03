#pragma once
// The Bullet side of one Rigidbody: its body and the compound of its
// colliders. Owned by the Rigidbody; platform sources only.

#include <btBulletDynamicsCommon.h>

#include <limits>
#include <memory>
#include <vector>

#include "platform/physics/pose.h"

namespace platform {

class Collider;
class Rigidbody;

struct BodyState {
    // User index of collision objects that are bodies (user pointer: the BodyState).
    static constexpr int kTag = 0x7b0d1;

    BodyState(Rigidbody& owner, btCollisionShape& emptyShape);
    ~BodyState();
    BodyState(const BodyState&) = delete;
    BodyState& operator=(const BodyState&) = delete;

    // The state of a Rigidbody, made on first use.
    static BodyState& ensure(Rigidbody& body);
    static BodyState* of(const btCollisionObject* object) {
        return object && object->getUserIndex() == kTag ? static_cast<BodyState*>(object->getUserPointer())
                                                        : nullptr;
    }

    // The object's pose from the body's (the body sits at the centre of mass).
    Pose objectPose() const;
    btTransform bodyTransformFor(const Pose& objectPose) const;
    // Puts the body where its object is, with nothing carried over from the old pose.
    void placeAt(const Pose& objectPose);

    void addTo(btDiscreteDynamicsWorld& world);
    void removeFrom(btDiscreteDynamicsWorld& world);
    // Rebuilds the compound from `children` and the centre of mass; keeps the pose, velocity and membership.
    void rebuildShape(btDiscreteDynamicsWorld& world);
    // Mass, inertia, gravity and rotation freeze from the owner's settings.
    void applySettings(const btVector3& gravity);
    void applyDamping(float dt);
    // Switches between kinematic and dynamic, at rest.
    void applyMode(btDiscreteDynamicsWorld& world);
    // The compound child collider for a Bullet child index (or the only child when the index is unknown).
    Collider* childAt(int index) const;

    Rigidbody* owner;
    btCollisionShape* emptyShape;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> children;
    // The centre of mass the body and compound were built with.
    Vec3 builtCenterOfMass{0.0f};
    // The object's pose as last read from or written to its transform.
    Pose lastPose;
    btVector3 velocityBeforeStep{0, 0, 0};
    // The drags and step the body's damping was last set for (none yet: NaN compares unequal).
    struct DampedWith {
        float drag = std::numeric_limits<float>::quiet_NaN();
        float angularDrag = std::numeric_limits<float>::quiet_NaN();
        float dt = std::numeric_limits<float>::quiet_NaN();
    } dampedWith;
    bool inWorld = false;
    bool kinematicInWorld = false;
};

}  // namespace platform

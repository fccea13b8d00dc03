#pragma once
// The Bullet side of one Collider: its shape, and its own collision object
// when it is static geometry or a trigger. Owned by the Collider; platform
// sources only.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "platform/physics/pose.h"
#include "platform/physics/shape_builder.h"

namespace platform {

class Collider;
class Rigidbody;

struct ColliderState {
    // User index of collision objects that are a collider's own (user pointer: the ColliderState).
    static constexpr int kTag = 0xc011d;

    explicit ColliderState(Collider& owner) : collider(&owner) {}

    static ColliderState* of(const btCollisionObject* object) {
        return object && object->getUserIndex() == kTag
                   ? static_cast<ColliderState*>(object->getUserPointer())
                   : nullptr;
    }
    static ColliderState& of(Collider& c);
    // World pose of the collider's shape: its object's pose moved by the scaled centre.
    static Pose worldPose(const Collider& c);

    // Rebuilds the shape when it is stale or the object's scale changed; the old one goes to `retired`.
    void refreshShape(std::vector<BuiltShape>& retired);
    // Makes and adds the own collision object (static or trigger) at the collider's pose.
    void addOwnObject(btCollisionWorld& world);
    void removeOwnObject(btCollisionWorld& world);
    // Moves the own object to the collider's pose if that changed; true if it moved.
    bool followTransform(btCollisionWorld& world);
    // Gives a trigger's object its box in the broadphase after a move.
    void placeTriggerBox(btCollisionWorld& world);

    Collider* collider;
    BuiltShape built;
    Vec3 builtScale{1.0f};
    bool shapeStale = true;
    bool needsPlacement = true;
    std::unique_ptr<btCollisionObject> object;
    // The body the collider moves with; null for static geometry.
    Rigidbody* body = nullptr;
    bool inCompound = false;
    Pose lastPose;
    // The transform's world version lastPose was read at: an unchanged one needs no new pose.
    std::uint64_t poseVersion = 0;
};

}  // namespace platform

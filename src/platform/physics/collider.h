#pragma once
// Base of every collider. A collider belongs to the nearest enabled Rigidbody
// on its object or a parent; without one it is static geometry. Several
// colliders under one Rigidbody move as one body.
//
// A trigger collider does not push anything: it reports onTriggerEnter, then
// onTriggerStay on every physics step while another collider stays inside,
// then onTriggerExit, to the components of both objects (and of the body's
// object when a collider sits on a child). A pair is reported only when at
// least one side belongs to a Rigidbody. A collider whose object is
// deactivated or destroyed leaves the world without an exit; coming back
// inside a volume sends enter again.
//
// Static colliders and triggers follow their transforms. The shape, the
// object's scale and a collider's place on its body are taken when it enters
// the world and whenever its settings change.

#include <memory>

#include "platform/component.h"
#include "platform/physics/collider_shape.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;
struct ColliderState;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Offset of the shape in the object's local space.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);

    // The body this collider moves with; null for static geometry or while not in the world.
    Rigidbody* attachedRigidbody() const;
    // True while the collider is part of the physics world (enabled on an active object).
    bool inWorld() const { return world_ != nullptr; }

    // The geometry in the object's local space, before the object's scale.
    virtual ColliderShape shape() const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    // Subclasses call this when their geometry changes so that the world rebuilds it.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend struct ColliderState;

    bool isTrigger_ = false;
    Vec3 center_{0.0f};
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<ColliderState> state_;
};

}  // namespace platform

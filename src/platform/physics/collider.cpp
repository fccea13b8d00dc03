/*
 * Stores a collider's settings and passes changes on to the physics world, but only while the
 * collider is in one; enabling and disabling the component move it in and out.
 */
#include "platform/physics/collider.h"

#include <cmath>
#include <stdexcept>

#include "platform/physics/collider_state.h"
#include "platform/physics/physics_world.h"

namespace platform {

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
    // Setting the value it already has returns here, so the world is not told of a change that did
    // not happen.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(Vec3 center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        throw std::invalid_argument("collider centre must be finite");
    }
    center_ = center;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return world_ ? PhysicsWorld::bodyFor(*this) : nullptr;
}

void Collider::onEnable() {
    PhysicsWorld::of(engine()).addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}

void Collider::shapeChanged() {
    if (world_) world_->colliderChanged(*this);
}

}  // namespace platform

/*
 * Checks and stores a capsule's dimensions and direction and describes the capsule as a
 * ColliderShape; each setter calls shapeChanged() once the new value is in place.
 */
#include "platform/physics/capsule_collider.h"

#include <cmath>
#include <stdexcept>

namespace platform {

namespace {
void requirePositive(float v, const char* what) {
    if (!(v > 0.0f) || !std::isfinite(v))
        throw std::invalid_argument(std::string("capsule collider ") + what + " must be positive and finite");
}
}  // namespace

void CapsuleCollider::setRadius(float radius) {
    // Throws before the field is touched, so a refused value leaves the old radius and shape
    // standing.
    requirePositive(radius, "radius");
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    requirePositive(height, "height");
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(Direction direction) {
    direction_ = direction;
    shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center();
    s.radius = radius_;
    s.height = height_;
    s.axis = static_cast<int>(direction_);
    return s;
}

}  // namespace platform

/*
 * Keeps a sphere's radius valid and describes the sphere for the shape builder.
 */
#include "platform/physics/sphere_collider.h"

#include <cmath>
#include <stdexcept>

namespace platform {

void SphereCollider::setRadius(float radius) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        throw std::invalid_argument("sphere collider radius must be positive and finite");
    }
    radius_ = radius;
    shapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center();
    s.radius = radius_;
    return s;
}

}  // namespace platform

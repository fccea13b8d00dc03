/*
 * Checks and stores a box's edge lengths and describes the box as a ColliderShape.
 */
#include "platform/physics/box_collider.h"

#include <cmath>
#include <stdexcept>

namespace platform {

void BoxCollider::setSize(Vec3 size) {
    for (int i = 0; i < 3; ++i) {
        // Written as !(x > 0) so that NaN is refused along with zero and negatives.
        if (!(size[i] > 0.0f) || !std::isfinite(size[i])) {
            throw std::invalid_argument("box collider size must be positive and finite");
        }
    }
    size_ = size;
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center();
    s.size = size_;
    return s;
}

}  // namespace platform

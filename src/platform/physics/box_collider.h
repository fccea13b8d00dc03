#pragma once
// A box, `size` edge lengths around `center`, scaled with its object.

#include "platform/physics/collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    // Each edge must be positive and finite; anything else throws std::invalid_argument and keeps the old
    // size.
    void setSize(Vec3 size);

    ColliderShape shape() const override;

private:
    Vec3 size_{1.0f};
};

}  // namespace platform

#pragma once
// A sphere around `center`; its radius grows with the largest axis of its object's scale.

#include "platform/physics/collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    // Positive and finite, else std::invalid_argument and the old radius stays.
    void setRadius(float radius);

    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace platform

#pragma once
// A capsule around `center` along one local axis; `height` is end to end, caps included.

#include "platform/physics/collider.h"

namespace platform {

class CapsuleCollider : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    float radius() const { return radius_; }
    // Positive and finite, else std::invalid_argument.
    void setRadius(float radius);
    float height() const { return height_; }
    // Positive and finite, else std::invalid_argument; a height below twice the radius gives a sphere.
    void setHeight(float height);
    Direction direction() const { return direction_; }
    void setDirection(Direction direction);

    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = Direction::Y;
};

}  // namespace platform

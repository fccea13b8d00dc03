#pragma once
// Lets two bodies (or a body and the world) turn about one axis through the anchor.

#include "platform/physics/joint.h"

namespace platform {

class HingeJoint : public Joint {
public:
    // In this object's local space; must not be zero.
    Vec3 axis() const { return axis_; }
    void setAxis(Vec3 local);
    // Limits in degrees about the axis, measured from the pose at creation; min <= max.
    bool useLimits() const { return useLimits_; }
    float minAngle() const { return minAngle_; }
    float maxAngle() const { return maxAngle_; }
    void setLimits(float minDegrees, float maxDegrees);
    void clearLimits();
    // Present angle about the axis in degrees, 0 while not in the world.
    float angle() const;

protected:
    Kind kind() const override { return Kind::Hinge; }

private:
    Vec3 axis_{1.0f, 0.0f, 0.0f};
    bool useLimits_ = false;
    float minAngle_ = 0.0f;
    float maxAngle_ = 0.0f;
};

}  // namespace platform

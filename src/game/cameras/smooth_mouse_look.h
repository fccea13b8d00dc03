#pragma once
// Holds an object at its starting local orientation turned by a yaw and a
// pitch that are clamped into their limits every frame. Nothing turns the
// angles themselves, so with limits that include 0 the object is simply held
// at its start orientation; limits that exclude 0 hold it turned to the
// nearest limit.

#include "platform/component.h"
#include "platform/math.h"

namespace tanker {

class SmoothMouseLook : public platform::Component {
public:
    enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

    RotationAxes axes = RotationAxes::MouseXAndY;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;

    // Brings an angle that has run past one turn back by a turn, then clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);

    void onStart() override;
    void onUpdate() override;

private:
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    platform::Quat originalRotation = platform::kIdentity;
};

}  // namespace tanker

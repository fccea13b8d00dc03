#pragma once
// Orbits a target at a fixed distance. Dragging with the pointer adds spin to
// the orbit; after release the spin coasts and dies away. The pitch stays
// within [yMinLimit, yMaxLimit]; the yaw is never limited.

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace tanker {

class OrbitCam : public platform::Component {
public:
    platform::Ref<platform::Transform> target;
    float distance = 5.0f;
    float xSpeed = 120.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float smoothTime = 2.0f;

    // Brings an angle that has run past one turn back by a turn, then clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);

    void onStart() override;
    void onLateUpdate() override;

private:
    float rotationYAxis = 0.0f;
    float rotationXAxis = 0.0f;
    float velocityX = 0.0f;
    float velocityY = 0.0f;
};

}  // namespace tanker

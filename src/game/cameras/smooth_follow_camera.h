#pragma once
// Follows a target from behind at a set horizontal distance and height. The
// heading is damped along the shorter arc, the height linearly; the camera
// always looks at the target.

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace tanker {

class SmoothFollowCamera : public platform::Component {
public:
    platform::Ref<platform::Transform> target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;

    void onLateUpdate() override;
};

}  // namespace tanker

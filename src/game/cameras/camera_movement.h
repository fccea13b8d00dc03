#pragma once
// A free camera: the scroll wheel raises it and moves it forward together,
// the arrow keys move it along the world axes (not its heading), and dragging
// turns it. The turn angles start at 0, so the first drag replaces whatever
// orientation the camera started with.

#include "platform/component.h"

namespace tanker {

class CameraMovement : public platform::Component {
public:
    float minY = -45.0f;
    float maxY = 45.0f;
    float sensX = 100.0f;
    float sensY = 100.0f;

    void onUpdate() override;

private:
    float speed = 2.0f;
    float zoomSpeed = 2.0f;
    float rotationY = 0.0f;
    float rotationX = 0.0f;
};

}  // namespace tanker

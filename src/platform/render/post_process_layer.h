#pragma once
// On a camera: while enabled, the camera applies the active post-processing
// volumes; disabled, it draws the plain picture.

#include "platform/component.h"

namespace platform {

class PostProcessLayer : public Component {
public:
    // Smooths edges as part of the effects pass.
    bool antialiasing = false;
};

}  // namespace platform

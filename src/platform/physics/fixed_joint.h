#pragma once
// Holds two bodies (or a body and the world) in the pose they had when it was made.

#include "platform/physics/joint.h"

namespace platform {

class FixedJoint : public Joint {
protected:
    Kind kind() const override { return Kind::Fixed; }
};

}  // namespace platform

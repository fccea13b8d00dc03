#pragma once
// A world position and rotation, as read from a transform.

#include "platform/math.h"
#include "platform/transform.h"

namespace platform {

struct Pose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    static Pose of(const Transform& t) { return {t.position(), t.rotation()}; }
    friend bool operator==(const Pose& a, const Pose& b) {
        return a.position == b.position && a.rotation == b.rotation;
    }
};

}  // namespace platform

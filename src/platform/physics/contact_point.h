#pragma once
// One point of a physical contact, seen from one side of it.

#include "platform/math.h"

namespace platform {

class Collider;

struct ContactPoint {
    Vec3 point{0.0f};
    // Unit normal pointing from the other collider towards this one.
    Vec3 normal{0.0f};
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    // Negative while the two overlap.
    float separation = 0.0f;
};

}  // namespace platform

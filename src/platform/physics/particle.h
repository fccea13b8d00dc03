#pragma once
// One live particle of a ParticleEmitter, in world space.

#include "platform/math.h"

namespace platform {

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 0.0f;
};

}  // namespace platform

#pragma once
// One live particle of a ParticleEmitter, in world space, and where one ended.

#include "platform/math.h"

namespace platform {

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 0.0f;
};

// Where a particle struck a collider and ended, for drawing its splash.
struct ParticleSplash {
    Vec3 point{0.0f};
    // The struck surface's normal there, facing the way the particle came from.
    Vec3 normal{0.0f, 1.0f, 0.0f};
    // How the particle was moving as it struck.
    Vec3 velocity{0.0f};
    // Seconds since.
    float age = 0.0f;
};

}  // namespace platform

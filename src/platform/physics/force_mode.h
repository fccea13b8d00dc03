#pragma once
// How a force handed to a rigid body is applied.

namespace platform {

enum class ForceMode {
    // Newtons, over the next physics step (mass matters).
    Force,
    // Newton-seconds, at once (mass matters).
    Impulse,
    // Metres per second added at once (mass ignored).
    VelocityChange,
    // Metres per second squared, over the next physics step (mass ignored).
    Acceleration,
};

}  // namespace platform

#pragma once
// Steering from tilting the device, read from the first accelerometer SDL
// finds. A device without one (a desktop) has no tilt: the caller steers from
// the pointer's horizontal position instead.

#include <SDL.h>

#include <optional>

#include "platform/screen.h"

namespace platform::sdl_gl {

class TiltSensor {
public:
    // Half a g of sideways pull is full lock.
    static constexpr float kFullLock = SDL_STANDARD_GRAVITY * 0.5f;

    TiltSensor();
    ~TiltSensor();
    TiltSensor(const TiltSensor&) = delete;
    TiltSensor& operator=(const TiltSensor&) = delete;

    bool available() const { return sensor_ != nullptr; }
    // -1 (tilted left) .. 1 (right), from the gravity across the screen as the device is held.
    std::optional<float> steer(ScreenOrientation orientation) const;
    // Steering from an accelerometer reading in the device's own axes (x right and y up when upright).
    static float steerFrom(const float accel[3], ScreenOrientation orientation);

private:
    SDL_Sensor* sensor_ = nullptr;
};

}  // namespace platform::sdl_gl

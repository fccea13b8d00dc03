/*
 * Opens the first accelerometer that SDL can open and turns its reading into steering between -1
 * and 1. steer() reads the open sensor and hands the three axes to steerFrom(), which works on
 * plain numbers and needs no device. With no sensor, or a failed read, there is no value at all
 * rather than a zero.
 */
#include "backend/sdl_gl/tilt_sensor.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl_gl {

TiltSensor::TiltSensor() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            sensor_ = SDL_SensorOpen(i);
            // One that fails to open leaves the pointer null and the search goes on.
            if (sensor_) break;
        }
    }
}

TiltSensor::~TiltSensor() {
    if (sensor_) SDL_SensorClose(sensor_);
}

float TiltSensor::steerFrom(const float accel[3], ScreenOrientation orientation) {
    // Held sideways, the device's own y axis runs across the screen; upright, its x axis does.
    float across = 0.0f;
    switch (orientation) {
        case ScreenOrientation::LandscapeLeft:
        case ScreenOrientation::AutoRotation:
            across = -accel[1];
            break;
        case ScreenOrientation::LandscapeRight:
            across = accel[1];
            break;
        case ScreenOrientation::Portrait:
            across = accel[0];
            break;
    }
    if (!std::isfinite(across)) return 0.0f;
    // Full lock is about 4.9 m/s², so a pull of 2.45 gives 0.5 and 9.8 is clamped to 1.
    return std::clamp(across / kFullLock, -1.0f, 1.0f);
}

std::optional<float> TiltSensor::steer(ScreenOrientation orientation) const {
    if (!sensor_) return std::nullopt;
    float data[3] = {0.0f, 0.0f, 0.0f};
    if (SDL_SensorGetData(sensor_, data, 3) != 0) return std::nullopt;
    return steerFrom(data, orientation);
}

}  // namespace platform::sdl_gl

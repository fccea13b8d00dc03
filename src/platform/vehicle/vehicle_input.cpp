/*
 * Builds a copy of an input with each number forced into its range and the switches carried over
 * unchanged.
 */
#include "platform/vehicle/vehicle_input.h"

#include <cmath>

namespace platform {

namespace {
float clampFinite(float v, float lo, float hi) {
    // Infinities go to the end they point at: a throttle of minus infinity becomes -1.
    if (!std::isfinite(v)) return std::isnan(v) ? 0.0f : (v > 0.0f ? hi : lo);
    return v < lo ? lo : (v > hi ? hi : v);
}
}  // namespace

VehicleInput VehicleInput::clamped() const {
    VehicleInput out;
    out.throttle = clampFinite(throttle, -1.0f, 1.0f);
    out.brake = clampFinite(brake, 0.0f, 1.0f);
    out.steer = clampFinite(steer, -1.0f, 1.0f);
    out.handbrake = handbrake;
    out.rampSteer = rampSteer;
    out.horn = horn;
    return out;
}

}  // namespace platform

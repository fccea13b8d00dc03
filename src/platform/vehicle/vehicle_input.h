#pragma once
// What a driver asks of a vehicle in one physics step.

namespace platform {

struct VehicleInput {
    // -1 full reverse/brake .. 1 full forward; negative at (near) standstill reverses.
    float throttle = 0.0f;
    // 0 .. 1, on every wheel.
    float brake = 0.0f;
    // -1 full left .. 1 full right.
    float steer = 0.0f;
    // Locks the rear wheels.
    bool handbrake = false;
    // The steer comes from on/off controls (keys, touch buttons, a pad's arrows): the truck turns the
    // wheels in at a pace that slows with speed, and straightens them by itself once let go. Otherwise
    // (a stick, the on-screen wheel, tilt, a driver bot) the steer is taken as it is.
    bool rampSteer = false;
    // Sounds the horn while held.
    bool horn = false;

    // The same input with every value finite and within its range (NaN counts as 0).
    VehicleInput clamped() const;
};

}  // namespace platform

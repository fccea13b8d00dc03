#pragma once
// The driving input of the player's vehicle, one per engine
// (`engine.service<VehicleInputFeed>()`). Keyboard, on-screen controls, game
// controllers and the autoplay bot write it; the active player vehicle reads it
// every physics step. Values are clamped to their ranges as they are written.

#include "platform/vehicle/vehicle_input.h"

namespace platform {

class Engine;

class VehicleInputFeed {
public:
    explicit VehicleInputFeed(Engine& /*engine*/) {}

    void setThrottle(float value);
    void setBrake(float value);
    void setSteer(float value);
    void setHandbrake(bool on) { input_.handbrake = on; }
    void setHorn(bool on) { input_.horn = on; }
    void set(const VehicleInput& input) { input_ = input.clamped(); }
    // Back to no input: no throttle, no brake, wheels straight.
    void reset() { input_ = VehicleInput{}; }

    const VehicleInput& input() const { return input_; }

private:
    VehicleInput input_;
};

}  // namespace platform

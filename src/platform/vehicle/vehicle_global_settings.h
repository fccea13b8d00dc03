#pragma once
// Settings shared by every vehicle of the run, one per engine
// (`engine.service<VehicleGlobalSettings>()`). Backends draw the on-screen
// driving controls from the mobile input mode.

#include "platform/vehicle/mobile_input_mode.h"

namespace platform {

class Engine;

class VehicleGlobalSettings {
public:
    explicit VehicleGlobalSettings(Engine& /*engine*/) {}

    MobileInputMode mobileInputMode() const { return mobileInputMode_; }
    void setMobileInputMode(MobileInputMode mode) { mobileInputMode_ = mode; }

private:
    MobileInputMode mobileInputMode_ = MobileInputMode::TouchButtons;
};

}  // namespace platform

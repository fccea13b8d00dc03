/*
 * Checks the mobile input mode that an engine service holds: a new engine reports touch buttons,
 * and a mode set through the service can still be read after a scene load.
 */
#include "platform/vehicle/vehicle_global_settings.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace {

using platform::MobileInputMode;
using platform::VehicleGlobalSettings;

TEST(VehicleGlobalSettings, TouchButtonsUntilChosenOtherwise) {
    platform::Engine engine;
    EXPECT_EQ(engine.service<VehicleGlobalSettings>().mobileInputMode(), MobileInputMode::TouchButtons);
}

TEST(VehicleGlobalSettings, ChosenModeOutlivesSceneLoads) {
    platform::Engine engine;
    engine.registerScene("GamePlay", [](platform::Scene&) {});
    for (MobileInputMode mode :
         {MobileInputMode::Tilt, MobileInputMode::SteeringWheel, MobileInputMode::TouchButtons}) {
        // TouchButtons, the default, comes last in the list, so setting it has to replace the
        // stored SteeringWheel.
        engine.service<VehicleGlobalSettings>().setMobileInputMode(mode);
        engine.loadSceneNow("GamePlay");
        EXPECT_EQ(engine.service<VehicleGlobalSettings>().mobileInputMode(), mode);
    }
}

}  // namespace

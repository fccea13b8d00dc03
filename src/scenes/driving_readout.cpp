/*
 * Refreshes the driving gauges on every update from the player's truck and the route guide.
 * Numbers pass through shown, which turns any float into a bounded integer, before they become
 * text.
 */
#include "scenes/driving_readout.h"

#include <cmath>
#include <cstdio>

#include "game/gameplay/game_play_manager.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/route_guide.h"

namespace tanker {

int DrivingReadout::shown(float value, int limit) {
    if (!(value > 0.0f)) return 0;  // NaN and anything not above zero
    // Tested before rounding, so infinity or a huge value never reaches lround, whose result would
    // then be unspecified.
    if (!(value < static_cast<float>(limit))) return limit;
    return static_cast<int>(std::lround(value));
}

std::string DrivingReadout::distanceLabel(float metres) {
    // Whole tens of metres while near; a tenth of a kilometre beyond.
    const int m = shown(metres, 99999);
    if (m < 1000) return std::to_string((m + 5) / 10 * 10) + " m";
    // Integer tenths, rounded half up: 1249 gives 12 and "1.2 km", 1250 gives 13 and "1.3 km".
    const int tenths = (m + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " km";
}

void DrivingReadout::set(platform::Text& text, const std::string& value) {
    if (text.text != value) text.text = value;
}

void DrivingReadout::onUpdate() {
    platform::GameObject* truck = gpm->player.rawIfAlive();
    const auto* vehicle = truck ? truck->getComponent<platform::VehicleController>() : nullptr;
    // Without fabs a negative speed would read 0, since shown cuts off everything below zero.
    const float kmh = vehicle ? std::fabs(vehicle->speed()) : 0.0f;
    set(*speedText, std::to_string(shown(kmh, 999)) + " km/h");
    const bool backing = vehicle && vehicle->isReversing();
    if (reverseSign->activeSelf() != backing) reverseSign->setActive(backing);
    // A negative distance means there is none: the text empties and the strip hides.
    const float left = route->distanceLeft();
    set(*distanceText, left < 0.0f ? std::string() : "CHECKPOINT " + distanceLabel(left));
    if (platform::GameObject* strip = distanceBacking.rawIfAlive()) {
        const bool any = left >= 0.0f;
        if (strip->activeSelf() != any) strip->setActive(any);
    }
}

}  // namespace tanker

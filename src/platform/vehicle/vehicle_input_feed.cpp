/*
 * Each setter edits a copy and stores it clamped, so a NaN throttle lands as 0 while brake and
 * steer keep their values.
 */
#include "platform/vehicle/vehicle_input_feed.h"

namespace platform {

void VehicleInputFeed::setThrottle(float value) {
    VehicleInput next = input_;
    next.throttle = value;
    input_ = next.clamped();
}

void VehicleInputFeed::setBrake(float value) {
    VehicleInput next = input_;
    next.brake = value;
    input_ = next.clamped();
}

void VehicleInputFeed::setSteer(float value) {
    VehicleInput next = input_;
    next.steer = value;
    input_ = next.clamped();
}

}  // namespace platform

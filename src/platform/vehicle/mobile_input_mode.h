#pragma once

namespace platform {

// How the on-screen driving controls look on a touch device.
enum class MobileInputMode { TouchButtons, SteeringWheel, Tilt };

}  // namespace platform

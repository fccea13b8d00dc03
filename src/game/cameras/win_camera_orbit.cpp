/*
 * Picks a shot when enabled, then advances a bearing and places the camera from it on each update.
 * The target must be set before the object is enabled.
 */
#include "game/cameras/win_camera_orbit.h"

#include <cmath>

#include "platform/time.h"
#include "platform/transform.h"
#include "game/state/game_constants.h"

namespace tanker {

void WinCameraOrbit::onEnable() {
    const int level = GameConstants::activeLevel;
    // Level 1 reads index 0; testing for at least 1 first keeps zero and negative levels out of
    // the unsigned cast.
    current_ = level >= 1 && static_cast<std::size_t>(level) <= levels.size()
                   ? levels[static_cast<std::size_t>(level - 1)]
                   : shot;
    bearing_ = target->transform().eulerAngles().y + kStartBearing;
    place();
}

void WinCameraOrbit::onUpdate() {
    bearing_ = platform::wrapAngle360(bearing_ + current_.degreesPerSecond * time().deltaTime());
    place();
}

void WinCameraOrbit::place() {
    // The truck stands still by now, but following it costs nothing and keeps it in frame if not.
    const platform::Vec3 centre = target->transform().position();
    const float a = glm::radians(bearing_);
    // With heading 0 the bearing is 150, so a radius of 14 gives about x = 7, z = -12.1.
    transform().setPosition(centre + platform::Vec3{std::sin(a) * current_.radius, current_.height,
                                                    std::cos(a) * current_.radius});
    transform().lookAt(centre);
}

}  // namespace tanker

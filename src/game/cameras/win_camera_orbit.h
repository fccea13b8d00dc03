#pragma once
// The camera that circles the truck once a level is won. Each time it is shown
// it takes the shot of the mission level being played (GameConstants::activeLevel
// indexes `levels`, level 1 first; any other level uses `shot`), starts behind
// the truck and a little to its right, and circles it at the shot's rate of
// game time, always looking at the truck's origin.

#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"

namespace tanker {

class WinCameraOrbit : public platform::Component {
public:
    struct Shot {
        float radius = 14.0f;  // metres from the truck, across the ground
        float height = 6.0f;   // metres above the truck's origin
        float degreesPerSecond = 30.0f;
    };

    platform::Ref<platform::GameObject> target;
    Shot shot;
    std::vector<Shot> levels;

    // The shot taken when the camera was last shown.
    const Shot& current() const { return current_; }

    void onEnable() override;
    void onUpdate() override;

private:
    // Where the circle starts, from the truck's heading.
    static constexpr float kStartBearing = 150.0f;

    void place();

    Shot current_;
    float bearing_ = 0.0f;  // degrees about the vertical, 0 = +z
};

}  // namespace tanker

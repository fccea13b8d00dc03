#pragma once
// Orbits its object about the vertical line through where the target stood at
// start, facing that point all the way round.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace tanker {

class RotateAround : public platform::Component {
public:
    platform::Ref<platform::GameObject> target;
    // 20 degrees per second per unit.
    float speedMod = 10.0f;

    void onStart() override;
    void onUpdate() override;

private:
    static constexpr float kDegreesPerSecond = 20.0f;
    // Taken once: the orbit does not follow a target that moves.
    platform::Vec3 point{0.0f};
};

}  // namespace tanker

#pragma once
// Tells a driver who is stuck how to get free: when the truck has barely
// moved for a few seconds with the throttle held, the hint shows (back up and
// steer out, or RESET); it goes once the truck moves off or the throttle is
// let go. It only tells: nothing here moves the truck.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace tanker {

class GamePlayManager;

class StuckHint : public platform::Component {
public:
    platform::Ref<GamePlayManager> gpm;
    platform::Ref<platform::GameObject> hint;
    // Held this long (game seconds) while moving less than `barely` metres counts as stuck.
    float after = 3.0f;
    float barely = 1.5f;

    void onStart() override;
    void onUpdate() override;

private:
    void restart(platform::Vec3 at);

    platform::Vec3 from_{0.0f};
    float held_ = 0.0f;
};

}  // namespace tanker

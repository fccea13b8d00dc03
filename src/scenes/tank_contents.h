#pragma once
// Keeps the oil in the player's tanker in step with the mission. On a level's
// object group it fills the tank to what the level starts with; on a
// checkpoint that fills or delivers it sets the tank to what is aboard after
// it, when the truck arrives. The truck itself then weighs and surges by it.

#include "platform/component.h"

namespace platform {
class Collider;
}

namespace tanker {

class TankContents : public platform::Component {
public:
    enum class When { LevelStart, CheckpointReached };

    When when = When::LevelStart;
    // How full the tank is then, 0..1.
    float share = 1.0f;

    void onStart() override;
    void onTriggerEnter(platform::Collider& other) override;

private:
    void apply();
};

}  // namespace tanker

#pragma once
// Reacts to physical contacts in a level, by the tag of its own object:
//   "box"  a cargo box: touching the "Ground" fails the level, once;
//   "End"  an end barrier: the player's truck touching it fails the level;
//   "Env"  an obstacle: every touch of the player's truck is a hit on the HUD counter.
// startScene (an accident that ends in failure) and LevelComplete are entry points
// for the scene's own events.

#include "platform/component.h"
#include "platform/ref.h"

namespace tanker {

class GamePlayManager;

class DestinationPoint : public platform::Component {
public:
    DestinationPoint();

    // Found at set-up: the scene's gameplay manager.
    platform::Ref<GamePlayManager> gpm;
    // This object has reported its outcome (a box that fell, or a completion).
    bool oneTimeCheck = false;

    void onStart() override;
    void onCollisionEnter(const platform::Collision& collision) override;

    // The accident: the truck is swapped for its wrecked model under the accident camera; 3 s later
    // the level fails.
    void startScene();
    void failed();
    void LevelComplete();
};

}  // namespace tanker

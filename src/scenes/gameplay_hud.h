#pragma once
// The driving screen of the gameplay scene: the main layer (fuel gauge, coins,
// hit counter, pause, reset, control and quality buttons, the spray button,
// the harbour panel for the crane and the forklift, wired to the town's machines),
// the countdown on a layer of its own (it keeps running while the main layer
// is hidden) and the mini-map layer. Fills the manager's screen fields and
// gives the level groups' water cannons their button, so the level groups and
// the town are built first.

#include "platform/scene.h"
#include "platform/ui/text.h"

namespace tanker {

class GamePlayManager;

struct DrivingHud {
    // The coin label, kept up to date by the settings panel.
    platform::Text* coins = nullptr;
};

DrivingHud buildDrivingHud(platform::Scene& scene, GamePlayManager& gpm);

}  // namespace tanker

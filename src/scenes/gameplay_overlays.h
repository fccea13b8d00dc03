#pragma once
// What lies over the driving screen besides the panels: the objective dialog
// (its own layer, since the main layer is hidden while it is up) and the
// full-screen fade around cut-scenes (inactive and clear until first used).

#include "platform/scene.h"

namespace tanker {

class GamePlayManager;

void buildObjectiveDialog(platform::Scene& scene, GamePlayManager& gpm);
void buildScreenFade(platform::Scene& scene, GamePlayManager& gpm);

}  // namespace tanker

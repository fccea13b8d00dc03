#pragma once
// The panels of the gameplay scene, on one layer over the driving screen:
// pause, failure with its confirmation, completion, rate, loading, unlock and
// the fuel dialog, each with its buttons wired to the gameplay manager, and the
// native-ad area. Fills the manager's panel fields.

#include "platform/scene.h"

namespace tanker {

class GamePlayManager;

void buildGamePlayPanels(platform::Scene& scene, GamePlayManager& gpm);

}  // namespace tanker

#pragma once
// The light over the harbour town: a warm afternoon sun from the south-west,
// a soft sky and ground bounce, and a haze that fades the far town into the
// sky. The menus' stages take the same light.

#include "platform/engine.h"
#include "platform/game_object.h"

namespace tanker {

// Sky, ambient light and haze of the engine's render settings.
void applyTownLook(platform::Engine& engine);
// Turns and colours the scene's sun; its shadow mode stays the settings' own.
void lightLikeTheTown(platform::GameObject& sun);

}  // namespace tanker

#pragma once
// The menus' settings panel on its own screen layer: music, graphics and the
// three control schemes as button pairs, the music and effects volumes as
// sliders, the free-coins offer with its confirm
// panel, and the coin display on the screen beneath. The Settings component
// sits on its own object, so its start runs while the panel is hidden.

#include "game/state/settings.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace tanker::menu_scenes {

// `screen` is the menu's own layer, which gets the open button and the coin display.
Settings& buildSettingsPanel(platform::Scene& scene, platform::GameObject& screen, platform::GameObject& sun);

}  // namespace tanker::menu_scenes

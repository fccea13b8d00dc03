#pragma once
// The gameplay scene's settings panel (isGP: it switches the light, the
// post-processing and the driving controls for real), opened from the pause
// panel, and the scene-wide pieces it works on: the directional light, the
// post-processing volume and the music object.

#include "platform/game_object.h"
#include "platform/render/post_process_layer.h"
#include "platform/scene.h"
#include "platform/ui/text.h"

namespace tanker {

class GamePlayManager;

struct SettingsTargets {
    platform::GameObject* light = nullptr;
    platform::PostProcessLayer* cameraLayer = nullptr;
    platform::Text* coins = nullptr;
};

// The directional light of the scene, soft shadows until the settings say otherwise.
platform::GameObject& buildSunLight(platform::Scene& scene);

// The background music, tagged "Music" and kept across scene loads.
void buildMusic(platform::Scene& scene);

void buildGamePlaySettings(platform::Scene& scene, GamePlayManager& gpm, const SettingsTargets& targets);

}  // namespace tanker

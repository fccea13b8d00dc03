#pragma once
// The vehicle shop's content: four trucks on the turntable, their stats
// panels, price, lock, the unlock and play buttons, the not-enough-coins
// panel, the native ad's place and the navigation.

#include "platform/audio/audio_source.h"
#include "platform/scene.h"

namespace tanker::menu_scenes {

void buildShop(platform::Scene& scene, platform::AudioSource& click);

}  // namespace tanker::menu_scenes

#pragma once
// The vehicle shop's content: four trucks on the turntable, their stats
// panels, price, lock, the unlock and play buttons, the not-enough-coins
// panel, the native ad's place and the navigation.

#include <vector>

#include "level_data/truck_data.h"
#include "platform/audio/audio_source.h"
#include "platform/scene.h"

namespace tanker::menu_scenes {

void buildShop(platform::Scene& scene, platform::AudioSource& click,
               const std::vector<level_data::TruckData>& trucks);

}  // namespace tanker::menu_scenes

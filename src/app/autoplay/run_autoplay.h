#pragma once
// `tanker --headless --autoplay`: the bot plays the game in fixed 1/60 s frames.

#include <functional>
#include <string>

#include "app/autoplay/autoplay_options.h"
#include "platform/engine.h"
#include "level_data/game_world_data.h"

namespace tanker::app {

// Registers the scenes, opens "MainMenu", runs frames with the bot until it is done, shuts the
// engine down and ends with one summary line. Every line goes to `out`. Returns 0 when every
// level asked for was completed, else 1.
int runAutoplay(platform::Engine& engine, const level_data::GameWorldData& world, const AutoplayOptions& options,
                std::function<void(const std::string&)> out);

}  // namespace tanker::app

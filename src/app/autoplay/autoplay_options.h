#pragma once
// What the autoplay bot is asked to play.

#include <cstdint>
#include <functional>
#include <optional>

namespace tanker::app {

struct AutoplayOptions {
    // Play only this mission level (1..8); otherwise every level from the first one not yet won.
    std::optional<int> onlyLevel;
    // Seeds the bot's own choices (click pacing, lane offset), so a run repeats line for line.
    std::uint64_t seed = 1;
    // Called after each frame with its length in seconds (a sound recording listens here).
    std::function<void(double)> afterFrame;
};

}  // namespace tanker::app

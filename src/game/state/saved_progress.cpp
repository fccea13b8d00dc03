#include "game/state/saved_progress.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "game/state/game_constants.h"

namespace tanker {

int savedUnlockedLevels(const platform::SettingsStore& store, int defaultValue) {
    const auto found = store.values().find(GameConstants::unlockedLevels);
    // Absent, or a float under the key (any key of the other kind reads as the default).
    if (found == store.values().end() || !std::holds_alternative<int>(found->second)) return defaultValue;
    return std::clamp(std::get<int>(found->second), 1, kMaxUnlockedLevels);
}

float savedCoins(const platform::SettingsStore& store) {
    const float coins = store.getFloat(GameConstants::currency, 0.0f);
    return std::isfinite(coins) ? coins : 0.0f;
}

}  // namespace tanker

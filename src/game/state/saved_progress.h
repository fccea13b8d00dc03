#pragma once
// Progress as the game reads it from the saved settings. A hand-edited or
// damaged file may hold anything; what is out of range reads as the nearest
// sound value. Nothing is written back: the file keeps what it holds until a
// later flush writes that key.

#include "platform/settings_store.h"

namespace tanker {

// Levels 1 to this many may be unlocked: completing level 8 unlocks "level 9".
inline constexpr int kMaxUnlockedLevels = 9;

// "unlockedLevels" within 1..9; `defaultValue` as it is when the key is absent.
int savedUnlockedLevels(const platform::SettingsStore& store, int defaultValue);
// "currency" (default 0); a coin count that is not finite reads as 0.
float savedCoins(const platform::SettingsStore& store);

}  // namespace tanker

#pragma once
// What the game's components expect of each mission level. The level files
// are checked against these; they mirror the countdown's budgets and the
// trigger zones' checkpoint chains and cut-scene delays.

namespace tanker::level_data {

inline constexpr int kMissionLevels = 8;

// Checkpoints in the chain of mission level 1..8; 0 for any other number.
constexpr int checkpointCountFor(int level) {
    constexpr int counts[kMissionLevels] = {1, 2, 3, 2, 2, 2, 3, 5};
    return level >= 1 && level <= kMissionLevels ? counts[level - 1] : 0;
}

// Seconds from a cut-scene's start to its fade (level 1: to the win camera).
constexpr float cutsceneDelayFor(int level) {
    constexpr float delays[kMissionLevels] = {10.0f, 5.0f, 6.0f, 13.0f, 5.0f, 14.0f, 5.0f, 5.0f};
    return level >= 1 && level <= kMissionLevels ? delays[level - 1] : 0.0f;
}

// Countdown in seconds for mission level 1..8.
constexpr float budgetFor(int level) {
    return level == 1 ? 500.0f : (level == 8 ? 700.0f : 300.0f);
}

// Fires count towards the level's end in levels 5 and 8 (two fires, the second at the City shop,
// which the message between them names); in level 7 a fire is a side task.
constexpr bool firesAllowedIn(int level) {
    return level == 5 || level == 7 || level == 8;
}
constexpr bool firesEndLevel(int level) {
    return level == 5 || level == 8;
}
inline constexpr const char* kCityShopPlace = "city_shop";

}  // namespace tanker::level_data

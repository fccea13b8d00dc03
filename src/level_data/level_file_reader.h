#pragma once
// Reads one level file (level1.json .. level8.json, freeroam.json) against
// the map it plays on: references to road nodes, places, props and fuel zones
// must exist there, and a mission's checkpoint chain, cut-scene durations and
// budget must be the ones the game plays. Any fault is a LevelDataError of
// one line.

#include <filesystem>
#include <string>
#include <string_view>

#include "level_data/level_data.h"
#include "level_data/map_data.h"

namespace tanker::level_data {

// What a file must hold: any level, free roam, or mission level 1..8.
inline constexpr int kAnyLevel = -1;
inline constexpr int kFreeRoamLevel = 0;

LevelData loadLevelFile(const std::filesystem::path& file, const MapData& map, int expectedLevel = kAnyLevel);
// The same for a file's text already in memory; `fileName` names it in messages.
LevelData readLevelText(std::string_view text, const std::string& fileName, const MapData& map,
                        int expectedLevel = kAnyLevel);

}  // namespace tanker::level_data

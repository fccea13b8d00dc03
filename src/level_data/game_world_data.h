#pragma once
// Everything the scenes are built from: the map, the nine level files and the
// truck file, read and checked together.

#include <filesystem>
#include <vector>

#include "level_data/level_data.h"
#include "level_data/map_data.h"
#include "level_data/truck_data.h"

namespace tanker::level_data {

struct GameWorldData {
    MapData map;
    std::vector<LevelData> missions;  // level 1..8 at index 0..7
    LevelData freeRoam;
    std::vector<TruckData> trucks;  // truck 1..4 at index 0..3

    // Mission level 1..8, or nullptr for any other number.
    const LevelData* mission(int level) const;
};

// Reads map.json, level1.json .. level8.json, freeroam.json and trucks.json from `folder`; the
// first fault throws a LevelDataError of one line.
GameWorldData loadWorld(const std::filesystem::path& folder);

}  // namespace tanker::level_data

/*
 * Loads the map first because the level files are read against it, then the missions in number
 * order, free roam and the trucks. Exceptions pass straight through, so a caller never receives a
 * partly filled world.
 */
#include "level_data/game_world_data.h"

#include <string>

#include "level_data/level_file_reader.h"
#include "level_data/level_rules.h"
#include "level_data/map_file_reader.h"
#include "level_data/truck_file_reader.h"

namespace tanker::level_data {

// Level n sits at index n - 1: 1 gives missions[0], while 0 or a number past the end gives null.
const LevelData* GameWorldData::mission(int level) const {
    if (level < 1 || level > static_cast<int>(missions.size())) return nullptr;
    return &missions[static_cast<std::size_t>(level - 1)];
}

GameWorldData loadWorld(const std::filesystem::path& folder) {
    GameWorldData world;
    world.map = loadMapFile(folder / "map.json");
    for (int n = 1; n <= kMissionLevels; ++n) {
        world.missions.push_back(
            loadLevelFile(folder / ("level" + std::to_string(n) + ".json"), world.map, n));
    }
    world.freeRoam = loadLevelFile(folder / "freeroam.json", world.map, kFreeRoamLevel);
    world.trucks = loadTruckFile(folder / "trucks.json");
    return world;
}

}  // namespace tanker::level_data

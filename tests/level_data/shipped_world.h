#pragma once
// The level data shipped in the source tree, read once for all content tests.

#include <filesystem>

#include "level_data/game_world_data.h"
#include "level_data/road_graph.h"

namespace tanker::level_data::testing {

inline std::filesystem::path shippedLevelsDir() {
    return std::filesystem::path(TANKER_SOURCE_DIR) / "assets" / "levels";
}

// Throws the loader's error when the shipped files do not load.
inline const GameWorldData& shippedWorld() {
    static const GameWorldData world = loadWorld(shippedLevelsDir());
    return world;
}

inline const RoadGraph& shippedRoads() {
    static const RoadGraph roads(shippedWorld().map.nodes, shippedWorld().map.segments);
    return roads;
}

// Mission levels 1..8, then free roam.
inline std::vector<const LevelData*> shippedLevels() {
    std::vector<const LevelData*> levels;
    for (const LevelData& level : shippedWorld().missions) levels.push_back(&level);
    levels.push_back(&shippedWorld().freeRoam);
    return levels;
}

}  // namespace tanker::level_data::testing

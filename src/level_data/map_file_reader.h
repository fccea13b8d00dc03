#pragma once
// Reads map.json: the roads, places and everything of the harbour town that
// all levels share. Any fault is a LevelDataError of one line.

#include <filesystem>

#include "level_data/map_data.h"

namespace tanker::level_data {

MapData loadMapFile(const std::filesystem::path& file);

}  // namespace tanker::level_data

#pragma once
// Reads map.json: the roads, places and everything of the harbour town that
// all levels share. Any fault is a LevelDataError of one line.

#include <filesystem>
#include <string>
#include <string_view>

#include "level_data/map_data.h"

namespace tanker::level_data {

MapData loadMapFile(const std::filesystem::path& file);
// The same for a file's text already in memory; `fileName` names it in messages.
MapData readMapText(std::string_view text, const std::string& fileName);

}  // namespace tanker::level_data

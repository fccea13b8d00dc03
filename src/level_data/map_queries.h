#pragma once
// Questions asked of the map by the scene builders and the autoplay bot alike,
// answered in one place so that both see the same town.

#include <optional>
#include <string_view>

#include "level_data/map_data.h"
#include "platform/math.h"

namespace tanker::level_data {

// Where the road node `id` stands; nullopt when the map has no such node.
std::optional<platform::Vec3> nodePosition(const MapData& map, std::string_view id);
// The same for a node the map reader has already checked: an unknown id throws std::invalid_argument.
platform::Vec3 requireNodePosition(const MapData& map, std::string_view id);
// The width of the road between two nodes (in either direction); a default road's width when
// none joins them.
float roadWidth(const MapData& map, std::string_view a, std::string_view b);

}  // namespace tanker::level_data

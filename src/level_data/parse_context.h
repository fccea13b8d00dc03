#pragma once
// What the readers of map.json and the level files share while they read:
// the map's extent for positions, its roads and places for references, and
// the ids taken so far (one id names one object across the map and a level).

#include <set>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "level_data/json_reader.h"
#include "level_data/map_data.h"
#include "level_data/road_graph.h"

namespace tanker::level_data {

// How far a zone, start point or fire may lie from the road node the bot drives to.
inline constexpr float kMaxNodeDistance = 40.0f;
// A place's centre may lie further off, across its yard or forecourt.
inline constexpr float kMaxPlaceDistance = 100.0f;

// A position inside a map of `mapSize` (x and z, centred on the origin), from -50 to 500 m high.
platform::Vec3 readPosition(const JsonReader& reader, platform::Vec2 mapSize);

class ParseContext {
public:
    // Both are read as they are when a reference is checked, so the map may still be filling.
    ParseContext(const MapData& map, const RoadGraph& roads);

    const MapData& map() const { return map_; }
    const RoadGraph& roads() const { return roads_; }

    platform::Vec3 position(const JsonReader& reader) const { return readPosition(reader, map_.size); }
    // Every side from 0.01 to 2000 m.
    platform::Vec3 size(const JsonReader& reader) const;
    float heading(const JsonReader& reader) const;

    // Reads the object's "id" and takes it; an id taken before fails.
    std::string newId(const JsonReader& object);
    // Takes every id of the map's objects, so that a level's own objects cannot reuse them.
    void takeIdsOf(const MapData& map);

    std::string nodeRef(const JsonReader& reader) const;
    std::string placeRef(const JsonReader& reader) const;
    // Fails at `at` when `position` lies more than `maxDistance` from road node `node`.
    void requireNear(const JsonReader& at, platform::Vec3 position, const std::string& node,
                     float maxDistance) const;

private:
    const MapData& map_;
    const RoadGraph& roads_;
    std::set<std::string, std::less<>> ids_;
};

}  // namespace tanker::level_data

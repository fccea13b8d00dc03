#pragma once
// The town's streets, made from the map's roads: asphalt with lane lines,
// junctions with zebra crossings, kerbs and sidewalks; along them street
// lamps, trees and benches, kept clear of the props; grass underfoot. All of
// it is merged into a few large models, one per square of the map for the
// flat ground and one for what stands on it, so the town costs few draws and
// what lies out of view is left out whole. It is only drawn: nothing in it
// collides, and the ground carries the truck as before.

#include <vector>

#include "level_data/map_data.h"
#include "platform/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tanker {

struct StreetModels {
    struct Tile {
        platform::Mesh flat;      // roads, markings, kerbs, sidewalks: they cast no shadow
        platform::Mesh standing;  // lamps, trees, benches
        bool hasFlat = false;
        bool hasStanding = false;
    };
    std::vector<Tile> tiles;
    std::vector<platform::MaterialPtr> materials;
    // Where the lamps and trees stand, for tests and for the lamps' glow.
    std::vector<platform::Vec3> lamps;
    std::vector<platform::Vec3> trees;
};

// How far either side of a road's middle line the ground is paved: the carriageway, its kerbs and
// its sidewalks.
float pavedHalfWidth(float roadWidth);

// The streets of `map`, built once per map and shared.
const StreetModels& streetModels(const level_data::MapData& map);
// Objects drawing them under `town`: "Streets" with one child per tile and layer.
void buildStreets(platform::GameObject& town, const level_data::MapData& map);

}  // namespace tanker

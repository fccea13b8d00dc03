#pragma once
// Builders of the world's pieces, shared by the map and the level groups: each
// turns one item of the level data into objects under `parent`.

#include "platform/game_object.h"
#include "platform/math.h"
#include "scenes/level_data/map_data.h"

namespace tanker {

class GamePlayManager;

platform::Vec3 nodePosition(const scenes::MapData& map, const std::string& node);

// A static shape; solid ones collide.
platform::GameObject& buildProp(platform::GameObject& parent, const scenes::Prop& prop);
// An "Env" obstacle: touching it counts a hit.
platform::GameObject& buildObstacle(platform::GameObject& parent, const scenes::Obstacle& obstacle);
// An "End" barrier: touching it fails the level.
platform::GameObject& buildEndBarrier(platform::GameObject& parent, const scenes::EndBarrier& barrier);
// A refuelling stop: a "Fuel" trigger zone.
platform::GameObject& buildFuelZone(platform::GameObject& parent, GamePlayManager& gpm,
                                    const scenes::FuelZone& zone);
// Cars looping the route, each yielding to what enters the volume ahead of it.
void buildTrafficRoute(platform::GameObject& parent, const scenes::MapData& map,
                       const scenes::TrafficRoute& route);
// "civilian" pedestrians on a sidewalk loop.
void buildPedestrians(platform::GameObject& parent, const scenes::PedestrianRoute& route);
// A "pole" barrier arm that rises for the truck.
platform::GameObject& buildBarrierPole(platform::GameObject& parent, const scenes::BarrierPole& pole);

}  // namespace tanker

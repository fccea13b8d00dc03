#pragma once
// Builders of the world's pieces, shared by the map and the level groups: each
// turns one item of the level data into objects under `parent`.

#include <string>

#include "level_data/map_data.h"
#include "platform/game_object.h"
#include "platform/math.h"

namespace tanker {

class GamePlayManager;

// A static shape; solid ones collide. What it looks like hangs under its kPropMovingPart, which
// cut-scenes turn and lift while the collider stays where the prop stands.
platform::GameObject& buildProp(platform::GameObject& parent, const level_data::Prop& prop);
inline constexpr const char* kPropMovingPart = "Moving";
inline constexpr const char* kPropFillPart = "Fill";
inline constexpr const char* kPropArmPart = "Arm";
// The prop named `id` under `root` (built by buildProp), or nullptr.
platform::GameObject* findProp(platform::GameObject& root, const std::string& id);
// Gives a prop built from `prop` a fill that grows from its base: the prop's own shape darkens to a
// casing and the fill, in the prop's colour and a little wider, covers it as it grows. Empty (hidden)
// at first; a second call returns the fill already there.
platform::GameObject& addPropFill(platform::GameObject& propObject, const level_data::Prop& prop);
// Gives a prop built from `prop` a level arm that turns with it: `yaw` degrees from the prop's heading,
// `length` metres out from its post, `height` metres above its base (a mast lifts it over a shorter
// prop). A second call returns the arm already there.
platform::GameObject& addPropArm(platform::GameObject& propObject, const level_data::Prop& prop, float yaw,
                                 float length, float height);
// An "Env" obstacle: touching it counts a hit.
platform::GameObject& buildObstacle(platform::GameObject& parent, const level_data::Obstacle& obstacle);
// An "End" barrier: touching it fails the level.
platform::GameObject& buildEndBarrier(platform::GameObject& parent, const level_data::EndBarrier& barrier);
// A refuelling stop: a "Fuel" trigger zone.
platform::GameObject& buildFuelZone(platform::GameObject& parent, GamePlayManager& gpm,
                                    const level_data::FuelZone& zone);
// Cars looping the route, each yielding to what enters the volume ahead of it.
void buildTrafficRoute(platform::GameObject& parent, const level_data::MapData& map,
                       const level_data::TrafficRoute& route);
// "civilian" pedestrians on a sidewalk loop.
void buildPedestrians(platform::GameObject& parent, const level_data::PedestrianRoute& route);
// A "pole" barrier arm that rises for the truck.
platform::GameObject& buildBarrierPole(platform::GameObject& parent, const level_data::BarrierPole& pole);

}  // namespace tanker

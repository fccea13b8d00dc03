#pragma once
// The cut-scenes that the checkpoints play, the win camera of each truck and
// the accident camera with its wrecked trucks, from the level data.
//
// A cut-scene is an object at the spot where the truck's model stands
// (truckModel), holding the four truck models (the level loader's register
// shows the chosen one), a camera that travels the shot's camera path looking
// at its look-at point, and the player of its prop motions: the props it names,
// of the level or the town, swing, rise, lower or fill over the shot's duration
// from the moment it is shown and go back to rest when it is hidden. A swung
// prop carries an arm that ends over the truck once the swing is done; a filled
// one a fill part round its darkened casing. The win camera of each truck
// circles it with the radius, height and speed of the level being played.
// Everything is made inactive; the checkpoints and the win sequence switch it.

#include <vector>

#include "level_data/level_data.h"
#include "level_data/map_data.h"
#include "level_data/truck_data.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace tanker {

class GamePlayManager;
class LevelManager;

// Camera priorities: whatever the game shows over the driving view outranks it.
inline constexpr float kMainCameraPriority = 0.0f;
inline constexpr float kCutsceneCameraPriority = 10.0f;
inline constexpr float kWinCameraPriority = 20.0f;
inline constexpr float kAccidentCameraPriority = 30.0f;

// Where a level's cut-scene motions find the props they name: the level's own object group first,
// then the town; the data says how big each prop is.
struct CutsceneProps {
    platform::GameObject& levelGroup;
    const level_data::LevelData& level;
    platform::GameObject& town;
    const level_data::MapData& map;
    const std::vector<level_data::TruckData>& trucks;  // truck 1..4, for the models each shot shows
};

// The cut-scenes of mission level `props.level` (1..8): one per checkpoint that has one, in chain
// order, into the level's cut-scene fields of `lm`, with a block of four truck models each. Fewer
// cut-scenes than the level's fields, a level number outside 1..8 or a motion naming no prop is
// refused with std::invalid_argument.
void buildLevelCutscenes(platform::Scene& scene, LevelManager& lm, const CutsceneProps& props);

// A camera under each truck that circles it once the level is won; lm.winCamera[0..3]. `levels`
// holds the mission levels' data, level 1 first; a level without a win camera gets the default shot.
void buildWinCameras(LevelManager& lm, const std::vector<platform::GameObject*>& trucks,
                     const std::vector<const level_data::LevelData*>& levels);

// The accident camera (gpm.accidentCam) with one wrecked model per truck (lm.accidentTrucks).
void buildAccidentCamera(platform::Scene& scene, GamePlayManager& gpm, LevelManager& lm,
                         const std::vector<level_data::TruckData>& trucks);

}  // namespace tanker

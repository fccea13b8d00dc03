#pragma once
// The cut-scenes that the checkpoints play, the win camera of each truck and
// the accident camera with its wrecked trucks. A cut-scene is a camera on a
// slow orbit over the checkpoint just reached, with the chosen truck parked
// there and a hose arm swinging in to fill or empty it, timed to the
// cut-scene's length. Everything is made inactive; the checkpoints switch it.

#include <vector>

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

struct Pose {
    platform::Vec3 position{0.0f};
    float heading = 0.0f;  // degrees about y
};

// The places of the cut-scenes of mission level `level` (1..8): one per checkpoint that plays one,
// in chain order. Fewer places than the level has cut-scenes is refused with std::invalid_argument.
void buildLevelCutscenes(platform::Scene& scene, LevelManager& lm, int level,
                         const std::vector<Pose>& places);

// A camera under each truck that circles it once the level is won; lm.winCamera[0..3].
void buildWinCameras(LevelManager& lm, const std::vector<platform::GameObject*>& trucks);

// The accident camera (gpm.accidentCam) with one wrecked model per truck (lm.accidentTrucks).
void buildAccidentCamera(platform::Scene& scene, GamePlayManager& gpm, LevelManager& lm);

}  // namespace tanker

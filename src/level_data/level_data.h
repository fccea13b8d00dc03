#pragma once
// One level's own objects, as read from levelN.json or freeroam.json. Names
// of road nodes, places, props and fuel zones refer to the map.

#include <optional>
#include <string>
#include <vector>

#include "level_data/map_data.h"
#include "platform/math.h"

namespace tanker::level_data {

enum class LevelMode { Mission, FreeRoam };

struct StartPoint {
    std::string nearNode;
    platform::Vec3 position{};
    float heading = 0.0f;
    // How full the tanker's tank is when the level starts, 0..1.
    float tank = 1.0f;
};

// What reaching a checkpoint does to the oil in the tank: nothing, filled to the brim, or one
// delivery's share handed over (the deliveries between two fillings share what was loaded).
enum class TankChange { None, Fill, Deliver };

// Something that moves in a cut-scene: a swing turns the prop about its
// vertical axis by `amount` degrees, a rise or lower moves it by `amount`
// metres, a fill grows it from the ground to `amount` (0..1) of its height.
enum class MotionKind { Swing, Rise, Lower, Fill };

struct PropMotion {
    std::string prop;
    MotionKind move = MotionKind::Swing;
    float amount = 0.0f;
};

// The camera travels along `path` over the cut-scene, looking at `lookAt`.
struct CameraMove {
    std::vector<platform::Vec3> path;
    platform::Vec3 lookAt{};
};

// The shot after a checkpoint: the truck model stands at `truckPosition`
// (beside the road) while `motions` play.
struct Cutscene {
    float duration = 0.0f;
    CameraMove camera;
    platform::Vec3 truckPosition{};
    float truckHeading = 0.0f;
    std::vector<PropMotion> motions;
};

// A trigger box on the road; `cutscene` is set on every checkpoint but the
// last (on level 1's only one it is the filling shot).
struct Checkpoint {
    std::string id;
    std::string place;
    std::string nearNode;
    platform::Vec3 position{};
    platform::Vec3 size{};
    std::optional<Cutscene> cutscene;
    TankChange tank = TankChange::None;
};

// The camera that circles the truck once the level is won.
struct WinCamera {
    float radius = 0.0f;
    float height = 0.0f;
    float degreesPerSecond = 0.0f;
};

enum class CargoKind { Drum, Crate };

// A "box" carried loose on the truck; it fails the level if it reaches the
// ground. A drum's size is (diameter, height, diameter).
struct CargoBox {
    std::string id;
    CargoKind kind = CargoKind::Drum;
    std::string loadedAt;     // "start", or the id of the checkpoint after whose cut-scene it is aboard
    platform::Vec3 offset{};  // from the truck's origin, in the truck's frame
    platform::Vec3 size{};
    float mass = 0.0f;
};

struct Fire {
    std::string id;
    std::string place;
    std::string nearNode;
    platform::Vec3 position{};
    float radius = 0.0f;
};

struct LevelData {
    std::string file;
    LevelMode mode = LevelMode::Mission;
    int level = 0;  // 1..8; 0 in free roam
    std::string title;
    float budget = 0.0f;  // seconds; 0 in free roam, which has no countdown
    StartPoint start;
    std::vector<Checkpoint> checkpoints;
    std::optional<WinCamera> winCamera;
    std::vector<std::string> fuelZones;  // ids of the map's fuel zones that this level switches on
    std::vector<TrafficRoute> traffic;
    std::vector<PedestrianRoute> pedestrians;
    std::vector<WalkerRoute> walkers;
    std::vector<Prop> props;
    std::vector<Obstacle> obstacles;
    std::vector<CargoBox> cargo;
    std::vector<Fire> fires;
};

// How full the tank is at the start (element 0) and after each checkpoint of the chain (element i + 1
// after checkpoint i).
std::vector<float> tankAlongChain(const LevelData& level);

}  // namespace tanker::level_data

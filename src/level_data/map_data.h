#pragma once
// The harbour town shared by every level, as read from map.json. Plain data:
// the scene builder turns it into objects. Positions are world metres (y up,
// +z north, +x east) at an object's base; headings are degrees of yaw, 0
// facing +z, 90 facing +x.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace tanker::level_data {

struct RoadNode {
    std::string id;
    platform::Vec3 position{};
};

// A two-lane road between two nodes. Closed roads are drawn but carry end
// barriers; nothing is routed over them.
struct RoadSegment {
    std::string from;
    std::string to;
    float width = 8.0f;
    bool closed = false;
    std::string name;
};

struct Place {
    std::string id;
    std::string name;
    std::string nearNode;  // the road node to drive to
    platform::Vec3 position{};
};

enum class PropShape { Box, Cylinder };

// What a prop is, which decides how it is drawn; a prop without a kind is drawn as its plain shape.
enum class PropKind {
    Plain,
    Building,
    Tank,
    Container,
    Dispenser,
    ShipHull,
    ShipBridge,
    Derrick,
    Water,
    Pavement,
    Pipe,
    LoadingArm,
    Plinth,
    Fence,
    HoseArm,
    Canopy,
    Crane,
    Forklift,
    Drums,
    HoseReel,
    Gauge,
};

// How a building is built; a building without a style is a city block when its footprint is a
// block's, an office otherwise.
enum class BuildingStyle { Block, Shed, Shop, Hall, Office, Kiosk };

// A static shape. A cylinder's size is (diameter, height, diameter).
struct Prop {
    std::string id;
    PropKind kind = PropKind::Plain;
    std::optional<BuildingStyle> style;
    PropShape shape = PropShape::Box;
    platform::Vec3 position{};
    platform::Vec3 size{};
    float heading = 0.0f;
    platform::Vec3 colour{};
    bool solid = true;
    std::string place;  // empty when it belongs to no place
};

// "Env" obstacles: touching one counts a hit.
enum class ObstacleKind { Cone, Barrel, Post };

struct Obstacle {
    std::string id;
    ObstacleKind kind = ObstacleKind::Cone;
    platform::Vec3 position{};
};

// "End" barriers: touching one fails the level.
struct EndBarrier {
    std::string id;
    platform::Vec3 position{};
    platform::Vec3 size{};
    float heading = 0.0f;
    std::string roadFrom;  // the closed road it blocks; both empty for the map's edges
    std::string roadTo;
};

// A refuelling trigger box beside a road.
struct FuelZone {
    std::string id;
    std::string name;
    std::string nearNode;
    platform::Vec3 position{};
    platform::Vec3 size{};
};

// What drives a traffic route: cars of several bodies, a bus, a tram.
enum class VehicleKind { Car, Van, Pickup, Taxi, Bus, Tram };

// Cars on a closed loop of road nodes (the last joins the first), each with a
// trigger volume ahead of it that holds it behind the truck. The vehicles take
// their kinds from `vehicles` in turn.
struct TrafficRoute {
    std::string id;
    std::vector<std::string> nodes;
    int cars = 1;
    float speed = 0.0f;  // m/s
    platform::Vec3 triggerSize{};
    float triggerAhead = 0.0f;  // metres from the car's centre to the volume's centre
    std::vector<VehicleKind> vehicles{VehicleKind::Car};
};

struct Pedestrian {
    float offset = 0.0f;       // where on the loop it starts, 0..1 of the way round
    bool endCollider = false;  // hitting it fails the level
};

// "civilian" pedestrians on a closed sidewalk loop that cower from the truck.
struct PedestrianRoute {
    std::string id;
    std::vector<platform::Vec3> path;
    float speed = 0.0f;
    std::vector<Pedestrian> people;
};

enum class WalkMode { Forward, Reverse, Random };

// Workers walking from waypoint to waypoint.
struct WalkerRoute {
    std::string id;
    std::vector<platform::Vec3> waypoints;
    WalkMode mode = WalkMode::Forward;
    float speed = 0.0f;
    float minDistance = 0.0f;
    int count = 1;
    bool human = false;  // tagged "Human"
};

// A "pole" barrier arm hinged at `position`, lying along `heading` for
// `length` metres; its trigger box is centred on the arm's middle.
struct BarrierPole {
    std::string id;
    std::string place;
    std::string nearNode;
    platform::Vec3 position{};
    float heading = 0.0f;
    float length = 0.0f;
    platform::Vec3 triggerSize{};
    float interval = 4.0f;
};

enum class SirenCarKind { Police, FireEngine };

// A car with a siren: driving on a traffic route, or parked when `route` is empty.
struct SirenCar {
    std::string id;
    SirenCarKind kind = SirenCarKind::Police;
    std::string route;
    float at = 0.0f;  // 0..1 of the way round the route
    platform::Vec3 position{};
    float heading = 0.0f;
};

struct Crane {
    std::string id;
    std::string place;
    platform::Vec3 position{};
    float heading = 0.0f;  // the way the jib points
    float height = 0.0f;
    float jibLength = 0.0f;
};

struct HangingLoad {
    platform::Vec3 size{};
    float mass = 0.0f;
    platform::Vec3 colour{};
};

// Links hanging from `anchor`, the load at the bottom; a broken link fails the level.
struct Chain {
    std::string id;
    platform::Vec3 anchor{};
    int links = 1;
    float linkLength = 0.0f;
    float breakForce = 0.0f;
    HangingLoad load;
};

struct Forklift {
    std::string id;
    platform::Vec3 position{};
    float heading = 0.0f;
};

struct FlareStack {
    std::string id;
    std::string place;
    platform::Vec3 position{};
    float height = 0.0f;
    float radius = 0.0f;
};

struct Fan {
    std::string id;
    platform::Vec3 position{};
    float heading = 0.0f;
    platform::Vec3 spin{};  // degrees per second about the local x, y and z axes
};

// Circles `centre` at `radius`, `height` metres up; speedMod as the orbit component takes it.
struct Helicopter {
    std::string id;
    platform::Vec3 centre{};
    float radius = 0.0f;
    float height = 0.0f;
    float speedMod = 0.0f;
};

struct MapData {
    std::string file;
    std::string name;
    platform::Vec2 size{};  // x and z extent, centred on the origin
    platform::Vec3 groundColour{};
    std::vector<RoadNode> nodes;
    std::vector<RoadSegment> segments;
    std::vector<Place> places;
    std::vector<Prop> props;
    std::vector<Obstacle> obstacles;
    std::vector<EndBarrier> endBarriers;
    std::vector<FuelZone> fuelZones;
    std::vector<TrafficRoute> traffic;
    std::vector<PedestrianRoute> pedestrians;
    std::vector<WalkerRoute> walkers;
    std::vector<BarrierPole> barrierPoles;
    std::vector<SirenCar> sirenCars;
    Crane crane;
    Chain chain;
    Forklift forklift;
    FlareStack flareStack;
    std::vector<Fan> fans;
    Helicopter helicopter;
};

// The entry of `items` with this id, or nullptr.
template <typename T>
const T* findById(const std::vector<T>& items, std::string_view id) {
    for (const T& item : items) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

}  // namespace tanker::level_data

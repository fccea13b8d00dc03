#pragma once
// Drives the truck along a path of ground points: steers at a point a little
// way ahead on the path (in the right-hand lane), keeps a speed that suits the
// next bend, brakes for anything moving in the way and backs out when stuck.

#include <limits>
#include <vector>

#include "platform/math.h"
#include "platform/vehicle/vehicle_input.h"

namespace platform {
class GameObject;
}

namespace tanker::app {

class Driver {
public:
    struct State {
        platform::Vec3 position{0.0f};
        platform::Vec3 forward{0.0f, 0.0f, 1.0f};
        float speedKmh = 0.0f;
        float dt = 0.0f;  // game seconds since the last call
    };

    // Metres to the right of the road's centre line.
    void setLaneOffset(float metres) { laneOffset_ = metres; }
    void setCruiseKmh(float kmh) { cruiseKmh_ = kmh; }

    // A new path; driving starts from `from`.
    void setPath(platform::Vec3 from, std::vector<platform::Vec3> points);
    void clear() { path_.clear(); }
    bool hasPath() const { return path_.size() >= 2; }
    // Ground distance from the truck to the path it is following.
    float offPath(platform::Vec3 position) const;
    bool arrived(platform::Vec3 position, float within) const;
    // Times the truck got stuck and backed out since the last path.
    int recoveries() const { return recoveries_; }

    // `obstacle`: ground metres to something in the way ahead, infinity when clear.
    platform::VehicleInput update(const State& s, float obstacle);
    // Where the truck steers at (for the look-ahead cast).
    platform::Vec3 aimPoint() const { return aim_; }

    // Metres to the nearest moving thing (or person, traffic car, barrier arm) in a sphere
    // swept from `origin` towards `direction`; infinity when none. `self` (the truck) is ignored.
    static float obstacleAhead(platform::Vec3 origin, platform::Vec3 direction, float range,
                               const platform::GameObject& self);

private:
    platform::Vec3 pointAhead(float distance) const;
    void advance(platform::Vec3 position);
    float cornerSpeed(platform::Vec3 position) const;

    std::vector<platform::Vec3> path_;
    std::size_t segment_ = 0;  // path_[segment_] -> path_[segment_ + 1]
    float along_ = 0.0f;       // metres along that segment
    platform::Vec3 aim_{0.0f};
    float laneOffset_ = 2.0f;
    float cruiseKmh_ = 45.0f;
    float lastSteer_ = 0.0f;
    float stuckFor_ = 0.0f;
    // Waiting behind something that does not move off (a car held by the truck itself).
    float blockedFor_ = 0.0f;
    float reverseFor_ = 0.0f;
    int recoveries_ = 0;
};

}  // namespace tanker::app

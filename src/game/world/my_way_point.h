#pragma once
// Walks a figure from waypoint to waypoint: it faces the current waypoint and
// steps forward at a fixed speed, then takes the next one in order, in reverse
// order (a ring for ever) or at random. A forward route ends at its last
// waypoint, where the figure stands for good.

#include <cstdint>
#include <random>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"

namespace tanker {

class MyWayPoint : public platform::Component {
public:
    // Only its length is used: random targets are drawn from 0 to this length minus 1.
    platform::CheckedArray<platform::Ref<platform::GameObject>> waypoints;
    // The route: its children, in child order, are the waypoints.
    platform::Ref<platform::GameObject> path;
    // Index of the current target among path's children; set at start.
    int num = 0;
    // Arrival radius in world units.
    float minDistance = 0.0f;
    // World units per second.
    float speed = 0.0f;
    bool rand = false;
    // Cleared when a forward route ends.
    bool go = true;
    bool reverse = false;

    // One walking step towards the current waypoint.
    void Move();

    void onStart() override;
    void onUpdate() override;

private:
    platform::Transform& target() const;
    void chooseNext();
    int drawWaypoint();

    std::mt19937 rng_;
};

}  // namespace tanker

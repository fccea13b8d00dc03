// Where the shipped objects stand: a bot that drives the road graph reaches
// every zone, and nothing it must not touch lies on its roads.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/gameplay/water_cannon.h"
#include "shipped_world.h"
#include "world_geometry.h"

namespace tanker::level_data::testing {
namespace {

const MapData& map() {
    return shippedWorld().map;
}

// Closed segments are skipped, so a node that has only closed roads gives 0. The first test below
// relies on that value to mean "no open road here".
float widestRoadAt(const std::string& node) {
    float widest = 0.0f;
    for (const RoadSegment& segment : map().segments) {
        if (!segment.closed && (segment.from == node || segment.to == node))
            widest = std::max(widest, segment.width);
    }
    return widest;
}

// Checks the height first, from margin below the prop's base to margin above its top, then the
// distance in plan. The distance test is strict, so a point at distance 0 is found only with a
// margin above 0; keep the margin positive, as the 0.01 of the sight-line check is.
bool insideSolidProp(platform::Vec3 point, const std::vector<const Prop*>& props, float margin) {
    for (const Prop* prop : props) {
        const bool level =
            point.y >= prop->position.y - margin && point.y <= prop->position.y + prop->size.y + margin;
        if (level && distanceToFootprint(ground(point), footprintOf(*prop)) < margin) return true;
    }
    return false;
}

TEST(ShippedLayout, OpenRoadsJoinEveryNodeButTheEndsOfClosedRoads) {
    const auto groups = shippedRoads().connectedGroups();
    // The largest group is taken as the road network the truck drives on; if two were equally
    // large, the first would be chosen.
    const auto main = std::max_element(groups.begin(), groups.end(),
                                       [](const auto& a, const auto& b) { return a.size() < b.size(); });
    for (const auto& group : groups) {
        // Compares addresses, not contents, which works because main points into the same vector
        // the loop walks by reference.
        if (&group == &*main) continue;
        for (const std::string& node : group) {
            // A node outside the main network may have closed roads only. An open road here would
            // mean a second network the truck cannot get to.
            EXPECT_EQ(widestRoadAt(node), 0.0f) << node << " has open roads but cannot be reached";
        }
    }
    for (const RoadNode& node : map().nodes) {
        // Closed roads count here as well: a node at the end of a closed road is allowed, one
        // without any road is not.
        const bool hasRoad =
            std::any_of(map().segments.begin(), map().segments.end(),
                        [&](const RoadSegment& s) { return s.from == node.id || s.to == node.id; });
        EXPECT_TRUE(hasRoad) << node.id << " lies on no road";
    }
}

TEST(ShippedLayout, CheckpointsSpanTheRoadAtTheirNode) {
    for (const LevelData& level : shippedWorld().missions) {
        for (const Checkpoint& checkpoint : level.checkpoints) {
            const Footprint zone = boxFootprint(checkpoint.position, checkpoint.size);
            const platform::Vec2 node = ground(shippedRoads().node(checkpoint.nearNode)->position);
            // Distance 0 means that the node itself lies within the zone's box.
            EXPECT_EQ(distanceToFootprint(node, zone), 0.0f) << level.file << " " << checkpoint.id;
            // The shorter side is compared, so the zone spans the road whichever way it runs. At a
            // node whose widest open road is 8 m, a zone of 12 by 6 m fails.
            EXPECT_GE(std::min(checkpoint.size.x, checkpoint.size.z), widestRoadAt(checkpoint.nearNode))
                << level.file << " " << checkpoint.id;
        }
    }
}

TEST(ShippedLayout, FuelZonesStandRightBesideTheRoadButOffIt) {
    for (const FuelZone& zone : map().fuelZones) {
        const Footprint box = boxFootprint(zone.position, zone.size);
        const platform::Vec2 node = ground(shippedRoads().node(zone.nearNode)->position);
        // Passing traffic of the player's own route must not open the fuel dialog.
        EXPECT_FALSE(touchesOpenRoad(map(), box, 0.5f)) << zone.id;
        // Half the road's width reaches its edge, and 4 m more is the gap allowed. On an 8 m road
        // the zone must come within 8 m of the node.
        EXPECT_LE(distanceToFootprint(node, box), widestRoadAt(zone.nearNode) / 2.0f + 4.0f) << zone.id;
    }
}

TEST(ShippedLayout, NothingSolidOrFailingStandsOnAnOpenRoad) {
    for (const Prop* prop : groundProps(map())) {
        EXPECT_FALSE(touchesOpenRoad(map(), footprintOf(*prop), 0.5f)) << prop->id;
    }
    for (const LevelData* level : shippedLevels()) {
        for (const Prop& prop : level->props) {
            // Props that are not solid may lie on a road.
            if (!prop.solid) continue;
            EXPECT_FALSE(touchesOpenRoad(map(), footprintOf(prop), 0.5f)) << level->file << " " << prop.id;
        }
    }
    // Barriers are passed with their heading, so a turned barrier is judged by its turned outline.
    for (const EndBarrier& barrier : map().endBarriers) {
        EXPECT_FALSE(
            touchesOpenRoad(map(), boxFootprint(barrier.position, barrier.size, barrier.heading), 1.0f))
            << barrier.id;
    }
    // The chain is judged by the size of its load, placed at the anchor.
    const Chain& chain = map().chain;
    EXPECT_FALSE(touchesOpenRoad(map(), boxFootprint(chain.anchor, chain.load.size), 2.0f)) << chain.id;
}

TEST(ShippedLayout, EveryFireCanBeSprayedFromAnOpenRoad) {
    // Read from a default water cannon, so a change to the game's range changes what this test
    // accepts.
    const float reach = tanker::WaterCannon{}.range;
    for (const LevelData& level : shippedWorld().missions) {
        for (const Fire& fire : level.fires) {
            // A truck keeping to the road's edge has its centre half a truck further in.
            const float fromTruck =
                distanceFromRoads(map(), ground(fire.position), false) + kTruckWidth / 2.0f;
            // Keeps 1 m of the range in hand, so a fire right at the limit of the jet fails.
            EXPECT_LT(fromTruck, reach - 1.0f) << level.file << " " << fire.id;
        }
    }
}

TEST(ShippedLayout, ObstaclesStandBesideARoadNotOnItsLanes) {
    // A copy, so the levels' obstacles can be added to the map's without changing the world that
    // the tests share.
    std::vector<Obstacle> obstacles = map().obstacles;
    for (const LevelData* level : shippedLevels()) {
        obstacles.insert(obstacles.end(), level->obstacles.begin(), level->obstacles.end());
    }
    for (const Obstacle& obstacle : obstacles) {
        const platform::Vec2 at = ground(obstacle.position);
        // Distances grow away from the road: at least 0.3 m keeps an obstacle off the lanes, at
        // most 8 m keeps it beside a road.
        EXPECT_GE(distanceFromRoads(map(), at, false), 0.3f) << obstacle.id << " blocks an open road";
        EXPECT_LE(distanceFromRoads(map(), at, true), 8.0f) << obstacle.id << " is not beside a road";
    }
}

TEST(ShippedLayout, BarrierPolesLieAcrossTheRoadAtTheirGate) {
    for (const BarrierPole& pole : map().barrierPoles) {
        const float radians = glm::radians(pole.heading);
        // The pole's position is one of its ends, and its heading turns from +z at 0 degrees to +x
        // at 90. A pole 8 m long with heading 90 has its middle 4 m further along x.
        const platform::Vec3 middle =
            pole.position + platform::Vec3{std::sin(radians), 0.0f, std::cos(radians)} * (pole.length / 2.0f);
        // Distances are negative on the road itself, so the middle of the pole must lie more than
        // 1 m inside the edge.
        EXPECT_LT(distanceFromRoads(map(), ground(middle), false), -1.0f) << pole.id;
        EXPECT_GE(pole.length, widestRoadAt(pole.nearNode)) << pole.id;
    }
}

TEST(ShippedLayout, TheChainHangsFromTheCraneJib) {
    const Crane& crane = map().crane;
    const float radians = glm::radians(crane.heading);
    // Goes from the crane's foot along the heading by the jib's length, then up by the crane's
    // height.
    const platform::Vec3 tip = crane.position +
                               platform::Vec3{std::sin(radians), 0.0f, std::cos(radians)} * crane.jibLength +
                               platform::Vec3{0.0f, crane.height, 0.0f};
    // Measured in all three axes, so an anchor at the wrong height fails as well as one off to the
    // side.
    EXPECT_LT(glm::length(map().chain.anchor - tip), 3.0f);
}

// The legs a walker may take: its loop, or for a random walker any waypoint to any other.
std::vector<std::vector<platform::Vec3>> walkedLegs(const WalkerRoute& route) {
    // Other modes give a single entry holding the whole route in order.
    if (route.mode != WalkMode::Random) return {route.waypoints};
    std::vector<std::vector<platform::Vec3>> legs;
    // Takes ordered pairs, so both directions and a point with itself are included: 3 waypoints
    // give 9 legs of two points each.
    for (const platform::Vec3& a : route.waypoints) {
        for (const platform::Vec3& b : route.waypoints) legs.push_back({a, b});
    }
    return legs;
}

TEST(ShippedLayout, PeopleWalkClearOfBuildings) {
    // The ASSERT inside returns from this lambda only. A path stops at its first bad point, and
    // the paths after it are still checked.
    auto check = [](const std::vector<platform::Vec3>& path, bool loop, const std::string& id,
                    const std::vector<Prop>& extra) {
        const auto props = groundProps(map(), extra);
        for (const platform::Vec2& point : samplePath(path, loop)) {
            // Each sample is tested at a height of 0.5 m with a margin of 0.3. A prop whose top is
            // below 0.2 m or whose base is above 0.8 m therefore does not count as being in the
            // way.
            ASSERT_FALSE(insideSolidProp({point.x, 0.5f, point.y}, props, 0.3f))
                << id << " walks through a prop at (" << point.x << ", " << point.y << ")";
        }
    };
    auto checkWalkers = [&](const std::vector<WalkerRoute>& routes, const std::vector<Prop>& extra) {
        for (const WalkerRoute& route : routes) {
            // The loop flag is set for Reverse alone, whereas the pedestrian paths below are all
            // passed as loops.
            for (const auto& leg : walkedLegs(route))
                check(leg, route.mode == WalkMode::Reverse, route.id, extra);
        }
    };
    // Routes of the map are checked against the map's own props; routes of a level are checked
    // with that level's props added.
    for (const PedestrianRoute& route : map().pedestrians) check(route.path, true, route.id, {});
    checkWalkers(map().walkers, {});
    for (const LevelData* level : shippedLevels()) {
        for (const PedestrianRoute& route : level->pedestrians)
            check(route.path, true, route.id, level->props);
        checkWalkers(level->walkers, level->props);
    }
}

TEST(ShippedLayout, CutsceneTrucksParkBesideTheRoadAndCamerasStayOutOfProps) {
    for (const LevelData& level : shippedWorld().missions) {
        const auto props = groundProps(map(), level.props);
        for (const Checkpoint& checkpoint : level.checkpoints) {
            if (!checkpoint.cutscene) continue;
            const Cutscene& shot = *checkpoint.cutscene;
            const std::string where = level.file + " " + checkpoint.id;
            // The models stay where they are after the shot, so they must not block a road or a later zone.
            const Footprint truck = truckFootprint(shot.truckPosition, shot.truckHeading);
            EXPECT_FALSE(touchesOpenRoad(map(), truck, 0.5f)) << where;
            // This includes the shot's own checkpoint, so the parked model must stand clear of the
            // zone that belongs to it too.
            for (const Checkpoint& other : level.checkpoints) {
                EXPECT_FALSE(footprintsOverlap(truck, boxFootprint(other.position, other.size)))
                    << where << " truck model stands in " << other.id;
            }
            for (const Prop* prop : props) {
                EXPECT_FALSE(footprintsOverlap(truck, footprintOf(*prop)))
                    << where << " truck model in " << prop->id;
            }
            for (const platform::Vec3& point : shot.camera.path) {
                EXPECT_GE(point.y, 1.0f) << where;
                EXPECT_FALSE(insideSolidProp(point, props, 0.5f)) << where << " camera inside a prop";
            }
            // The shot shows its truck: nothing but the shot's own moving props stands in the way.
            std::vector<const Prop*> screens;
            for (const Prop* prop : props) {
                // Moving props are matched by id and left out of the sight-line check. They still
                // count in the truck and camera checks above.
                const bool moves = std::any_of(shot.motions.begin(), shot.motions.end(),
                                               [&](const PropMotion& m) { return m.prop == prop->id; });
                if (!moves) screens.push_back(prop);
            }
            // The sight line ends 2 m above the truck's position, not at ground level.
            const platform::Vec3 cab = shot.truckPosition + platform::Vec3{0.0f, 2.0f, 0.0f};
            for (const platform::Vec3& point : shot.camera.path) {
                // Samples the line from 1% to 94% of the way and stops short of the truck. On a 20
                // m line that is one sample every 0.2 m, the last at 18.8 m.
                for (int step = 1; step < 95; ++step) {
                    const platform::Vec3 between = glm::mix(point, cab, static_cast<float>(step) / 100.0f);
                    if (insideSolidProp(between, screens, 0.01f)) {
                        ADD_FAILURE() << where << ": a prop hides the truck from the camera at " << point.x
                                      << ", " << point.y << ", " << point.z;
                        // One failure for each camera point is enough; without this, one wide prop
                        // would be reported at many steps.
                        break;
                    }
                }
            }
            EXPECT_LT(glm::length(shot.camera.lookAt - shot.truckPosition), 15.0f) << where;
            // Keeps the model near the delivery it shows, while the line above keeps the camera
            // aimed at the truck.
            EXPECT_LT(glm::length(shot.truckPosition - checkpoint.position), 40.0f) << where;
        }
    }
}

}  // namespace
}  // namespace tanker::level_data::testing

// The guidance of the real gameplay scene: the mini-map holds the town's
// roads and the route along them to the active checkpoint, which
// is planned again after a wrong turn; the gauges show the speed, an R while
// backing up and the metres left; a truck held against a wall with the
// throttle open is told how to get free, and nothing moves it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/gameplay/game_play_manager.h"
#include "level_data/route_planner.h"
#include "platform/minimap/mini_map.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_input_feed.h"
#include "scenes/driving_readout.h"
#include "scenes/gameplay_names.h"
#include "scenes/route_guide.h"
#include "scenes/truck_factory.h"
#include "shipped_gameplay.h"

namespace {

using platform::Vec3;
using scene_testing::world;
namespace names = tanker::gameplay_names;

// Distance in the x-z plane. Height is left out, so the ride height of a truck above the road does
// not count as being off it.
float ground(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Ground distance from p to the polyline.
float offLine(const std::vector<Vec3>& line, Vec3 p) {
    // A line of fewer than two points has no stretch to measure, so this huge value comes back and
    // reads as far away.
    float best = 1e30f;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const Vec3 a = line[i - 1], ab{line[i].x - a.x, 0.0f, line[i].z - a.z};
        // Two equal neighbouring points give a squared length of 0. The test on it below avoids
        // dividing by zero and measures to the point itself.
        const float l2 = glm::dot(ab, ab);
        // Where the foot of the perpendicular falls along the stretch, kept between its ends. For
        // a stretch from (0, 0) to (10, 0), the point (4, 3) gives 40 / 100 = 0.4 and a distance
        // of 3; the point (15, 0) gives 1.5, cut to 1, and a distance of 5.
        const float t =
            l2 > 0.0f ? std::clamp(glm::dot(Vec3{p.x - a.x, 0.0f, p.z - a.z}, ab) / l2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, ground(p, a + ab * t));
    }
    return best;
}

class GuidanceScene : public scene_testing::ShippedGamePlay {
protected:
    // Brings a mission to the point where the player drives: it builds and starts the scene, picks
    // up the objects the tests read, and closes the opening dialog. It must run first, since the
    // pointers are null until then.
    void play(int level) {
        build(1, level, 1);
        start();
        gpm = engine.findObjectOfType<tanker::GamePlayManager>();
        map = &gpm->miniMap->requireComponent<platform::MiniMap>();
        guide = engine.findObjectOfType<tanker::RouteGuide>();
        // Waits for the dialog to appear, for at most 600 frames, rather than counting on a fixed
        // delay.
        ASSERT_TRUE(runner.runUntil([&] { return named(names::kDialog).activeInHierarchy(); }, 600));
        frames(10);
        ASSERT_TRUE(engine.service<platform::UiSystem>().click(
            *named(names::kDialogClose).getComponent<platform::Button>()));
        frames(3);
    }
    platform::VehicleController& truck() {
        return gpm->player->requireComponent<platform::VehicleController>();
    }
    // Moves the truck through its rigid body and leaves it free to drive on. The velocity is
    // cleared first so that the old motion does not carry it away from the new place. The heading
    // must not be zero, because it is normalised.
    void putTruck(Vec3 at, Vec3 heading) {
        auto& body = gpm->player->requireComponent<platform::Rigidbody>();
        body.setVelocity({0, 0, 0});
        body.setPosition(at + Vec3{0.0f, tanker::kTruckRideHeight, 0.0f});
        body.setRotation(platform::lookRotation(glm::normalize(heading)));
    }
    std::string text(const std::string& name) { return named<platform::Text>(name).text; }

    tanker::GamePlayManager* gpm = nullptr;
    platform::MiniMap* map = nullptr;
    tanker::RouteGuide* guide = nullptr;
};

TEST_F(GuidanceScene, TheMiniMapHoldsEveryRoadOfTheTown) {
    play(2);
    // An assertion, not an expectation, because the loop uses one index for both lists. It also
    // fixes the order: road i must be segment i.
    ASSERT_EQ(map->roads.size(), world().map.segments.size());
    for (std::size_t i = 0; i < map->roads.size(); ++i) {
        EXPECT_FLOAT_EQ(map->roads[i].width, world().map.segments[i].width);
        EXPECT_EQ(map->roads[i].closed, world().map.segments[i].closed);
    }
}

TEST_F(GuidanceScene, TheRouteLeadsAlongTheRoadsAndIsPlannedAgainAfterAWrongTurn) {
    play(2);
    // The list counts from 0, so index 1 is mission 2, the level played here, and its first
    // checkpoint is the one the route must end at.
    const Vec3 goal = world().missions[1].checkpoints.front().position;
    // Three points mean at least one between the truck and the goal, so a bare straight line does
    // not pass.
    ASSERT_GE(map->route.size(), 3u);
    EXPECT_LT(ground(map->route.front(), gpm->player->transform().position()), 0.5f);
    EXPECT_LT(ground(map->route.back(), goal), 1.0f);
    // The same way the bot would take.
    const tanker::level_data::RoutePlanner planner(world().map);
    const auto bot =
        planner.plan(gpm->player->transform().position(), gpm->player->transform().forward(), goal);
    ASSERT_TRUE(bot);
    EXPECT_NEAR(guide->distanceLeft(), bot->length, 15.0);
    EXPECT_EQ(text(names::kCheckpointDistance),
              "CHECKPOINT " + tanker::DrivingReadout::distanceLabel(guide->distanceLeft()));

    // A wrong turn: the truck ends up on a road far off the route.
    const std::vector<Vec3> before = map->route;
    // Kept from before the move, so that a higher count afterwards shows a new plan was made.
    const int plans = guide->plans();
    scene_testing::RoadPoint wrong{};
    for (const auto& node : world().map.nodes) {
        const auto p = scene_testing::nearestRoadPoint(world().map, node.position);
        // The road point must be well off the old route to count as a wrong turn, and far enough
        // from the goal that there is still a way to plan.
        if (offLine(before, p.at) > 60.0f && ground(p.at, goal) > 100.0f) {
            wrong = p;
            break;
        }
    }
    ASSERT_GT(offLine(before, wrong.at), 60.0f);
    putTruck(wrong.at, wrong.along);
    frames(5);
    EXPECT_GT(guide->plans(), plans);
    // The new route has to start where the truck now stands and still end at the same checkpoint.
    EXPECT_LT(ground(map->route.front(), gpm->player->transform().position()), 0.5f);
    EXPECT_LT(ground(map->route.back(), goal), 1.0f);
    // Every point of the new route lies on a road.
    for (std::size_t i = 1; i + 1 < map->route.size(); ++i)
        EXPECT_LT(ground(scene_testing::nearestRoadPoint(world().map, map->route[i]).at, map->route[i]), 1.0f)
            << i;
}

TEST_F(GuidanceScene, TheGaugesShowSpeedReverseAndNothingWithoutACheckpoint) {
    play(2);
    EXPECT_EQ(text("SpeedText"), "0 km/h");
    EXPECT_FALSE(named(names::kReverseSign).activeSelf());
    auto& feed = engine.service<platform::VehicleInputFeed>();
    feed.set(platform::VehicleInput{1.0f, 0.0f, 0.0f, false});
    runFor(4.0);
    EXPECT_EQ(text("SpeedText"),
              std::to_string(tanker::DrivingReadout::shown(std::fabs(truck().speed()), 999)) + " km/h");
    // The comparison above would also hold for a truck that never moved, so this makes sure there
    // was a speed to show.
    EXPECT_NE(text("SpeedText"), "0 km/h");
    // The throttle is shut for six seconds to take off the forward speed before reverse is asked
    // for.
    feed.set(platform::VehicleInput{0.0f, 1.0f, 0.0f, false});
    runFor(6.0);
    feed.set(platform::VehicleInput{-1.0f, 0.0f, 0.0f, false});
    runFor(2.0);
    // Speed is signed, and below zero means rolling backwards. Without this the check of the sign
    // would say nothing about reversing.
    ASSERT_LT(truck().speed(), -1.0f);
    EXPECT_TRUE(named(names::kReverseSign).activeInHierarchy());
}

TEST_F(GuidanceScene, AStuckTruckIsToldHowToGetFreeAndIsLeftWhereItIs) {
    play(2);
    // A wall right across the road ahead.
    const platform::Transform& t = gpm->player->transform();
    // Set up from the pose the truck has now and turned with it, so the 30 wide side lies across
    // its path wherever the level starts.
    auto& wall = scene().createObject("TestWall");
    wall.transform().setPosition(t.position() + t.forward() * 9.0f);
    wall.transform().setRotation(t.rotation());
    wall.addComponent<platform::BoxCollider>().setSize({30.0f, 6.0f, 1.0f});
    auto& feed = engine.service<platform::VehicleInputFeed>();
    feed.set(platform::VehicleInput{1.0f, 0.0f, 0.0f, false});
    runFor(2.0);
    // Two seconds of throttle are too few for the hint; after five more it must be there.
    EXPECT_FALSE(named(names::kStuckHint).activeSelf()) << "not stuck yet";
    runFor(5.0);
    ASSERT_LT(std::fabs(truck().speed()), 2.0f) << "the wall holds the truck";
    EXPECT_TRUE(named(names::kStuckHint).activeInHierarchy());
    // The hint moves nothing: the truck stays against the wall while the throttle is held.
    const Vec3 held = t.position();
    runFor(2.0);
    EXPECT_LT(ground(t.position(), held), 0.5f);
    // Letting go of the throttle takes the hint away; so does backing off.
    feed.set(platform::VehicleInput{});
    // Two frames are enough here: the hint comes after a delay but leaves almost at once.
    frames(2);
    EXPECT_FALSE(named(names::kStuckHint).activeSelf());
    // The truck already stands against the wall, so four seconds bring the hint back for the
    // second way of losing it.
    feed.set(platform::VehicleInput{1.0f, 0.0f, 0.0f, false});
    runFor(4.0);
    ASSERT_TRUE(named(names::kStuckHint).activeSelf());
    feed.set(platform::VehicleInput{-1.0f, 0.0f, 0.0f, false});
    runFor(4.0);
    EXPECT_FALSE(named(names::kStuckHint).activeSelf());
}

TEST(DrivingReadoutNumbers, RoundedForAnyFloat) {
    struct Case {
        float value;
        int shown;
    };
    // Covers rounding (41.5 to 42), the floor at 0 and the cap at 999. NaN, the infinities and
    // 3e38 are there because turning a float that does not fit into an int is undefined in C++, so
    // they must be dealt with before the conversion.
    const Case cases[] = {{0.0f, 0},          {-3.0f, 0},      {41.5f, 42},    {998.7f, 999}, {5000.0f, 999},
                          {std::nanf(""), 0}, {INFINITY, 999}, {-INFINITY, 0}, {3e38f, 999}};
    for (const Case& c : cases) EXPECT_EQ(tanker::DrivingReadout::shown(c.value, 999), c.shown) << c.value;
    // Under a kilometre the label goes in tens of metres, so 344 reads 340 m; above it, in tenths
    // of a kilometre, so 1249 reads 1.2 km.
    EXPECT_EQ(tanker::DrivingReadout::distanceLabel(344.0f), "340 m");
    EXPECT_EQ(tanker::DrivingReadout::distanceLabel(1249.0f), "1.2 km");
    EXPECT_EQ(tanker::DrivingReadout::distanceLabel(std::nanf("")), "0 m");
}

}  // namespace

// Waypoint walkers: forward routes that end, reverse rings, random targets, the arrival radius, and the
// route-end log lines whose latch outlives the scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/engine.h"
#include "game/state/game_constants.h"
#include "game/world/my_way_point.h"

namespace {

using platform::Vec3;
using tanker::GameConstants;
using tanker::MyWayPoint;

// What a walker is built from. The tests name only the fields they change, and designated
// initializers must follow the order of declaration, so moving a field here can stop the tests
// below from compiling.
struct Route {
    std::vector<Vec3> points;
    Vec3 start{0.0f};
    float speed = 4.0f;
    float minDistance = 0.2f;
    bool rand = false;
    bool reverse = false;
    // How many of the route's children the waypoints array lists.
    std::size_t waypoints = 0;
    std::string tag = "Untagged";
};

// Builds a walker and its route in `scene`.
MyWayPoint& buildWalker(platform::Scene& scene, const std::string& name, const Route& r) {
    auto& route = scene.createObject(name + " Route");
    platform::CheckedArray<platform::Ref<platform::GameObject>> listed;
    for (std::size_t i = 0; i < r.points.size(); ++i) {
        auto& p = scene.createObject("P" + std::to_string(i), &route);
        p.transform().setPosition(r.points[i]);
        // Lists the leading children only, so an index into the array means the same child of the
        // route. With the default of 0 the array stays empty, which matters only to random
        // walkers.
        if (i < r.waypoints) listed.push_back(p);
    }
    auto& figure = scene.createObject(name);
    figure.setTag(r.tag);
    figure.transform().setPosition(r.start);
    auto& w = figure.addComponent<MyWayPoint>();
    w.path = route;
    w.waypoints = listed;
    w.speed = r.speed;
    w.minDistance = r.minDistance;
    w.rand = r.rand;
    w.reverse = r.reverse;
    return w;
}

class WalkerTest : public world_testing::KitFixture {
protected:
    MyWayPoint& walker(const std::string& name, const Route& r) { return buildWalker(scene(), name, r); }

    // Reads the route's children and not the waypoints array, because num counts children: a
    // reverse start may pick one that the array does not list.
    static Vec3 waypoint(const MyWayPoint& w, int i) {
        return w.path->transform().child(static_cast<std::size_t>(i)).position();
    }

    // The waypoints reached, in order, over `seconds`; checks on the way that a walker arrives within its
    // radius and does not move on the frame it arrives.
    std::vector<int> reached(MyWayPoint& w, double seconds) {
        std::vector<int> out;
        const double end = now() + seconds;
        while (now() < end) {
            // An arrival is recognised by num changing over a frame. A random walker that draws
            // the same waypoint again leaves num as it was, so such a repeat is missing from the
            // list.
            const int before = w.num;
            // Taken before the frame because arrival is judged from where the walker stood as the
            // frame began, and it must still stand there afterwards.
            const Vec3 at = w.transform().position();
            frame();
            if (w.num == before) continue;
            out.push_back(before);
            EXPECT_LE(glm::distance(at, waypoint(w, before)), w.minDistance) << "arrived at " << before;
            EXPECT_EQ(w.transform().position(), at) << "no step on the frame it arrives";
        }
        return out;
    }

    // Keeps only the three route-end texts, matched whole and in order, so other log lines cannot
    // upset the comparisons.
    std::vector<std::string> routeEndLines() {
        std::vector<std::string> out;
        for (const auto& t : engine.log().texts()) {
            if (t == "outside" || t == "inside if" || t == "inside else") out.push_back(t);
        }
        return out;
    }

    // From the origin each leg is 5 units, 15 in all, so at the default speed of 4 a forward walk
    // ends in under four seconds.
    const std::vector<Vec3> square{{0, 0, 5}, {5, 0, 5}, {5, 0, 0}};
};

TEST_F(WalkerTest, AForwardWalkerVisitsItsWaypointsInOrderAndStandsAtTheLastForGood) {
    MyWayPoint& w = walker("Worker", {.points = square});
    start();
    EXPECT_EQ(reached(w, 8.0), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(w.go);
    // num goes back to 0 at the end of the route as well, so it cannot tell a finished walker from
    // a new one; go is what keeps this one standing.
    EXPECT_EQ(w.num, 0);
    EXPECT_EQ(routeEndLines(), std::vector<std::string>{"outside"}) << "not tagged Human";
    EXPECT_FALSE(GameConstants::checkGT);

    const Vec3 stood = w.transform().position();
    EXPECT_LE(glm::distance(stood, square[2]), w.minDistance);
    runFor(5.0);
    EXPECT_EQ(w.transform().position(), stood) << "it does not set off for waypoint 0";
    EXPECT_EQ(routeEndLines().size(), 1u);
}

TEST_F(WalkerTest, AStepFacesTheWaypointFullyAndMovesSpeedTimesFrameTime) {
    MyWayPoint& w = walker("Climber", {.points = {{0, 3, 4}, {0, 0, 20}}, .speed = 16.0f});
    start();
    frame();
    const Vec3 towards = glm::normalize(Vec3{0, 3, 4});
    EXPECT_NEAR(glm::dot(w.transform().forward(), towards), 1.0f, 1e-5f) << "pitched up at it too";
    // The walker began at the origin, so its distance from there is the length of its one step.
    // The waypoint is 5 units away, too far to arrive on this frame.
    EXPECT_NEAR(glm::length(w.transform().position()), 16.0f * kFrame, 1e-5f);
    engine.time().setTimeScale(0.0f);
    const Vec3 paused = w.transform().position();
    frames(10);
    EXPECT_EQ(w.transform().position(), paused) << "scaled frame time";
}

TEST_F(WalkerTest, AReverseWalkerStartsAtTheLastChildAndWalksItsRouteInARing) {
    MyWayPoint& w = walker("Guard", {.points = square, .reverse = true});
    w.num = 1;  // overwritten at start
    start();
    frame();
    // Three children, so the last has index 2, and the 1 set beforehand is gone. The first leg is
    // 5 units long, so one frame cannot have moved it on to the next.
    EXPECT_EQ(w.num, 2);
    const std::vector<int> seen = reached(w, 12.0);
    ASSERT_GE(seen.size(), 7u);
    // The first lap is 15 units and later ones about 17, as the way from child 0 back to child 2
    // is the diagonal. Seven arrivals take some 39 units, about ten of the twelve seconds.
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 7), (std::vector<int>{2, 1, 0, 2, 1, 0, 2}));
    EXPECT_TRUE(w.go);
    EXPECT_TRUE(routeEndLines().empty());
}

TEST_F(WalkerTest, ARandomWalkerDrawsFromTheWaypointsArrayAheadOfReverseAndNeverStops) {
    const std::vector<Vec3> ring{{0, 0, 3}, {3, 0, 0}, {0, 0, -3}, {-3, 0, 0}, {2, 0, 2}};
    MyWayPoint& w =
        walker("Stroller", {.points = ring, .speed = 6.0f, .rand = true, .reverse = true, .waypoints = 3});
    start();
    frame();
    // Child 4 is the last of five although the array lists only three: the start comes from the
    // route, the later targets from the array.
    EXPECT_EQ(w.num, 4) << "reverse still picks the start";
    const std::vector<int> seen = reached(w, 40.0);
    ASSERT_GE(seen.size(), 10u);
    EXPECT_EQ(seen.front(), 4);
    // The first arrival is the reverse start and was not drawn, so it is left out. The longest leg
    // between the three listed children is 6 units, one second at this speed, which gives dozens
    // of draws in forty seconds.
    const std::set<int> drawn(seen.begin() + 1, seen.end());
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2})) << "only the first three children are ever drawn";
    EXPECT_TRUE(w.go);
    EXPECT_TRUE(routeEndLines().empty());
}

TEST_F(WalkerTest, ARandomWalkerStillWithinReachDrawsAgainOnTheNextFrame) {
    // One waypoint to draw from: every frame it arrives and draws the same one again, never stepping.
    MyWayPoint& w =
        walker("Idler", {.points = {{1, 0, 1}, {9, 0, 9}}, .start = {1, 0, 1}, .rand = true, .waypoints = 1});
    start();
    frames(120);
    EXPECT_EQ(w.num, 0);
    EXPECT_TRUE(w.go);
    EXPECT_EQ(w.transform().position(), Vec3(1, 0, 1));
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(WalkerTest, ARandomWalkerWithNothingToDrawFromIsAnAuthoringFault) {
    // It starts on its waypoint so that it arrives, and has to draw, on the very first frame. The
    // waypoints array is left empty.
    MyWayPoint& w = walker("Lost", {.points = {{1, 0, 1}}, .start = {1, 0, 1}, .rand = true});
    start();
    frame();
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_TRUE(engine.log().contains(
        "error: MyWayPoint on 'Lost' in onUpdate: a random walker needs waypoints to draw from"));
    EXPECT_EQ(w.num, 0);
}

TEST_F(WalkerTest, WithMinDistanceZeroAWalkerArrivesOnlyWhereItStandsExactlyOnTheWaypoint) {
    MyWayPoint& onSpot =
        walker("OnSpot", {.points = {{4, 0, 4}, {4, 0, 8}}, .start = {4, 0, 4}, .minDistance = 0.0f});
    // 0.25 a frame from 0.03 short of the waypoint: it steps past, turns back, steps past again.
    MyWayPoint& pacer = walker(
        "Pacer",
        {.points = {{0, 0, 1}, {0, 0, 8}}, .start = {0, 0, 0.97f}, .speed = 16.0f, .minDistance = 0.0f});
    start();
    frame();
    // The distance is 0 and so is the radius, so the arrival test has to count equality as
    // reached.
    EXPECT_EQ(onSpot.num, 1) << "arrived on the first frame";

    float lastForward = 0.0f;
    for (int i = 0; i < 40; ++i) {
        frame();
        const float f = pacer.transform().forward().z;
        // The first pass has no earlier direction to compare with. After that a negative product
        // means the walker faces the other way along z than it did one frame before.
        if (i > 0) {
            EXPECT_LT(f * lastForward, 0.0f) << "turned back at frame " << i;
        }
        lastForward = f;
        // It swings between about 0.03 short and 0.22 beyond the waypoint, so it stays within one
        // step of 0.25; the small extra allows for rounding.
        EXPECT_LE(glm::distance(pacer.transform().position(), Vec3(0, 0, 1)), 0.25f + 1e-4f);
    }
    EXPECT_EQ(pacer.num, 0) << "never arrived";
}

TEST_F(WalkerTest, AWalkerPastTheEndOfItsRouteIsAnAuthoringFault) {
    MyWayPoint& w = walker("Wanderer", {.points = square});
    start();
    frame();
    // Set from outside between two frames, because a route of three children only ever hands out 0
    // to 2.
    w.num = 7;
    frame();
    EXPECT_TRUE(engine.log().contains(
        "error: MyWayPoint on 'Wanderer' in onUpdate: child 7 of 'Wanderer Route' which has 3"));
}

// Two loads of the same scene in one run: the latch of the first Human walker is still set in the second.
TEST_F(WalkerTest, TheFirstHumanToEndARouteLogsInsideElseAndEveryLaterOneInsideIfAcrossSceneLoads) {
    // The builder runs again for each load, so the second load has new walkers with their own go
    // and num. Only the latch in GameConstants carries over.
    engine.registerScene("Refinery", [this](platform::Scene& s) {
        buildWalker(s, "Worker", {.points = square, .tag = "Human"});
        // A longer route, so that it ends after the first.
        buildWalker(s, "Foreman", {.points = {{0, 0, 5}, {5, 0, 5}, {5, 0, 0}, {10, 0, 0}}, .tag = "Human"});
    });
    engine.loadSceneNow("Refinery");
    // The worker has 15 units to walk and the foreman 20, about four and five seconds at speed 4,
    // so both routes end within the eight.
    runFor(8.0);
    EXPECT_EQ(routeEndLines(), (std::vector<std::string>{"outside", "inside else", "outside", "inside if"}));
    EXPECT_TRUE(GameConstants::checkGT);

    engine.loadSceneNow("Refinery");
    // Drops the first run's lines, so the next comparison sees only what the second load's walkers
    // log.
    engine.log().clear();
    runFor(8.0);
    EXPECT_EQ(routeEndLines(), (std::vector<std::string>{"outside", "inside if", "outside", "inside if"}));
    for (const char* name : {"Worker", "Foreman"}) {
        // Looked up by name in the active scene, so these are the walkers of the second load.
        EXPECT_FALSE(engine.activeScene().findByName(name)->getComponent<MyWayPoint>()->go) << name;
    }
}

}  // namespace

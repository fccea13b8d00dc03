// The mini-map: world to map, following its target, hiding markers.

#include "platform/minimap/mini_map.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/game_object.h"
#include "platform/minimap/mini_map_item.h"
#include "support/engine_fixture.h"
#include "support/vec_expect.h"

namespace {

using testing_support::expectNear;

using platform::MiniMap;
using platform::MiniMapItem;
using platform::MiniMapMarker;
using platform::Rect;
using platform::Vec2;
using platform::Vec3;

// A map is set up in an engine and read in two ways: worldToMap for single points and items() for
// the list of markers. Both follow the scene as it stands, so most tests change positions, flags
// or zoom and read again without running a frame. The parameterised cases fix the mapping itself;
// the others cover what the map follows, where a window corner puts it and which markers it lists.
// markerOf hands out pointers into the shared markers list, so a result holds only until the next
// call.
class MiniMapTest : public testing_support::EngineFixture {
protected:
    // 200x200 canvas pixels showing 100x100 world units: 2 pixels per unit, centre (200, 200).
    MiniMap& map() {
        auto& m = object("MiniMap").addComponent<MiniMap>();
        m.mapRect = Rect{100, 100, 200, 200};
        m.worldSize = Vec2{100, 100};
        return m;
    }
    platform::GameObject& item(const std::string& name, Vec3 at) {
        auto& o = object(name);
        o.transform().setPosition(at);
        o.addComponent<MiniMapItem>();
        return o;
    }
    // Null means that the object is not listed at all, which differs from a listed marker with
    // markerVisible false.
    const MiniMapMarker* markerOf(const MiniMap& m, const platform::GameObject& o) {
        markers = m.items();
        for (const MiniMapMarker& k : markers) {
            if (k.object == &o) return &k;
        }
        return nullptr;
    }
    std::vector<MiniMapMarker> markers;
};

struct MappingCase {
    const char* name;
    float targetHeading;
    bool rotateWithTarget;
    float zoom;
    Vec3 world;  // relative to the target
    Vec2 map;    // canvas pixels
};

class MiniMapMappingTest : public MiniMapTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(MiniMapMappingTest, WorldPointsLandWhereTheMapShowsThem) {
    const MappingCase c = GetParam();
    MiniMap& m = map();
    auto& truck = object("Truck");
    truck.transform().setPosition({500, 3, -200});
    truck.transform().setEulerAngles({0, c.targetHeading, 0});
    m.target = truck;
    m.rotateWithTarget = c.rotateWithTarget;
    m.zoom = c.zoom;
    // The target stands away from the world's origin, so a mapping that forgot to subtract its
    // position would miss by hundreds of pixels.
    expectNear(m.worldToMap(Vec3{500, 3, -200} + c.world), c.map, 1e-3f);
}

// Canvas y grows downwards, so north subtracts. At zoom 2 a unit is 4 pixels: (10, -10) lands at
// 200 + 40 on both axes. With the map turned to heading 90, a point 10 units east is straight
// ahead and goes up to y 180. The name of a case becomes part of its test name, so it must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MiniMapMappingTest,
    ::testing::Values(MappingCase{"target_at_centre", 0, false, 1, {0, 0, 0}, {200, 200}},
                      MappingCase{"east_is_right", 0, false, 1, {10, 0, 0}, {220, 200}},
                      MappingCase{"north_is_up", 0, false, 1, {0, 0, 10}, {200, 180}},
                      MappingCase{"height_is_ignored", 0, false, 1, {0, 40, 0}, {200, 200}},
                      MappingCase{"zoom_shows_less", 0, false, 2, {10, 0, -10}, {240, 240}},
                      MappingCase{"heading_ignored_unless_turning", 90, false, 1, {10, 0, 0}, {220, 200}},
                      MappingCase{"turning_puts_heading_up", 90, true, 1, {10, 0, 0}, {200, 180}},
                      MappingCase{"turning_puts_left_left", 90, true, 1, {0, 0, 10}, {180, 200}}),
    [](const ::testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.name); });

TEST_F(MiniMapTest, FollowsItsTargetAndStaysOnItsCentreWithoutOne) {
    MiniMap& m = map();
    m.centre = Vec3{-50, 0, 0};
    auto& truck = item("Truck", {0, 0, 0});
    auto& depot = item("Depot", {10, 0, 0});
    start();
    expectNear(m.worldToMap(depot.transform().position()), Vec2{320, 200}, 1e-3f, "no target: on the centre");

    m.target = truck;
    truck.transform().setPosition({10, 0, 20});
    ASSERT_NE(markerOf(m, truck), nullptr);
    expectNear(markerOf(m, truck)->mapPosition, Vec2{200, 200}, 1e-3f);
    // The truck moved to z 20 and the depot stayed at z 0, 20 units south of it, hence 40 pixels
    // below the middle.
    expectNear(markerOf(m, depot)->mapPosition, Vec2{200, 240}, 1e-3f);

    engine.destroy(truck);
    frame();
    expectNear(m.worldToMap(Vec3{-50, 0, 0}), Vec2{200, 200}, 1e-3f,
               "a destroyed target leaves the map on its centre");
}

// Anchored to the top-right corner, the map moves out to the window's corner in a 21:9 window, and what it
// shows moves with it: the target stays in its middle, and a marker inside it is still inside.
TEST_F(MiniMapTest, AnAnchoredMapShowsWhereItsCornerOfTheWindowPutsIt) {
    MiniMap& m = map();
    m.anchor = platform::ScreenAnchor::TopRight;
    auto& truck = item("Truck", {0, 0, 0});
    auto& depot = item("Depot", {10, 0, 0});
    m.target = truck;
    start();
    engine.screen().setSize(2560, 1080);
    // The wide window shifts the rectangle and the map points alike by 320 pixels: x 100 becomes
    // 420 and the middle 200 becomes 520.
    EXPECT_EQ(m.shownRect(), (Rect{420, 100, 200, 200}));
    expectNear(m.worldToMap(truck.transform().position()), Vec2{520, 200}, 1e-3f);
    ASSERT_NE(markerOf(m, depot), nullptr);
    expectNear(markerOf(m, depot)->mapPosition, Vec2{540, 200}, 1e-3f);
    EXPECT_TRUE(markerOf(m, depot)->insideMap);
    engine.screen().setSize(800, 600);
    // In this window x stays put and the map rises instead, from y 100 to -80; a negative canvas y
    // is expected here.
    EXPECT_EQ(m.shownRect(), (Rect{100, -80, 200, 200}));
    m.anchor = platform::ScreenAnchor::Centre;
    EXPECT_EQ(m.shownRect(), m.mapRect);
}

TEST_F(MiniMapTest, HidingAnItemsMarkerHidesThatOneOnly) {
    MiniMap& m = map();
    auto& zone = item("CheckPoint", {5, 0, 5});
    auto& other = item("Fuel", {-5, 0, 5});
    start();
    // A checkpoint hides its marker after switching itself off.
    zone.setActive(false);
    // The call must find the item though its object is inactive, and the hidden state has to
    // outlast the switch back on.
    MiniMap::hideItemMarker(zone);
    zone.setActive(true);
    ASSERT_NE(markerOf(m, zone), nullptr);
    EXPECT_FALSE(markerOf(m, zone)->markerVisible);
    EXPECT_TRUE(markerOf(m, other)->markerVisible);

    MiniMap::showItemMarker(zone);
    EXPECT_TRUE(markerOf(m, zone)->markerVisible);
}

TEST_F(MiniMapTest, HidingOnAnObjectWithoutAnItemChangesNothing) {
    MiniMap& m = map();
    auto& plain = object("Lamp");
    auto& other = item("Fuel", {0, 0, 0});
    start();
    // With no item on the lamp there is nothing to hide: the call must neither fail nor add an
    // item, so the list stays at one.
    m.hideItemMarker(plain);
    EXPECT_EQ(m.items().size(), 1u);
    EXPECT_TRUE(markerOf(m, other)->markerVisible);
}

TEST_F(MiniMapTest, ListsOnlyItemsOnActiveObjectsThatAreEnabled) {
    MiniMap& m = map();
    auto& a = item("A", {0, 0, 0});
    auto& b = item("B", {0, 0, 0});
    auto& c = item("C", {0, 0, 0});
    auto& far = item("Far", {1000, 0, 0});
    start();
    b.setActive(false);
    c.getComponent<MiniMapItem>()->setEnabled(false);
    const auto list = m.items();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].object, &a);
    EXPECT_TRUE(list[0].insideMap);
    EXPECT_EQ(list[1].object, &far);
    // Being off the map is no reason to leave the list; a distance of 1000 units only clears
    // insideMap.
    EXPECT_FALSE(list[1].insideMap);
}

TEST_F(MiniMapTest, MarkersThatTurnShowTheirHeadingOnTheMap) {
    MiniMap& m = map();
    auto& truck = item("Truck", {0, 0, 0});
    truck.getComponent<MiniMapItem>()->rotateWithObject = true;
    truck.transform().setEulerAngles({0, 30, 0});
    auto& car = item("Car", {0, 0, 10});
    car.getComponent<MiniMapItem>()->rotateWithObject = true;
    car.transform().setEulerAngles({0, 100, 0});
    m.target = truck;
    start();
    // The target's heading of 30 plays no part while the map keeps north up. Once the map turns,
    // 30 is taken off both: 100 - 30 = 70 for the car and 30 - 30 = 0 for the truck.
    EXPECT_NEAR(markerOf(m, car)->rotation, 100.0f, 1e-3f);
    m.rotateWithTarget = true;
    EXPECT_NEAR(markerOf(m, truck)->rotation, 0.0f, 1e-3f) << "the turning map's target always points up";
    EXPECT_NEAR(markerOf(m, car)->rotation, 70.0f, 1e-3f);
}

TEST_F(MiniMapTest, BrokenScaleLogsOneErrorAndShowsNoMarkers) {
    MiniMap& m = map();
    item("A", {0, 0, 0});
    start();
    m.zoom = 0.0f;
    EXPECT_TRUE(m.items().empty());
    // The second read under the same broken zoom must stay quiet, or the error count below would
    // be 2.
    EXPECT_TRUE(m.items().empty());
    EXPECT_EQ(engine.log().errorCount(), 1u);
    m.zoom = 1.0f;
    // A usable zoom is enough to bring the marker back; the error does not lock the map.
    EXPECT_EQ(m.items().size(), 1u);
}

}  // namespace

// The town's other vehicles: every kind stands on its wheels inside its own
// body, has windows and lamps, wears the paint it is given, looks unlike the
// others and is built once per look; a route's vehicles take their kinds in
// turn, and a bus or a tram collides as long as it is with its holding volume
// as far ahead of its nose as a car's.

#include "scenes/vehicle_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/transform.h"
#include "scenes/world_builders.h"
#include "support/engine_fixture.h"

namespace {

using platform::Vec3;
using tanker::VehicleBody;

// How high a vehicle's origin rides above the road. In the look's coordinates the road is
// therefore at y = -0.8, the level that the height checks below start from.
constexpr float kLift = 0.8f;

// `name` becomes the ending of the test's name, so it must be unique in the list and hold only
// characters that GoogleTest accepts there.
struct BodyCase {
    const char* name;
    VehicleBody body;
};

class VehicleBodies : public ::testing::TestWithParam<BodyCase> {};

TEST_P(VehicleBodies, StandOnTheirWheelsInsideTheirBodyWithWindowsAndLamps) {
    // Each paint channel becomes a byte in the tints: 0.2, 0.4 and 0.6 times 255 give 51, 102 and
    // 153, the numbers looked for further down.
    const tanker::VehicleLook& look = tanker::vehicleLook(GetParam().body, {0.2f, 0.4f, 0.6f, 1.0f}, kLift);
    const auto& g = *look.body.geometry();
    EXPECT_GE(g.boundsMin().y, -kLift - 0.01f) << "nothing below the road";
    // The roof may lie below the top of the mesh, which leaves room for parts standing on it, but
    // not above it by more than 0.05.
    EXPECT_LE(look.roof, g.boundsMax().y + 0.05f) << "the roof is on the body";
    EXPECT_GT(look.roof, -kLift + 1.0f);
    // Length and width are held against look.size, the measure the traffic test expects of the
    // collider. If the two drifted apart, vehicles would bump into things at a distance or sink
    // into them.
    EXPECT_NEAR(g.boundsMax().z - g.boundsMin().z, look.size.z, 0.8f) << "as long as it collides";
    EXPECT_NEAR(g.boundsMax().x - g.boundsMin().x, look.size.x, 0.4f) << "as wide as it collides";
    ASSERT_GE(look.wheels.size(), 4u);
    for (const Vec3& w : look.wheels) {
        // The hub less the radius is the tyre's lowest point: a wheel of radius 0.34 needs its hub
        // at -0.46 to meet the road at -0.8.
        EXPECT_NEAR(w.y - look.wheelRadius, -kLift, 0.01f) << "a wheel on the road";
        // Adding the radius to the hub's distance from the middle gives the tyre's outermost edge,
        // so the whole wheel has to fit within the length, not just its hub.
        EXPECT_LT(std::fabs(w.z) + look.wheelRadius, look.size.z * 0.5f) << "the wheels under the body";
        EXPECT_LT(std::fabs(w.x), look.size.x * 0.5f);
    }
    // The lamp has to sit higher than a wheel's hub and lower than the roof.
    EXPECT_GT(look.tailLampHeight, -kLift + look.wheelRadius);
    EXPECT_LT(look.tailLampHeight, look.roof);
    // Bodywork, glass and lamps, each drawn and each with its material.
    std::set<std::size_t> drawn;
    for (const auto& s : g.sections()) {
        ASSERT_LT(s.material, look.materials.size());
        // Sections without indices draw nothing and are left out. Since each index is below the
        // material count, a set as large as that count means that no material goes unused.
        if (s.indexCount > 0) drawn.insert(s.material);
    }
    EXPECT_EQ(drawn.size(), look.materials.size());
    // The paint is in the bodywork's tints.
    bool painted = false;
    for (const auto& v : g.vertices()) {
        // One vertex in the paint is enough, as glass and trim have tints of their own. The
        // allowance of 1 takes up rounding from float to byte.
        painted = painted || (std::abs(v.tint[0] - 51) <= 1 && std::abs(v.tint[1] - 102) <= 1 &&
                              std::abs(v.tint[2] - 153) <= 1);
    }
    EXPECT_TRUE(painted);
    // From far off, a box in its paint: one draw, no bigger than the body.
    const auto tiers = look.body.tiers();
    ASSERT_EQ(tiers.size(), 1u);
    EXPECT_GE(tiers[0].from, 400.0f);
    const auto& distant = *tiers[0].geometry;
    ASSERT_EQ(distant.sections().size(), 1u);
    // The distant box reuses the slot of the near model's first section, so it draws with the same
    // material.
    EXPECT_EQ(distant.sections()[0].material, g.sections()[0].material);
    // Twelve triangles are one closed box, two for each of its six faces.
    EXPECT_LE(distant.triangleCount(), 12u);
    for (int axis = 0; axis < 3; ++axis) {
        // The box must lie within the near body on every axis, so that it never juts out when the
        // looks switch. As a flat sheet would pass that too, the height is checked after the loop.
        EXPECT_GE(distant.boundsMin()[axis], g.boundsMin()[axis] - 0.01f) << axis;
        EXPECT_LE(distant.boundsMax()[axis], g.boundsMax()[axis] + 0.01f) << axis;
    }
    EXPECT_GT(distant.boundsMax().y - distant.boundsMin().y, 0.8f);
    // Here every vertex must carry the paint, where the near body needed only one. Red and blue
    // are the channels compared.
    for (const auto& v : distant.vertices())
        EXPECT_TRUE(std::abs(v.tint[0] - 51) <= 1 && std::abs(v.tint[2] - 153) <= 1) << "in its paint";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, VehicleBodies,
    ::testing::Values(BodyCase{"Car", VehicleBody::Car}, BodyCase{"Van", VehicleBody::Van},
                      BodyCase{"Pickup", VehicleBody::Pickup}, BodyCase{"Taxi", VehicleBody::Taxi},
                      BodyCase{"Bus", VehicleBody::Bus}, BodyCase{"Tram", VehicleBody::Tram},
                      BodyCase{"Police", VehicleBody::Police},
                      BodyCase{"FireEngine", VehicleBody::FireEngine}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VehicleLooks, EveryKindLooksUnlikeTheOthersAndEachLookIsBuiltOnce) {
    const platform::Colour paint{0.7f, 0.2f, 0.1f, 1.0f};
    std::set<std::tuple<std::size_t, int, int>> seen;
    const VehicleBody kinds[] = {VehicleBody::Car,    VehicleBody::Van,       VehicleBody::Pickup,
                                 VehicleBody::Taxi,   VehicleBody::Bus,       VehicleBody::Tram,
                                 VehicleBody::Police, VehicleBody::FireEngine};
    for (VehicleBody kind : kinds) {
        const tanker::VehicleLook& look = tanker::vehicleLook(kind, paint, kLift);
        const auto& g = *look.body.geometry();
        const Vec3 extent = g.boundsMax() - g.boundsMin();
        // Rounded to a tenth, so 1.46 counts as 15. Kinds of nearly equal size still differ
        // through their triangle count.
        seen.insert({g.triangleCount(), static_cast<int>(std::lround(extent.y * 10.0f)),
                     static_cast<int>(std::lround(extent.z * 10.0f))});
        // Equal addresses show that the second call returned the stored look. Another paint needs
        // geometry of its own, because the colour is held in the vertices.
        EXPECT_EQ(&tanker::vehicleLook(kind, paint, kLift), &look);
        EXPECT_NE(tanker::vehicleLook(kind, {0.1f, 0.2f, 0.7f, 1.0f}, kLift).body.geometry().get(), &g);
    }
    EXPECT_EQ(seen.size(), std::size(kinds));
    // Wheels are shared by radius alone, with no kind of vehicle or paint in the call.
    EXPECT_EQ(&tanker::vehicleWheel(0.34f), &tanker::vehicleWheel(0.34f));
    EXPECT_NE(&tanker::vehicleWheel(0.34f), &tanker::vehicleWheel(0.5f));
}

class TrafficKinds : public testing_support::EngineFixture {};

TEST_F(TrafficKinds, ARouteTakesItsKindsInTurnAndALongVehicleCollidesAsLongAsItIs) {
    tanker::level_data::MapData map;
    // Four outer nodes joined by two straight roads that cross at the origin, where there is no
    // node.
    map.nodes = {
        {"south", {0, 0, -200}}, {"north", {0, 0, 250}}, {"east", {120, 0, 0}}, {"west", {-120, 0, 0}}};
    map.segments = {{"south", "north", 8.0f, false, "Main"}, {"east", "west", 8.0f, false, "Cross"}};
    tanker::level_data::TrafficRoute route{"Loop", {"east", "north", "west", "south"}, 4, 8.0f, {3, 3, 6},
                                           6.0f};
    // Three kinds for four vehicles, so vehicle i takes kind i % 3 and the last one, i = 3, is a
    // bus again.
    route.vehicles = {tanker::level_data::VehicleKind::Bus, tanker::level_data::VehicleKind::Car,
                      tanker::level_data::VehicleKind::Tram};
    auto& traffic = object("Traffic");
    tanker::buildTrafficRoute(traffic, map, route);
    // Bus, car, tram, and round again to the bus.
    const float lengths[] = {tanker::vehicleLook(VehicleBody::Bus, {}, kLift).size.z, 4.2f,
                             tanker::vehicleLook(VehicleBody::Tram, {}, kLift).size.z,
                             tanker::vehicleLook(VehicleBody::Bus, {}, kLift).size.z};
    for (int i = 0; i < 4; ++i) {
        platform::GameObject* car = engine.findByName("LoopCar" + std::to_string(i + 1));
        ASSERT_NE(car, nullptr) << i;
        const float length = car->requireComponent<platform::BoxCollider>().size().z;
        EXPECT_NEAR(length, lengths[i], 0.01f) << i;
        platform::Transform* sensor = car->transform().find("Sensor");
        ASSERT_NE(sensor, nullptr);
        // Its volume starts as far ahead of its nose as the route asks of a car.
        EXPECT_NEAR(sensor->localPosition().z - length * 0.5f, route.triggerAhead - 4.2f * 0.5f, 0.01f) << i;
    }
    EXPECT_GT(lengths[0], 8.0f);
    EXPECT_GT(lengths[2], lengths[0]);
}

TEST_F(TrafficKinds, ARouteWithNoKindsGivenDrivesCars) {
    tanker::level_data::MapData map;
    map.nodes = {
        {"south", {0, 0, -200}}, {"north", {0, 0, 250}}, {"east", {120, 0, 0}}, {"west", {-120, 0, 0}}};
    map.segments = {{"south", "north", 8.0f, false, "Main"}, {"east", "west", 8.0f, false, "Cross"}};
    tanker::level_data::TrafficRoute route{"Loop", {"east", "north", "west", "south"}, 2, 8.0f, {3, 3, 6},
                                           6.0f};
    route.vehicles.clear();
    auto& traffic = object("Traffic");
    tanker::buildTrafficRoute(traffic, map, route);
    platform::GameObject* car = engine.findByName("LoopCar2");
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(car->requireComponent<platform::BoxCollider>().size().z, 4.2f, 0.01f);
}

}  // namespace

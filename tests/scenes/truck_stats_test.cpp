// The garage's lines for a truck, worked out from its handling.

#include "scenes/truck_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "level_data/shipped_world.h"

namespace {

using tanker::truck_stats::Line;
using tanker::truck_stats::linesFor;

// Fills in only the handling the garage lines are tested on and leaves the rest at its defaults.
// Six floats in a row mean that two swapped arguments still compile, so keep to the order of the
// parameters.
tanker::level_data::TruckData truckWith(float speed, float force, float grip, float steer, float mass,
                                        float fuel, int rearAxles) {
    tanker::level_data::TruckData t;
    t.id = "T";
    t.handling.maxSpeed = speed;
    t.handling.maxEngineForce = force;
    t.handling.frictionSlip = grip;
    t.handling.maxSteerAngle = steer;
    t.handling.mass = mass;
    t.handling.fuelConsumptionRate = fuel;
    t.handling.rearAxles = rearAxles;
    return t;
}

TEST(TruckStatsTest, EachLineSaysTheHandlingInItsUnit) {
    const auto lines = linesFor(truckWith(80.0f, 16000.0f, 1.2f, 35.0f, 10000.0f, 0.26f, 1), 62.0f);
    // The order matters as much as the text, since the tests pick lines by index. Units are
    // converted on the way: 16000 reads 16 kN and 10000 reads 10.0 t. The tank's 62 comes from the
    // second argument of linesFor, not from the truck.
    const std::pair<const char*, const char*> expected[] = {
        {"TOP SPEED", "80 km/h"}, {"ENGINE", "16 kN"},      {"GRIP", "1.2"},  {"STEERING", "35\u00b0"},
        {"WEIGHT", "10.0 t"},     {"FUEL USE", "0.26 L/s"}, {"TANK", "62 L"}, {"WHEELS", "4"}};
    // Stops the test on a differing count, before the loop could index past `expected`.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].name, expected[i].first);
        EXPECT_EQ(lines[i].value, expected[i].second) << expected[i].first;
    }
    // Index 6 is the tank, a line without a bar. Index 7 counts wheels: two rear axles make 2 * (1
    // + 2) = 6.
    EXPECT_FALSE(lines[6].bar);
    EXPECT_EQ(linesFor(truckWith(80.0f, 16000.0f, 1.2f, 35.0f, 10000.0f, 0.26f, 2), 62.0f)[7].value, "6");
}

TEST(TruckStatsTest, ABetterTruckFillsMoreOfEachBarAndAThriftierOneMoreOfTheFuelBar) {
    const auto& trucks = tanker::level_data::testing::shippedWorld().trucks;
    const auto first = linesFor(trucks.front(), 62.0f);
    const auto last = linesFor(trucks.back(), 62.0f);
    // Top speed, engine, grip and fuel use. Fuel runs the other way round: the truck that burns
    // less has the larger share. With first above 0, last below 1 and first below last, both
    // shares lie strictly inside the bar. The test relies on the shipped list running from the
    // weakest truck to the best.
    for (std::size_t i : {0u, 1u, 2u, 5u}) {
        EXPECT_LT(first[i].share, last[i].share) << first[i].name;
        EXPECT_GT(first[i].share, 0.0f) << first[i].name;
        EXPECT_LT(last[i].share, 1.0f) << last[i].name;
    }
}

TEST(TruckStatsTest, ValuesThatAreNotFiniteReadADashAndFillNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    // The weight of 3.0e38 is still a finite float, just under the type's limit, yet it must read
    // as a dash too.
    const auto lines = linesFor(truckWith(NAN, inf, -inf, NAN, 3.0e38f, NAN, 1), NAN);
    // Stops before index 7, because the wheel count comes from a whole number of axles and stays
    // valid.
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(lines[i].value, "-") << lines[i].name;
        EXPECT_EQ(lines[i].share, 0.0f) << lines[i].name;
    }
}

}  // namespace

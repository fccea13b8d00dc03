// Reading the truck file: named handling and sound values reach the truck,
// what the file leaves out keeps the defaults, and the shipped file reads as
// four distinct trucks.

#include "level_data/truck_file_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "shipped_world.h"
#include "support/vec_expect.h"

namespace tanker::level_data::testing {
namespace {

namespace fs = std::filesystem;

// Fixture that writes a small truck file to the temporary directory and loads it back through the
// real reader. Only the first truck can be given extra fields, so the second always stands for a
// truck that leaves them out.
class TruckFileReader : public ::testing::Test {
protected:
    // Removing a path that does not exist is no error for std::filesystem, so a test that never
    // calls `read` still tears down without a throw.
    void TearDown() override { fs::remove(file_); }

    // Each argument is the inside of a JSON object without its braces. "handling" is written for
    // the first truck even when empty, while "look" and "sound" are left out entirely when their
    // text is empty.
    std::vector<TruckData> read(const std::string& firstTruckHandling, const std::string& firstTruckLook = {},
                                const std::string& firstTruckSound = {}) {
        // Truncation lets one test call `read` many times: each call replaces the previous file.
        std::ofstream out(file_, std::ios::trunc);
        out << R"({"format": 1, "trucks": [)";
        for (int n = 1; n <= kTruckCount; ++n) {
            // The comma goes before each truck but the first, since JSON allows none after the
            // last element.
            out << (n > 1 ? "," : "") << R"({"id": "T)" << n
                << R"(", "colours": {"cab": "#ff0000", "tank": "#00ff00", "trim": "#0000ff"})";
            if (n == 1) out << R"(, "handling": {)" << firstTruckHandling << "}";
            if (n == 1 && !firstTruckLook.empty()) out << R"(, "look": {)" << firstTruckLook << "}";
            if (n == 1 && !firstTruckSound.empty()) out << R"(, "sound": {)" << firstTruckSound << "}";
            out << "}";
        }
        out << "]}";
        // The stream must be closed before loading. Its destructor runs only after the return
        // expression is evaluated, so the reader could otherwise find buffered text missing from
        // the file.
        out.close();
        return loadTruckFile(file_);
    }

    // The process id keeps test processes that run side by side from writing over each other's
    // file.
    fs::path file_ = fs::temp_directory_path() / ("tanker-trucks-" + std::to_string(::getpid()) + ".json");
};

TEST_F(TruckFileReader, NamedHandlingValuesAreTakenAndTheRestKeepTheVehiclesDefaults) {
    const auto trucks = read(R"("mass": 9000, "maxSteerAngle": 30, "rearAxles": 2, "wheelRadius": 0.6)");
    ASSERT_EQ(trucks.size(), 4u);
    const platform::VehicleSettings& h = trucks[0].handling;
    EXPECT_FLOAT_EQ(h.mass, 9000.0f);
    EXPECT_FLOAT_EQ(h.maxSteerAngle, 30.0f);
    EXPECT_EQ(h.rearAxles, 2);
    EXPECT_FLOAT_EQ(h.wheelRadius, 0.6f);
    // Comparing with a default-constructed object rather than literals keeps the test valid when
    // the defaults are retuned.
    const platform::VehicleSettings defaults;
    EXPECT_FLOAT_EQ(h.maxEngineForce, defaults.maxEngineForce);
    EXPECT_FLOAT_EQ(h.steerSpeed, defaults.steerSpeed);
    // The second truck has no "handling" object at all, so a missing object is covered as well as
    // a partly filled one.
    EXPECT_FLOAT_EQ(trucks[1].handling.mass, defaults.mass);
    testing_support::expectNear(trucks[0].cab, {1, 0, 0});
    testing_support::expectNear(trucks[0].trim, {0, 0, 1});
}

TEST_F(TruckFileReader, LookFieldsAreTakenAndAMissingLookKeepsTheDefaults) {
    const auto trucks =
        read("", R"("cab": "bonneted", "roof": "high", "tank": "compartments", "tankRadius": 0.9, "ribs": 6,
               "hatches": 4, "stacks": 1, "lightBar": true, "accent": "#ffff00", "rims": "#102030")");
    const TruckLook& look = trucks[0].look;
    EXPECT_EQ(look.cab, CabStyle::Bonneted);
    EXPECT_TRUE(look.highRoof);
    EXPECT_EQ(look.tank, TankStyle::Compartments);
    EXPECT_FLOAT_EQ(look.tankRadius, 0.9f);
    EXPECT_EQ(look.ribs, 6);
    EXPECT_EQ(look.hatches, 4);
    EXPECT_EQ(look.stacks, 1);
    EXPECT_TRUE(look.lightBar);
    testing_support::expectNear(look.accent, {1, 1, 0});
    // Each pair of hex digits becomes a fraction of 255: 10, 20 and 30 in hex are 16, 32 and 48.
    testing_support::expectNear(look.rims, {16.0f / 255, 32.0f / 255, 48.0f / 255});
    const TruckLook defaults;
    const TruckLook& plain = trucks[1].look;
    EXPECT_EQ(plain.cab, defaults.cab);
    EXPECT_EQ(plain.highRoof, defaults.highRoof);
    EXPECT_EQ(plain.tank, defaults.tank);
    EXPECT_FLOAT_EQ(plain.tankRadius, defaults.tankRadius);
    EXPECT_EQ(plain.ribs, defaults.ribs);
    EXPECT_EQ(plain.stacks, defaults.stacks);
}

TEST_F(TruckFileReader, EveryHandlingFieldCanBeSetByItsName) {
    // Each field at the middle of its range, which is no field's default; rearAxles at 2.
    for (const HandlingField& field : truckHandlingFields()) {
        // The trace adds the field's name to a failure, which the loop would otherwise leave
        // unclear.
        SCOPED_TRACE(field.name);
        const std::string value =
            field.name == "rearAxles" ? std::string("2") : std::to_string(0.5 * (field.min + field.max));
        const auto trucks = read("\"" + field.name + "\": " + value);
        // The whole settings are compared with those of the untouched second truck, so a field
        // that is accepted by name but stored nowhere fails here.
        EXPECT_FALSE(trucks[0].handling == trucks[1].handling) << "setting it changed nothing";
    }
}

TEST_F(TruckFileReader, ATrucksSoundIsReadByNameAndTheRestKeepTheDefaults) {
    const auto trucks =
        read("", "", R"("firingHz": 40, "whine": 0.25, "gearTopSpeeds": [10, 20, 40], "hornPitch": 0.9)");
    const TruckSound& s = trucks[0].sound;
    EXPECT_FLOAT_EQ(s.firingHz, 40.0f);
    EXPECT_FLOAT_EQ(s.whine, 0.25f);
    // Exact comparison works because 10, 20 and 40 have exact float representations.
    EXPECT_EQ(s.gearTopSpeeds, (std::vector<float>{10.0f, 20.0f, 40.0f}));
    EXPECT_FLOAT_EQ(s.hornPitch, 0.9f);
    const TruckSound defaults;
    EXPECT_FLOAT_EQ(s.roughness, defaults.roughness);
    EXPECT_EQ(trucks[1].sound.gearTopSpeeds, defaults.gearTopSpeeds)
        << "a truck without a sound has the default one";
}

TEST(ShippedTrucks, FourTrucksWithTheirOwnNamesColoursAndHandling) {
    const std::vector<TruckData>& trucks = shippedWorld().trucks;
    ASSERT_EQ(trucks.size(), static_cast<std::size_t>(kTruckCount));
    std::set<std::string> ids;
    // Colours are unpacked into tuples, whose built-in ordering std::set needs.
    std::set<std::tuple<float, float, float>> cabs;
    for (const TruckData& t : trucks) {
        ids.insert(t.id);
        cabs.insert({t.cab.x, t.cab.y, t.cab.z});
        EXPECT_EQ(t.handling.problem(), "") << t.id;
    }
    EXPECT_EQ(ids, (std::set<std::string>{"Truck1", "Truck2", "Truck3", "Truck4"}));
    // A set drops duplicates, so it is as large as the truck list only when no two colours are
    // equal. The engine notes below are checked the same way.
    EXPECT_EQ(cabs.size(), trucks.size()) << "two trucks share a cab colour";
    // Each truck has its own engine note, and its top gear reaches its top speed.
    std::set<float> notes;
    for (const TruckData& t : trucks) {
        notes.insert(t.sound.firingHz);
        // The last entry of the list counts as the top gear, so the list must not be empty.
        EXPECT_GE(t.sound.gearTopSpeeds.back(), t.handling.maxSpeed) << t.id;
    }
    EXPECT_EQ(notes.size(), trucks.size()) << "two trucks share an engine note";
    // Dearer trucks are faster: the shop's order is one of price.
    for (std::size_t i = 1; i < trucks.size(); ++i)
        EXPECT_GT(trucks[i].handling.maxSpeed, trucks[i - 1].handling.maxSpeed) << trucks[i].id;
}

}  // namespace
}  // namespace tanker::level_data::testing

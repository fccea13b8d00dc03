// The revs an engine's note follows: pitch against revs, revs against road
// speed through the gears (steady at each speed, so the box has settled), the
// saw-tooth of a pull-away with its shifts, the throttle's load, and settings
// that cannot work.

#include "platform/vehicle/engine_note.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using platform::EngineNote;
using platform::EngineNoteSettings;

constexpr float kFrame = 1.0f / 60.0f;

// Holds a speed and throttle for a few seconds, so the gear and the revs settle.
EngineNote settledAt(float kmh, float throttle, bool reversing = false) {
    EngineNote note;
    // Come up to speed the way a truck does, so the box has shifted on the way.
    for (int i = 0; i <= 600; ++i)
        note.update(kmh * static_cast<float>(i) / 600.0f, throttle, reversing, true, kFrame);
    for (int i = 0; i < 300; ++i) note.update(kmh, throttle, reversing, true, kFrame);
    return note;
}

TEST(EngineNoteTest, PitchIsTheRevsOverTheReferenceRevs) {
    const EngineNoteSettings s;  // idle 650, max 2300, reference 1000
    const struct {
        float rpm;
        float pitch;
    } table[] = {{650.0f, 0.65f}, {1000.0f, 1.0f}, {1500.0f, 1.5f}, {2300.0f, 2.3f}};
    for (const auto& row : table) EXPECT_FLOAT_EQ(EngineNote::pitchAt(s, row.rpm), row.pitch) << row.rpm;
}

TEST(EngineNoteTest, RoadSpeedGivesGearRevsAndPitchThroughTheBox) {
    // Full throttle, held at each speed. Gear tops 12, 20, 30, 43, 58, 76, 100 km/h at 2300 rpm; the box
    // shifts up at 85 % of the range (2052.5 rpm), so each gear is left at 0.892 of its top speed.
    const struct {
        float kmh;
        int gear;
        float rpm;
    } table[] = {
        {0.0f, 1, 1145.0f},   // standing, the clutch slipping lifts the idle by the throttle's share
        {5.0f, 1, 1145.0f},   // 958 rpm from the wheels, the slipping clutch holds it higher
        {11.0f, 2, 1265.0f},  // past 2052 rpm in first (10.7 km/h) it is in second
        {25.0f, 3, 1917.0f}, {38.0f, 4, 2033.0f},  // fourth is left at 38.4 km/h
        {40.0f, 5, 1586.0f}, {50.0f, 5, 1983.0f}, {60.0f, 6, 1816.0f},
        {70.0f, 7, 1610.0f}, {90.0f, 7, 2070.0f},  // the top gear has nowhere further to go
    };
    for (const auto& row : table) {
        const EngineNote note = settledAt(row.kmh, 1.0f);
        EXPECT_EQ(note.gear(), row.gear) << row.kmh << " km/h";
        EXPECT_NEAR(note.rpm(), row.rpm, 10.0f) << row.kmh << " km/h";
        EXPECT_NEAR(note.pitch(), row.rpm / 1000.0f, 0.01f) << row.kmh << " km/h";
    }
    const EngineNote backing = settledAt(-10.0f, 1.0f, true);
    EXPECT_EQ(backing.gear(), -1);
    EXPECT_NEAR(backing.rpm(), 2300.0f * 10.0f / 20.0f, 10.0f) << "reverse tops out at 20 km/h";
}

TEST(EngineNoteTest, PullingAwayTheRevsClimbInASawToothAndEachShiftDropsTheLoad) {
    EngineNote note;
    const float idle = note.rpm();
    EXPECT_FLOAT_EQ(idle, 650.0f);
    std::vector<int> shifts;
    float before = note.rpm();
    int drops = 0;
    bool loadFellInAShift = false;
    // Steady acceleration from 0 to 80 km/h over 20 s.
    for (int i = 0; i < 1200; ++i) {
        const int gear = note.gear();
        const float kmh = 80.0f * static_cast<float>(i) / 1200.0f;
        note.update(kmh, 1.0f, false, true, kFrame);
        if (note.gear() != gear) shifts.push_back(note.gear());
        if (note.shifting() && note.load() < 0.5f) loadFellInAShift = true;
        if (note.rpm() < before - 5.0f) ++drops;
        before = note.rpm();
        EXPECT_LE(note.rpm(), 2300.0f);
        EXPECT_GE(note.rpm(), 649.0f);
    }
    EXPECT_EQ(shifts, (std::vector<int>{2, 3, 4, 5, 6, 7})) << "one gear at a time, upwards";
    EXPECT_GE(drops, 5) << "the revs fall back at each shift";
    EXPECT_TRUE(loadFellInAShift) << "the clutch is out while it shifts";
    EXPECT_GT(note.load(), 0.95f);

    // Slowing down with the throttle off, the box comes back down and the load goes.
    for (int i = 0; i < 1200; ++i)
        note.update(80.0f * (1.0f - static_cast<float>(i) / 1200.0f), 0.0f, false, true, kFrame);
    for (int i = 0; i < 120; ++i) note.update(0.0f, 0.0f, false, true, kFrame);
    EXPECT_EQ(note.gear(), 1);
    EXPECT_NEAR(note.rpm(), idle, 5.0f);
    EXPECT_LT(note.load(), 0.01f);
}

TEST(EngineNoteTest, LightThrottleShiftsEarlierAndADeadEngineRunsDown) {
    const EngineNote light = settledAt(25.0f, 0.3f);
    const EngineNote full = settledAt(25.0f, 1.0f);
    EXPECT_GT(light.gear(), full.gear()) << "at light throttle the box has shifted up sooner";
    EXPECT_LT(light.rpm(), full.rpm());
    EXPECT_NEAR(light.load(), 0.3f, 0.01f);

    EngineNote dead = settledAt(0.0f, 0.0f);
    for (int i = 0; i < 180; ++i) dead.update(0.0f, 1.0f, false, false, kFrame);
    EXPECT_LT(dead.rpm(), 1.0f) << "no fuel: the engine stops";
}

TEST(EngineNoteTest, SettingsThatCannotWorkAreNamedAndTheDefaultsStandIn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        void (*spoil)(EngineNoteSettings&);
    };
    const Case cases[] = {
        {"idle above max", [](EngineNoteSettings& s) { s.idleRpm = 3000.0f; }},
        {"no gears", [](EngineNoteSettings& s) { s.gearTopSpeeds.clear(); }},
        {"gears out of order",
         [](EngineNoteSettings& s) {
             s.gearTopSpeeds = {20.0f, 10.0f};
         }},
        {"reference not a number",
         [](EngineNoteSettings& s) { s.referenceRpm = std::numeric_limits<float>::quiet_NaN(); }},
        {"down-shift above up-shift", [](EngineNoteSettings& s) { s.shiftDownShare = 0.9f; }},
        {"no rev response", [](EngineNoteSettings& s) { s.revResponse = 0.0f; }},
    };
    EXPECT_TRUE(EngineNoteSettings{}.problem().empty());
    for (const Case& c : cases) {
        EngineNoteSettings s;
        c.spoil(s);
        EXPECT_FALSE(s.problem().empty()) << c.what;
        const EngineNote note(s);
        EXPECT_TRUE(note.settings().problem().empty()) << c.what << ": the defaults stand in";
    }
    EngineNote note;
    note.update(nan, nan, false, true, kFrame);
    note.update(10.0f, 1.0f, false, true, nan);
    EXPECT_TRUE(std::isfinite(note.rpm()));
    EXPECT_TRUE(std::isfinite(note.load()));
}

}  // namespace

// A truck's sounds from what it does, on the flat test ground: the engine
// note climbs with speed and swells with the load (one loop, or the load layer
// over the idle one in the several-source mode); a hard stop hisses, a gentle
// one does not; backing beeps; the horn sounds while held, from the player's
// input feed too; the tyres squeal in a turn at the limit; a full tank's load
// sloshes once per surge when a hard stop throws it.

#include "platform/vehicle/vehicle_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/vehicle/vehicle_input_feed.h"
#include "truck_fixture.h"

namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::SoundKind;
using platform::VehicleInput;

// Puts the sounds component on the fixture's truck with a separate audio source for each sound, so
// that volume, pitch and play count can be read sound by sound. A test has to call build() first:
// sounds is null until then.
class VehicleSoundsTest : public testing_support::TruckFixture {
protected:
    AudioSource& sound(const char* name, SoundKind kind) {
        return object(name, truck).addComponent<AudioSource>(AudioClip(name, kind, 1.0));
    }
    // The sources are assigned before start(), so the component has them from its first frame. The
    // two seconds afterwards let the truck settle and the engine reach its idle before a test
    // takes readings.
    void build() {
        buildTruck();
        sounds = &truck->addComponent<platform::VehicleSounds>();
        sounds->engineNote = sound("Engine", SoundKind::Engine);
        sounds->engineLoad = sound("EngineLoad", SoundKind::EngineLoad);
        sounds->airBrake = sound("AirBrake", SoundKind::AirBrake);
        sounds->reverseBeeper = sound("Beeper", SoundKind::ReverseBeeper);
        sounds->tyreSqueal = sound("Tyres", SoundKind::TyreSqueal);
        sounds->horn = sound("Horn", SoundKind::AirHorn);
        sounds->slosh = sound("Slosh", SoundKind::Slosh);
        start();
        runFor(2.0);
    }
    AudioSource& get(const platform::Ref<AudioSource>& r) { return r.get(); }

    platform::VehicleSounds* sounds = nullptr;
};

TEST_F(VehicleSoundsTest, TheEngineNoteClimbsWithSpeedThroughTheGearsAndSwellsWithTheLoad) {
    build();
    AudioSource& note = get(sounds->engineNote);
    ASSERT_TRUE(note.isPlaying()) << "a standing truck's engine idles";
    EXPECT_NEAR(note.pitch(), 0.65f, 0.02f);
    // Kept as the baseline for the full-throttle check below, which asks for a gain of more than
    // 0.2 rather than a fixed volume.
    const float idleVolume = note.volume();
    float highest = note.pitch();
    int topGear = 1;
    vehicle->input = VehicleInput{1.0f, 0.0f, 0.0f, false};
    runner.runUntil(
        [&] {
            // The condition also serves as a probe while the truck gathers speed. Peaks are kept
            // because the pitch at the moment 50 km/h is reached need not be the highest on the
            // way there.
            highest = std::max(highest, note.pitch());
            topGear = std::max(topGear, sounds->engineModel().gear());
            EXPECT_FLOAT_EQ(note.pitch(), sounds->engineModel().pitch());
            return vehicle->speed() > 50.0f;
        },
        60 * 60);
    EXPECT_GE(topGear, 4) << "up through the gears to 50 km/h";
    EXPECT_GT(highest, 1.8f);
    EXPECT_GT(note.volume(), idleVolume + 0.2f) << "pulling hard is louder than idling";
    EXPECT_FALSE(get(sounds->engineLoad).isPlaying()) << "the single-source mode uses one loop";

    // The mode changes on a running engine, with the throttle still fully open from above; that is
    // why the load layer can be expected to be loud within ten frames.
    vehicle->setEngineSoundMode(platform::EngineSoundMode::MultiSource);
    frames(10);
    EXPECT_TRUE(get(sounds->engineLoad).isPlaying());
    EXPECT_GT(get(sounds->engineLoad).volume(), 0.5f) << "under full throttle the load layer is up";
    // Both loops have to run at one pitch, or they would be heard as two engines.
    EXPECT_FLOAT_EQ(get(sounds->engineLoad).pitch(), note.pitch());
    vehicle->input = VehicleInput{};
    runFor(1.0);
    EXPECT_LT(get(sounds->engineLoad).volume(), 0.05f) << "coasting, the load layer fades out";
}

TEST_F(VehicleSoundsTest, AHardStopHissesAndAGentleOneDoesNot) {
    build();
    AudioSource& hiss = get(sounds->airBrake);
    ASSERT_TRUE(speedUpTo(12.0f));
    vehicle->input = VehicleInput{0.0f, 0.3f, 0.0f, false};
    expectSlowsToAStop();
    // The hiss comes as the truck reaches rest, so the extra half second gives one time to show up
    // before the count is read.
    runFor(0.5);
    // playCount() adds up over the whole test. The 0 here is what ties the 1 further down to the
    // hard stop alone.
    EXPECT_EQ(hiss.playCount(), 0) << "from 12 km/h on a light brake";

    ASSERT_TRUE(speedUpTo(40.0f));
    vehicle->input = VehicleInput{0.0f, 1.0f, 0.0f, false};
    expectSlowsToAStop();
    runFor(0.5);
    EXPECT_EQ(hiss.playCount(), 1) << "from 40 km/h hard on the brakes: once, as it comes to rest";
    EXPECT_GT(sounds->engineModel().rpm(), 600.0f) << "the engine idles on";
}

TEST_F(VehicleSoundsTest, BackingBeepsAndTheHornSoundsWhileHeldFromTheFeedToo) {
    build();
    AudioSource& beeper = get(sounds->reverseBeeper);
    AudioSource& horn = get(sounds->horn);
    driveFor(2.0, VehicleInput{-1.0f, 0.0f, 0.0f, false});
    EXPECT_TRUE(vehicle->isReversing());
    EXPECT_TRUE(beeper.isPlaying());
    EXPECT_EQ(sounds->engineModel().gear(), -1);
    // Three seconds rather than two, because the truck first has to lose its backward speed before
    // it can roll forward.
    driveFor(3.0, VehicleInput{1.0f, 0.0f, 0.0f, false});
    EXPECT_FALSE(beeper.isPlaying()) << "going forward again, it stops";

    EXPECT_FALSE(horn.isPlaying());
    VehicleInput honk;
    honk.horn = true;
    driveFor(0.5, honk);
    EXPECT_TRUE(horn.isPlaying());
    EXPECT_FLOAT_EQ(horn.volume(), 1.0f);
    driveFor(0.5, VehicleInput{});
    EXPECT_FALSE(horn.isPlaying()) << "let go, it dies away";

    // The player's truck hears the keyboard and the pad through the input feed.
    vehicle->isPlayer = true;
    // The truck's own input was left released above, so with isPlayer set only the feed can sound
    // the horn here.
    engine.service<platform::VehicleInputFeed>().setHorn(true);
    runFor(0.3);
    EXPECT_TRUE(horn.isPlaying());
    engine.service<platform::VehicleInputFeed>().setHorn(false);
    runFor(0.5);
    EXPECT_FALSE(horn.isPlaying());
}

TEST_F(VehicleSoundsTest, TyresSquealInATurnAtTheLimitAndNotInAGentleOne) {
    build();
    ASSERT_TRUE(speedUpTo(50.0f));
    EXPECT_EQ(get(sounds->tyreSqueal).volume(), 0.0f) << "rolling straight, the tyres hold";
    // Holds one input for the given time, stepping 60 frames to the second (1.0 s is 60 frames),
    // and returns the loudest squeal seen, since a squeal may come and go within that time. The
    // input stays set afterwards, and the next call starts from whatever speed this one left.
    const auto loudestWhile = [&](VehicleInput in, double seconds) {
        float loudest = 0.0f;
        vehicle->input = in;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            frame();
            loudest = std::max(loudest, get(sounds->tyreSqueal).volume());
        }
        return loudest;
    };
    // The gentle bend has to come first: after full lock, a squeal still fading out could be
    // counted against it.
    EXPECT_LT(loudestWhile(VehicleInput{0.6f, 0.0f, 0.15f, false}, 1.0), 0.01f) << "a gentle bend";
    EXPECT_GT(loudestWhile(VehicleInput{0.6f, 0.0f, 1.0f, false}, 2.0), 0.3f) << "full lock at speed";
    vehicle->input = VehicleInput{0.0f, 1.0f, 0.0f, false};
    expectSlowsToAStop();
    runFor(2.0);
    EXPECT_EQ(get(sounds->tyreSqueal).volume(), 0.0f) << "at rest, silence";
}

TEST_F(VehicleSoundsTest, AFullTankSloshesWhenAHardStopThrowsTheLoadAndAnEmptyOneDoesNot) {
    build();
    AudioSource& slosh = get(sounds->slosh);
    // Brakes fully from 40 km/h and returns the strongest load surge. It watches a fixed six
    // seconds (360 frames) instead of ending at rest, as the load can go on moving in a standing
    // truck. The speed check is an EXPECT because gtest's ASSERT macros can't be used in a
    // function that returns a value.
    const auto hardStop = [&] {
        EXPECT_TRUE(speedUpTo(40.0f));
        float hardest = 0.0f;
        vehicle->input = VehicleInput{0.0f, 1.0f, 0.0f, false};
        for (int i = 0; i < 6 * 60; ++i) {
            frame();
            hardest = std::max(hardest, vehicle->loadSurge());
        }
        return hardest;
    };
    vehicle->setLoad(0.0f);
    runFor(1.0);
    // The empty tank goes first so that the running play count is still 0 when it is checked.
    EXPECT_LT(hardStop(), sounds->surgeThreshold);
    EXPECT_EQ(slosh.playCount(), 0) << "nothing in the tank to slosh";

    vehicle->setLoad(1.0f);
    runFor(1.0);
    const float hardest = hardStop();
    // An ASSERT, because without a surge over the threshold the counts below would prove nothing
    // about the sound.
    ASSERT_GT(hardest, sounds->surgeThreshold) << "a full tank surges as the truck stops";
    EXPECT_GE(slosh.playCount(), 1);
    // The load can swing back and forth, so one stop may bring several surges. Playing on each
    // frame above the threshold would soon go past 4 in the 360 frames watched.
    EXPECT_LE(slosh.playCount(), 4) << "once per surge, not every frame of one";
    EXPECT_GT(slosh.volume(), sounds->surgeThreshold) << "as loud as the surge that set it off";
}

}  // namespace

// A short drive in the shipped first level, recorded as the player would hear
// it (the loopback device, at the game's pace) into sound_drive.wav beside the
// test: pulling away the engine note climbs, a hard stop hisses, the horn
// sounds while H is held, backing beeps, the truck ahead of the camera is
// heard in the middle, and nothing clips.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <optional>
#include <vector>

#include "backend/sdl_gl/sound_recorder.h"
#include "game/gameplay/game_play_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_input_feed.h"
#include "platform/vehicle/vehicle_registry.h"
#include "platform/vehicle/vehicle_sounds.h"
#include "scenes/gameplay_names.h"
#include "scenes/shipped_gameplay.h"
#include "scenes/truck_factory.h"

namespace {

using platform::VehicleInput;

constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 60.0;

// Strength of one frequency in a stretch of mono sound, per sample.
double strengthAt(const std::vector<float>& mono, double hz) {
    std::complex<double> sum = 0.0;
    for (std::size_t i = 0; i < mono.size(); ++i)
        sum +=
            static_cast<double>(mono[i]) * std::polar(1.0, -2.0 * M_PI * hz * static_cast<double>(i) / kRate);
    return std::abs(sum) / static_cast<double>(mono.size());
}

// Energy above `hz`: what is left after a one-pole low-pass at that corner, per sample.
double highEnergy(const std::vector<float>& mono, double hz) {
    const double a = 1.0 - std::exp(-2.0 * M_PI * hz / kRate);
    double low = 0.0, sum = 0.0;
    for (float v : mono) {
        low += (v - low) * a;
        sum += (v - low) * (v - low);
    }
    return sum / static_cast<double>(mono.size());
}

class SoundDriveTest : public scene_testing::ShippedGamePlay {
protected:
    // The recorded sound of each frame, kept as mono and as left and right levels.
    struct Stretch {
        std::vector<float> mono;
        double left = 0.0, right = 0.0;
    };

    void SetUp() override {
        recorder.emplace("sound_drive.wav");
        if (!recorder->problem().empty()) GTEST_SKIP() << recorder->problem();
        build(1, 1, 1);
        start();
        frames(10);
        auto* close = named(tanker::gameplay_names::kDialogClose).getComponent<platform::Button>();
        ASSERT_TRUE(close && engine.service<platform::UiSystem>().click(*close));
        truck = platform::activePlayerVehicle(engine);
        ASSERT_NE(truck, nullptr);
        sounds = truck->gameObject().getComponent<platform::VehicleSounds>();
        ASSERT_NE(sounds, nullptr);
    }

    // Drives with `in` for `seconds`, recording; the sound of that time.
    Stretch drive(VehicleInput in, double seconds) {
        engine.service<platform::VehicleInputFeed>().set(in);
        Stretch s;
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            frame();
            recorder->frame(engine, kFrame);
            const std::vector<float>& sound = recorder->lastSound();
            for (std::size_t k = 0; k + 1 < sound.size(); k += 2) {
                s.mono.push_back(0.5f * (sound[k] + sound[k + 1]));
                s.left += sound[k] * sound[k];
                s.right += sound[k + 1] * sound[k + 1];
                peak = std::max(peak, std::max(std::fabs(sound[k]), std::fabs(sound[k + 1])));
            }
        }
        return s;
    }
    // The engine note's fundamental now: the truck's firing rate at the note's pitch.
    double firingHz() const {
        return scene_testing::world().trucks.at(0).sound.firingHz * sounds->engineModel().pitch();
    }

    std::optional<platform::sdl_gl::SoundRecorder> recorder;
    platform::VehicleController* truck = nullptr;
    platform::VehicleSounds* sounds = nullptr;
    float peak = 0.0f;
};

TEST_F(SoundDriveTest, AShortDriveSoundsAsItShould) {
    const Stretch idle = drive(VehicleInput{}, 1.5);
    const double idleHz = firingHz();
    EXPECT_GT(strengthAt(idle.mono, idleHz), 3.0 * strengthAt(idle.mono, idleHz * 1.37))
        << "the idling engine's note is at its firing rate, " << idleHz << " Hz";

    drive(VehicleInput{1.0f, 0.0f, 0.0f, false}, 6.0);
    const Stretch pulling = drive(VehicleInput{1.0f, 0.0f, 0.0f, false}, 0.5);
    const double pullingHz = firingHz();
    EXPECT_GT(truck->speed(), 12.0f);
    EXPECT_GT(sounds->engineModel().gear(), 1);
    EXPECT_GT(pullingHz, 1.4 * idleHz);
    EXPECT_GT(strengthAt(pulling.mono, pullingHz), 2.0 * strengthAt(pulling.mono, idleHz))
        << "pulling away, the note has climbed from " << idleHz << " to " << pullingHz << " Hz";
    EXPECT_NEAR(10.0 * std::log10(pulling.left / pulling.right), 0.0, 1.5)
        << "the truck ahead of the camera is heard in the middle";

    // Hard on the brakes to a stop: the hiss is the sound's top end as it comes to rest.
    const Stretch braking = drive(VehicleInput{0.0f, 1.0f, 0.0f, false}, 0.5);
    for (int i = 0; i < 300 && sounds->airBrake->playCount() == 0; ++i)
        drive(VehicleInput{0.0f, 1.0f, 0.0f, false}, kFrame);
    ASSERT_EQ(sounds->airBrake->playCount(), 1);
    EXPECT_LT(std::fabs(truck->speed()), 2.0f);
    const Stretch resting = drive(VehicleInput{}, 0.5);
    const Stretch quiet = drive(VehicleInput{}, 1.5);
    EXPECT_GT(highEnergy(resting.mono, 4000.0), 5.0 * highEnergy(braking.mono, 4000.0)) << "pssht";
    EXPECT_GT(highEnergy(resting.mono, 4000.0), 5.0 * highEnergy(quiet.mono, 4000.0)) << "and it dies away";

    // The horn while held: its reeds' fundamental.
    VehicleInput honk;
    honk.horn = true;
    const double hornHz = 233.0 * scene_testing::world().trucks.at(0).sound.hornPitch;
    const Stretch horn = drive(honk, 1.0);
    EXPECT_GT(strengthAt(horn.mono, hornHz), 10.0 * strengthAt(quiet.mono, hornHz));
    const Stretch after = drive(VehicleInput{}, 1.0);
    EXPECT_LT(strengthAt(after.mono, hornHz), 0.2 * strengthAt(horn.mono, hornHz)) << "let go, it stops";

    // Backing: the beeper.
    const Stretch backing = drive(VehicleInput{-1.0f, 0.0f, 0.0f, false}, 3.0);
    EXPECT_TRUE(truck->isReversing());
    EXPECT_GT(strengthAt(backing.mono, 1100.0), 10.0 * strengthAt(pulling.mono, 1100.0));

    EXPECT_LT(peak, 0.99f) << "nothing clips";
    recorder->close();
    std::printf("recorded %.1f s of the drive into sound_drive.wav\n", recorder->seconds());
}

}  // namespace

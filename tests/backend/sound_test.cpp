// Sound without a device: the mixer's voices (pause holds, mute moves on,
// pitch speeds up, loops wrap) and the sync that turns the audio sources of
// the mixer model into voices; and the synthesised clips themselves.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "backend/sdl_gl/audio_output.h"
#include "backend/sdl_gl/sound_mixer.h"
#include "backend/sdl_gl/sound_synth.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/engine_fixture.h"

namespace {

using platform::sdl_gl::SoundMixer;
using platform::sdl_gl::SoundSynth;

// Each test sets up voices, mixes a stretch of frames into a throwaway buffer, then reads the
// loudest sample and each voice's position in seconds. The mixer tests drive SoundMixer directly.
// The fixture tests start one step earlier: they change AudioSource components, call
// output.sync(engine) and look at the mixer inside AudioOutput, so they keep to the order change,
// sync, mix, read. The last tests examine synthesised samples with no mixer at all.
constexpr int kRate = SoundSynth::kRate;

// A flat clip makes the peak of a mix depend on volume alone, not on where in the clip the mix
// reads. The count is in samples, so kRate of them last one second.
SoundMixer::Samples constant(float value, int count) {
    return std::make_shared<const std::vector<float>>(static_cast<std::size_t>(count), value);
}

// Takes absolute values, so a swing below zero counts as much as one above; no samples at all give
// 0.
float peak(const std::vector<float>& s) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::fabs(v));
    return m;
}

// Mixes `frames` frames and returns the loudest sample.
float mixPeak(SoundMixer& mixer, int frames) {
    // The buffer holds two samples per frame, while mix is told the number of frames.
    std::vector<float> out(static_cast<std::size_t>(2 * frames));
    mixer.mix(out.data(), frames);
    return peak(out);
}

TEST(SoundMixerTest, HeldVoiceKeepsItsPlaceAndMutedVoiceMovesOnInSilence) {
    SoundMixer mixer(kRate);
    SoundMixer::VoiceSettings v;
    v.samples = constant(0.5f, kRate);
    // The later set calls keep this start number, and the voice keeps its place with it.
    v.start = 1;
    mixer.set(1, v);
    EXPECT_GT(mixPeak(mixer, kRate / 10), 0.3f);
    const double before = mixer.position(1);
    EXPECT_NEAR(before, 0.1, 1e-3);

    v.held = true;
    mixer.set(1, v);
    EXPECT_EQ(mixPeak(mixer, kRate / 10), 0.0f);
    EXPECT_DOUBLE_EQ(mixer.position(1), before) << "the global pause holds the voice where it is";

    v.held = false;
    v.volume = 0.0f;
    mixer.set(1, v);
    mixPeak(mixer, kRate / 20);  // the volume eases down over a few milliseconds, so it does not click
    EXPECT_LT(mixPeak(mixer, kRate / 10), 1e-3f);
    // The 0.15 is the 0.05 s of easing down plus the 0.1 s measured after it; the held stretch
    // adds nothing.
    EXPECT_NEAR(mixer.position(1), before + 0.15, 1e-3) << "muted, it goes on playing";
}

TEST(SoundMixerTest, PitchSpeedsPlaybackAndOnlyLoopsComeRound) {
    SoundMixer mixer(kRate);
    SoundMixer::VoiceSettings once;
    // At pitch 2 this half second runs out after 0.25 s of output, so the first 0.2 s mix ends
    // inside the clip and the second goes past its end.
    once.samples = constant(0.5f, kRate / 2);
    once.pitch = 2.0f;
    once.start = 1;
    mixer.set(1, once);
    SoundMixer::VoiceSettings loop = once;
    loop.loop = true;
    loop.start = 2;
    mixer.set(2, loop);
    mixPeak(mixer, kRate / 5);
    EXPECT_NEAR(mixer.position(1), 0.4, 1e-3) << "twice the speed: 0.2 s of output is 0.4 s of clip";
    mixPeak(mixer, kRate / 5);
    // A negative position means the voice has no place in a clip any more.
    EXPECT_LT(mixer.position(1), 0.0) << "half a second of clip has run out";
    EXPECT_NEAR(mixer.position(2), 0.3, 1e-3) << "the loop came round: 0.8 s into a 0.5 s clip";
}

TEST(SoundMixerTest, ManyLoudVoicesStayWithinRange) {
    SoundMixer mixer(kRate);
    for (std::uint64_t i = 1; i <= 8; ++i) {
        SoundMixer::VoiceSettings v;
        // Simply added up, eight voices at 0.9 would reach 7.2, so the mixer has to bring the sum
        // down to 1.
        v.samples = constant(0.9f, kRate);
        v.start = i;
        mixer.set(i, v);
    }
    EXPECT_LE(mixPeak(mixer, kRate / 10), 1.0f);
}

class SoundSyncTest : public testing_support::EngineFixture {
protected:
    platform::AudioSource& source(const std::string& name, const std::string& clip, bool loop) {
        return object(name).addComponent<platform::AudioSource>(platform::AudioClip(clip, 2.0), loop);
    }
    // Each test gets a new fixture and so a new output, and the tests count on its voices being
    // numbered from 1.
    platform::sdl_gl::AudioOutput output{false};
};

TEST_F(SoundSyncTest, SourcesBecomeVoicesThatFollowPauseStopAndReplay) {
    auto& music = source("Music", "MenuMusic", true);
    auto& click = source("Click", "ButtonClick", false);
    click.setIgnoreSystemPause(true);
    start();
    music.play();
    click.play();
    output.sync(engine);
    SoundMixer& mixer = output.mixer();
    ASSERT_EQ(mixer.voiceCount(), 2u);
    mixPeak(mixer, kRate / 100);
    // The sum is enough, as the test does not say which source got which id.
    EXPECT_GT(mixer.position(1) + mixer.position(2), 0.0);

    engine.service<platform::AudioSystem>().setPaused(true);
    output.sync(engine);
    std::vector<double> held;
    // Ids start at 1 and the vector at 0, hence held[id - 1] below.
    for (std::uint64_t id : {1u, 2u}) held.push_back(mixer.position(id));
    mixPeak(mixer, kRate / 100);
    int moved = 0;
    for (std::uint64_t id : {1u, 2u}) moved += mixer.position(id) != held[id - 1] ? 1 : 0;
    EXPECT_EQ(moved, 1) << "only the source that ignores the pause goes on";

    engine.service<platform::AudioSystem>().setPaused(false);
    music.stop();
    output.sync(engine);
    // Only 0.02 s have been mixed so far, so the one voice left is the click, still sounding.
    EXPECT_EQ(mixer.voiceCount(), 1u) << "a stopped source is silent";

    click.play();
    output.sync(engine);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    // The replay took the next id, 3, and the count of 1 above shows that the old voice is gone.
    // No mix has run since the sync, so the position is still 0.
    EXPECT_NEAR(mixer.position(3), 0.0, 1e-9) << "play() again starts a fresh voice from the beginning";
}

TEST_F(SoundSyncTest, EngineSoundOnATruckFollowsItsRevsUnlessTheGamePitchesIt) {
    auto& truck = object("Truck");
    truck.transform().setPosition({0.0f, 2.0f, 0.0f});
    truck.addComponent<platform::BoxCollider>().setSize({2.5f, 2.6f, 9.0f});
    truck.addComponent<platform::Rigidbody>();
    auto& controller = truck.addComponent<platform::VehicleController>();
    auto& hum = truck.addComponent<platform::AudioSource>(platform::AudioClip("TruckEngine", 1.0), true);
    start();
    frames(3);
    hum.play();
    output.sync(engine);
    mixPeak(output.mixer(), kRate / 10);
    const double idle = controller.enginePitch();
    // Keeps the next check meaningful: a voice that ignored the revs would land at 0.1, at least
    // 0.005 away from 0.1 * idle and well outside the tolerance of 0.001.
    ASSERT_LT(idle, 0.95) << "an idling truck runs below the clip's own pitch";
    EXPECT_NEAR(output.mixer().position(1), 0.1 * idle, 1e-3);

    hum.setPitch(1.5f);
    // Playing again gives a fresh voice, id 2, so its position counts from 0: 0.1 s at pitch 1.5
    // is 0.15 s.
    hum.play();
    output.sync(engine);
    mixPeak(output.mixer(), kRate / 10);
    EXPECT_NEAR(output.mixer().position(2), 0.15, 1e-3) << "a pitch the game set wins";
}

struct KindCase {
    const char* clip;
    SoundSynth::Kind kind;
};

TEST(SoundSynthTest, ClipNamesChooseTheirSound) {
    // FireEngineSiren holds both Engine and Siren, and the siren must win. A name that matches
    // nothing falls back to Beep.
    const KindCase cases[] = {
        {"MenuMusic", SoundSynth::Kind::Music},     {"ButtonClick", SoundSynth::Kind::Click},
        {"TruckEngine", SoundSynth::Kind::Engine},  {"Horn", SoundSynth::Kind::Horn},
        {"WaterJet", SoundSynth::Kind::Water},      {"FireEngineSiren", SoundSynth::Kind::Siren},
        {"PoliceSiren", SoundSynth::Kind::Siren},   {"LevelComplete", SoundSynth::Kind::Success},
        {"LevelFailed", SoundSynth::Kind::Failure}, {"OilFill", SoundSynth::Kind::Pour},
        {"something", SoundSynth::Kind::Beep},
    };
    for (const KindCase& c : cases) EXPECT_EQ(SoundSynth::kindOf(c.clip), c.kind) << c.clip;
}

TEST(SoundSynthTest, EverySoundIsHeardWithinRangeAndLoopsJoinWithoutAClick) {
    // Counts up to Beep, so Beep must stay the last kind; one added after it would go unchecked
    // here.
    for (int k = 0; k <= static_cast<int>(SoundSynth::Kind::Beep); ++k) {
        const auto kind = static_cast<SoundSynth::Kind>(k);
        const std::vector<float> s = SoundSynth::make(kind, 8.0);
        ASSERT_FALSE(s.empty()) << k;
        EXPECT_GT(peak(s), 0.1f) << k;
        EXPECT_LE(peak(s), 1.0f) << k;
    }
    // At the seam the wave may move no more than it does anywhere inside the clip, or it clicks.
    for (auto kind : {SoundSynth::Kind::Engine, SoundSynth::Kind::Water, SoundSynth::Kind::Music,
                      SoundSynth::Kind::Siren, SoundSynth::Kind::Fire, SoundSynth::Kind::Pour}) {
        const std::vector<float> s = SoundSynth::make(kind, 8.0);
        float inside = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i) inside = std::max(inside, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), inside) << "loop seam of kind " << static_cast<int>(kind);
    }
}

}  // namespace

// Sound through OpenAL Soft's loopback device, mixed into a buffer the test
// reads: a source driving past the camera is heard on the left and then the
// right, quieter far away, higher coming and lower going; the volume falls
// with distance as the reach says; the global pause holds, mute moves on,
// pitch speeds playback and play() starts afresh; the settings' volumes act on
// their own kinds; the music crossfades between cues and the panels' pieces
// play through the pause.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "backend/sdl_gl/audio_output.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/render/camera.h"
#include "support/engine_fixture.h"

namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::MusicCue;
using platform::SoundKind;
using platform::Vec3;
using platform::sdl_gl::AudioOutput;

constexpr int kRate = 48000;
constexpr int kFrame = kRate / 60;  // one engine frame of sound
constexpr float kSpeedOfSound = 343.3f;
constexpr float kBeeperHz = 1100.0f;

struct Levels {
    double left = 0.0, right = 0.0;
};

Levels rms(const std::vector<float>& stereo) {
    Levels l;
    const std::size_t n = stereo.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        l.left += stereo[2 * i] * stereo[2 * i];
        l.right += stereo[2 * i + 1] * stereo[2 * i + 1];
    }
    if (n) {
        l.left = std::sqrt(l.left / static_cast<double>(n));
        l.right = std::sqrt(l.right / static_cast<double>(n));
    }
    return l;
}

class SoundOutputTest : public testing_support::EngineFixture {
protected:
    SoundOutputTest() {
        // The listener: a camera at the origin looking along +z.
        object("Camera").addComponent<platform::Camera>();
    }
    void SetUp() override {
        if (!output.deviceOpen()) GTEST_SKIP() << output.problem();
    }

    AudioSource& source(const std::string& name, SoundKind kind, bool loop, double seconds = 2.0) {
        return object(name).addComponent<AudioSource>(AudioClip(name, kind, seconds), loop);
    }
    platform::AudioSystem& audio() { return engine.service<platform::AudioSystem>(); }

    // One engine frame, then that frame's sound.
    std::vector<float> step() {
        frame();
        output.sync(engine);
        return output.render(kFrame);
    }
    std::vector<float> steps(int n) {
        std::vector<float> all;
        for (int i = 0; i < n; ++i) {
            const std::vector<float> one = step();
            all.insert(all.end(), one.begin(), one.end());
        }
        return all;
    }

    AudioOutput output{AudioOutput::Mode::Loopback};
};

// The beeper's tone: the rate its wave crosses zero, over the frames in which it sounds throughout (a
// frame in which a beep starts or ends would count too few crossings).
double toneHz(const std::vector<std::vector<float>>& frames) {
    const auto level = [](const std::vector<float>& m, std::size_t from, std::size_t to) {
        double e = 0.0;
        for (std::size_t i = from; i < to; ++i) e += m[i] * m[i];
        return std::sqrt(e / static_cast<double>(to - from));
    };
    std::vector<std::vector<float>> monos;
    double loudest = 0.0;
    for (const auto& stereo : frames) {
        std::vector<float> mono(stereo.size() / 2);
        for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = stereo[2 * i] + stereo[2 * i + 1];
        loudest = std::max(loudest, level(mono, 0, mono.size()));
        monos.push_back(std::move(mono));
    }
    double crossings = 0.0, samples = 0.0;
    for (const auto& m : monos) {
        const std::size_t q = m.size() / 4;
        if (level(m, 0, q) < 0.5 * loudest || level(m, m.size() - q, m.size()) < 0.5 * loudest) continue;
        for (std::size_t i = 1; i < m.size(); ++i)
            crossings += (m[i - 1] < 0.0f) != (m[i] < 0.0f) ? 1.0 : 0.0;
        samples += static_cast<double>(m.size() - 1);
    }
    return samples > 0.0 ? crossings / 2.0 / (samples / kRate) : 0.0;
}

TEST_F(SoundOutputTest, ACarDrivingPastIsHeardLeftThenRightLoudestNearAndHigherComingThanGoing) {
    auto& beeper = source("Beeper", SoundKind::ReverseBeeper, true);
    beeper.placeInWorld(5.0f, 500.0f);
    // From 60 m to the left to 60 m to the right, 10 m in front, at 30 m/s.
    constexpr float kSpeed = 30.0f;
    constexpr float kAhead = 10.0f;
    auto& car = beeper.gameObject();
    car.transform().setPosition({-60.0f, 0.0f, kAhead});
    start();
    beeper.play();
    struct Sample {
        float x;
        std::vector<float> sound;
    };
    std::vector<Sample> pass;
    for (float x = -60.0f; x <= 60.0f; x += kSpeed / 60.0f) {
        car.transform().setPosition({x, 0.0f, kAhead});
        pass.push_back({x, step()});
    }
    Levels leftSide, rightSide, near, far;
    std::vector<std::vector<float>> coming, going;
    for (const Sample& s : pass) {
        const Levels l = rms(s.sound);
        const auto addTo = [&](Levels& sum) {
            sum.left += l.left;
            sum.right += l.right;
        };
        if (s.x < -20.0f) addTo(leftSide);
        if (s.x > 20.0f) addTo(rightSide);
        if (std::fabs(s.x) < 4.0f) addTo(near);
        if (std::fabs(s.x) > 45.0f) addTo(far);
        // Past the first metres, so the speed the output measures has settled.
        if (s.x > -54.0f && s.x < -40.0f) coming.push_back(s.sound);
        if (s.x > 40.0f && s.x < 56.0f) going.push_back(s.sound);
    }
    EXPECT_GT(leftSide.left, 2.0 * leftSide.right) << "on the left it is heard on the left";
    EXPECT_GT(rightSide.right, 2.0 * rightSide.left) << "on the right it is heard on the right";
    EXPECT_GT(near.left + near.right, 3.0 * (far.left + far.right)) << "10 m away is louder than 50 m";
    // The speed towards the listener at 47 m out: 30 m/s x 47 / 48.
    const double radial = kSpeed * 47.0 / std::hypot(47.0, kAhead);
    EXPECT_NEAR(toneHz(coming), kBeeperHz * kSpeedOfSound / (kSpeedOfSound - radial), kBeeperHz * 0.01);
    EXPECT_NEAR(toneHz(going), kBeeperHz * kSpeedOfSound / (kSpeedOfSound + radial), kBeeperHz * 0.01);
}

TEST_F(SoundOutputTest, VolumeFallsWithDistanceAsTheReachSays) {
    // Full within the near distance, halving with each doubling beyond it, fading out over the last quarter
    // of the way to the far distance, and not heard past it.
    struct Case {
        float metres;
        double gain;
    };
    const Case cases[] = {{2.0f, 1.0},
                          {5.0f, 1.0},
                          {10.0f, 0.5},
                          {20.0f, 0.25},
                          {40.0f, 0.125},
                          {60.0f, 5.0 / 60.0},
                          {70.0f, 0.5 * 5.0 / 70.0},
                          {90.0f, 0.0}};
    auto& hum = source("Hum", SoundKind::TramMotor, true);
    hum.placeInWorld(5.0f, 80.0f);
    start();
    hum.play();
    double atNear = 0.0;
    for (const Case& c : cases) {
        // Straight ahead, so both ears hear it alike.
        hum.transform().setPosition({0.0f, 0.0f, c.metres});
        steps(6);  // the move is a jump: let it settle
        const Levels l = rms(steps(30));
        const double level = l.left + l.right;
        EXPECT_NEAR(l.left, l.right, 0.05 * level + 1e-6) << c.metres << " m ahead";
        if (c.metres == 2.0f) atNear = level;
        EXPECT_NEAR(level / atNear, c.gain, 0.1 * c.gain + 1e-4) << c.metres << " m";
    }
}

TEST_F(SoundOutputTest, PauseHoldsMuteMovesOnPitchSpeedsAndPlayStartsAfresh) {
    auto& music = source("Tune", SoundKind::TramMotor, true);
    auto& click = source("Click", SoundKind::Click, false, 0.2);
    click.setIgnoreSystemPause(true);
    auto& fast = source("Fast", SoundKind::Machine, true);
    fast.setPitch(2.0f);
    start();
    music.play();
    click.play();
    fast.play();
    step();
    EXPECT_EQ(output.voiceCount(), 3u);
    steps(11);
    const double tune = output.playbackSeconds(music);
    EXPECT_GT(tune, 0.1);
    EXPECT_NEAR(output.playbackSeconds(fast), 2.0 * tune, 0.03) << "twice the pitch plays twice as fast";

    audio().setPaused(true);
    steps(12);
    EXPECT_NEAR(output.playbackSeconds(music), tune, 0.02) << "the global pause holds it where it is";
    EXPECT_LT(rms(steps(3)).left, 1e-4) << "and nothing else is playing";

    audio().setPaused(false);
    music.setMute(true);
    fast.setMute(true);
    steps(6);
    EXPECT_LT(rms(steps(6)).left, 1e-4);
    EXPECT_GT(output.playbackSeconds(music), tune + 0.15) << "muted, it goes on playing";

    music.stop();
    step();
    EXPECT_EQ(output.voiceCount(), 1u) << "a stopped source is silent, and the click has run out";
    fast.play();
    step();
    EXPECT_LT(output.playbackSeconds(fast), 0.1) << "play() again starts from the beginning";
}

TEST_F(SoundOutputTest, LoopsComeRoundAndManyLoudSoundsStayWithinRange) {
    std::vector<AudioSource*> loud;
    for (int i = 0; i < 12; ++i) {
        loud.push_back(&source("Horn" + std::to_string(i), SoundKind::AirHorn, true));
        loud.back()->placeInWorld(5.0f, 100.0f);
        loud.back()->transform().setPosition({static_cast<float>(i % 3) - 1.0f, 0.0f, 1.0f});
    }
    start();
    for (AudioSource* s : loud) s->play();
    float highest = 0.0f;
    // A clipped wave has flat tops: the same loud value several samples running in one ear.
    int flatTops = 0, samples = 0;
    float last[2] = {0.0f, 0.0f};
    int run[2] = {0, 0};
    for (int i = 0; i < 90; ++i) {
        const std::vector<float> sound = step();
        for (std::size_t k = 0; k < sound.size(); ++k) {
            const float v = sound[k];
            highest = std::max(highest, std::fabs(v));
            const std::size_t ear = k % 2;
            run[ear] = std::fabs(v) > 0.9f && v == last[ear] ? run[ear] + 1 : 0;
            if (run[ear] == 3) ++flatTops;
            last[ear] = v;
            ++samples;
        }
    }
    // Mixed as they are they would reach four times full scale; the output's limiter bends them under it,
    // all but the odd sample at the very front of an attack.
    EXPECT_GT(highest, 0.5f);
    EXPECT_LE(highest, 1.001f);
    EXPECT_LT(flatTops, samples / 1000) << "twelve air horns at arm's length bend instead of clipping";
    // A second-long loop, a second and a half in.
    EXPECT_NEAR(output.playbackSeconds(*loud.front()), 0.5, 0.02);
}

TEST_F(SoundOutputTest, TheSettingsVolumesActOnTheirOwnKinds) {
    auto& tune = source("Music", SoundKind::Music, true);
    auto& hum = source("Hum", SoundKind::TramMotor, true);
    start();
    // Each from its start, alone, so that the same stretch of sound is measured every time.
    const auto level = [&](AudioSource& solo) {
        AudioSource& other = &solo == &tune ? hum : tune;
        other.stop();
        solo.play();
        steps(3);  // the output's limiter looks a few milliseconds ahead
        const Levels l = rms(steps(30));
        return l.left + l.right;
    };
    const double music = level(tune);
    const double effects = level(hum);
    ASSERT_GT(music, 0.01);
    ASSERT_GT(effects, 0.01);
    audio().setMusicVolume(0.25f);
    EXPECT_NEAR(level(tune), 0.25 * music, 0.05 * music);
    EXPECT_NEAR(level(hum), effects, 0.05 * effects) << "the music volume leaves the effects alone";
    audio().setEffectsVolume(0.0f);
    EXPECT_LT(level(hum), 0.01 * effects);
    EXPECT_NEAR(level(tune), 0.25 * music, 0.05 * music) << "the effects volume leaves the music alone";
}

TEST_F(SoundOutputTest, MusicCrossfadesToTheNewCueAndThePanelsPiecesPlayThroughThePause) {
    auto& tune = source("Music", SoundKind::Music, true, 120.0);
    audio().setMusicCue(MusicCue::Driving);
    start();
    tune.play();
    steps(120);
    EXPECT_EQ(output.musicHeard(), MusicCue::Driving);
    const double driving = output.playbackSeconds(tune);

    audio().setMusicCue(MusicCue::CutScene);
    steps(20);
    EXPECT_EQ(output.musicHeard(), MusicCue::Driving)
        << "a third of a second in, the old piece is the louder";
    EXPECT_LT(output.playbackSeconds(tune), 0.5) << "the new piece comes in from its start";
    steps(100);
    EXPECT_EQ(output.musicHeard(), MusicCue::CutScene);
    EXPECT_GT(driving, 1.5);

    // The failure comes with the pause: the driving piece would hold, the failure piece plays.
    audio().setMusicCue(MusicCue::Fail);
    audio().setPaused(true);
    steps(120);
    EXPECT_EQ(output.musicHeard(), MusicCue::Fail);
    EXPECT_GT(output.playbackSeconds(tune), 1.5) << "the failure piece is not held by the pause";
    const Levels failing = rms(steps(30));
    EXPECT_GT(failing.left + failing.right, 0.01);

    audio().setMusicCue(MusicCue::Driving);
    steps(120);
    const double held = output.playbackSeconds(tune);
    steps(30);
    EXPECT_NEAR(output.playbackSeconds(tune), held, 1e-3) << "the driving piece waits for the pause to end";
    tune.setMute(true);
    steps(6);
    EXPECT_LT(rms(steps(10)).left, 1e-4) << "the music switch mutes every piece";
}

}  // namespace

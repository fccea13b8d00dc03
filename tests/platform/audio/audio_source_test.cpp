/*
 * Checks how an audio source starts, advances, pauses, stops and ends, and how the audio system's
 * global pause, mixer list, play journal and settings volumes bear on it. The fixture builds one
 * short clip that plays once and one that loops, then starts the scene, so the tests begin with
 * both sources live. Tests drive the sources directly and step whole frames, then read the result
 * from the source and from the audio system, since both must agree. Expected positions come from
 * counting frames of 1/60 s against the 0.26 s clip length.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/audio/audio_system.h"
#include "support/engine_fixture.h"

namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::AudioSystem;

// Frames are 1/60 s of real time; a 0.26 s clip therefore plays for 15 frames and ends in the 16th.
class AudioSourceTest : public testing_support::EngineFixture {
protected:
    // Both sources exist before start() runs, so settings changed inside a test come after the
    // first activation.
    AudioSourceTest()
        : click(object("BtnSound")
                    .addComponent<AudioSource>(AudioClip("click", platform::SoundKind::Click, 0.26))),
          music(object("Music").addComponent<AudioSource>(
              AudioClip("theme", platform::SoundKind::Music, 0.26), /*loop=*/true)) {
        start();
    }
    AudioSystem& audio() { return engine.service<AudioSystem>(); }
    // Compares by address, so only this very source matches. The list is held in a local so that
    // begin and end belong to the same container.
    bool inMixer(const AudioSource& s) {
        const auto list = audio().playingSources();
        return std::find(list.begin(), list.end(), &s) != list.end();
    }

    // The engine owns the sources. These references dangle once a test destroys the object and the
    // engine has let it go.
    AudioSource& click;
    AudioSource& music;
};

TEST_F(AudioSourceTest, PlayCountsEveryStartAndTheJournalNamesIt) {
    click.play();
    frame();
    // The first start is still sounding after one frame, yet the second must be counted as well.
    click.play();
    EXPECT_EQ(click.playCount(), 2);
    EXPECT_EQ(music.playCount(), 0);
    // An assert, because back() on an empty journal would be undefined.
    ASSERT_EQ(audio().plays().size(), 2u);
    EXPECT_EQ(audio().plays().back().object, "BtnSound");
    EXPECT_EQ(audio().plays().back().clip, "click");
    EXPECT_EQ(audio().playsOf("BtnSound"), 2u);
}

TEST_F(AudioSourceTest, ClipThatDoesNotLoopStopsAfterItsLengthInRealTimeEvenWhenPaused) {
    // With a time scale of 0 game time stands still, so the clip can only end if it is timed by
    // real time.
    engine.time().setTimeScale(0.0f);
    click.play();
    frames(15);
    EXPECT_TRUE(click.isPlaying());
    EXPECT_TRUE(inMixer(click));
    frame();
    EXPECT_FALSE(click.isPlaying());
    EXPECT_FALSE(inMixer(click));
    // Reaching the end rewinds to 0 instead of leaving the position at the clip's length.
    EXPECT_EQ(click.time(), 0.0);
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndKeepsPlaying) {
    music.play();
    frames(40);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_LT(music.time(), 0.26);
    // 40 frames are 0.6667 s; two full passes take 0.52 s, which leaves 0.1467 s. The overshoot
    // must carry over at each wrap: rewinding to 0 in every 16th frame would give 8 frames, or
    // 0.1333 s.
    EXPECT_NEAR(music.time(), 40.0 / 60.0 - 2 * 0.26, 1e-6);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    click.play();
    frames(10);
    click.play();
    frames(10);
    EXPECT_TRUE(click.isPlaying()) << "20 frames in all, but only 10 since the restart";
}

TEST_F(AudioSourceTest, GlobalPauseFreezesPlaybackUntilReleased) {
    music.play();
    frames(5);
    const double at = music.time();
    audio().setPaused(true);
    frames(100);
    // A global pause leaves the source's own state at playing; only audible() and the position
    // show it. The 100 frames would cover the clip more than six times if time still ran.
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(music.audible());
    EXPECT_EQ(music.time(), at);
    audio().setPaused(false);
    // Audible again at once, before the next frame has run.
    EXPECT_TRUE(music.audible());
    frame();
    // Six frames make 0.1 s, short of the clip's end, so no wrap can make the position smaller.
    EXPECT_GT(music.time(), at);
}

TEST_F(AudioSourceTest, SourceThatIgnoresThePauseKeepsGoing) {
    click.setIgnoreSystemPause(true);
    audio().setPaused(true);
    // Started while the pause is already on, so the flag must let a source begin as well as
    // continue.
    click.play();
    EXPECT_TRUE(click.audible());
    frames(16);
    EXPECT_FALSE(click.isPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStopping) {
    music.play();
    music.setMute(true);
    frames(3);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(music.audible());
    // A muted source keeps its place in the mixer, so unmuting is heard without a new play().
    EXPECT_TRUE(inMixer(music));
    music.setMute(false);
    EXPECT_TRUE(music.audible());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndStopRewinds) {
    music.play();
    frames(6);
    music.pause();
    const double at = music.time();
    frames(6);
    // Unlike the global pause, pausing the source itself turns isPlaying() off and isPaused() on.
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(music.isPaused());
    EXPECT_EQ(music.time(), at);
    music.unPause();
    frame();
    EXPECT_GT(music.time(), at);
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.time(), 0.0);
}

TEST_F(AudioSourceTest, VolumeAndPitchStayInRange) {
    struct Case {
        float in, volume;
    };
    // Volume is held within 0 to 1. The last case leaves it at 0, which the audible() check after
    // the loop depends on.
    for (const Case c : {Case{0.3f, 0.3f}, Case{1.5f, 1.0f}, Case{-1.0f, 0.0f},
                         Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        music.setVolume(c.in);
        EXPECT_EQ(music.volume(), c.volume) << "volume " << c.in;
    }
    music.play();
    EXPECT_FALSE(music.audible()) << "volume 0 is not heard";
    music.setPitch(10.0f);
    EXPECT_EQ(music.pitch(), 3.0f);
    music.setPitch(std::numeric_limits<float>::quiet_NaN());
    // The refused value leaves the earlier 3 in place. A stored NaN would fail here, since NaN
    // equals nothing.
    EXPECT_EQ(music.pitch(), 3.0f);
}

TEST_F(AudioSourceTest, InactiveSourceCannotPlay) {
    click.gameObject().setActive(false);
    click.play();
    // A refused start is not counted; the log line is its only trace.
    EXPECT_EQ(click.playCount(), 0);
    EXPECT_FALSE(click.isPlaying());
    EXPECT_TRUE(
        engine.log().contains("AudioSource on 'BtnSound' cannot play while it is not active and enabled"));
}

TEST_F(AudioSourceTest, DeactivationStopsAndPlayOnAwakePlaysOnEachActivation) {
    // The scene has already started, so this setting first acts when the object is activated again
    // below.
    music.setPlayOnAwake(true);
    music.gameObject().setActive(false);
    // Switching the object off or on takes effect at once, with no frame between.
    EXPECT_FALSE(music.isPlaying());
    music.gameObject().setActive(true);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.playCount(), 1);
    click.play();
    click.gameObject().setActive(false);
    click.gameObject().setActive(true);
    EXPECT_FALSE(click.isPlaying()) << "no play on awake: switched off is stopped";
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheMixer) {
    music.play();
    // From here on the test must not touch music, whose object is going away.
    engine.destroy(music.gameObject());
    frame();
    EXPECT_TRUE(audio().playingSources().empty());
    frames(2);
    // Only click is left in the list of all sources.
    EXPECT_EQ(audio().sources().size(), 1u);
}

TEST_F(AudioSourceTest, ClipLengthThatIsNotANumberCountsAsZero) {
    const AudioClip broken("broken", platform::SoundKind::Beep, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(broken.length(), 0.0);
    click.setClip(broken);
    click.play();
    frame();
    // A clip of length 0 can be started but is over within its first frame.
    EXPECT_FALSE(click.isPlaying());
}

TEST_F(AudioSourceTest, ASourceIsPlacedInTheWorldOnlyWithDistancesThatMakeSense) {
    EXPECT_FALSE(click.spatial()) << "the interface is heard as it is";
    struct Case {
        float nearMetres, farMetres;
        bool kept;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A pair is kept when both distances are finite, near is above 0 and far is not below near;
    // equal distances pass. A bad pair is refused whole: near 3 with an infinite far leaves 5 and
    // 250, not 3 and 250.
    const Case cases[] = {{3.0f, 90.0f, true},
                          {4.0f, 4.0f, true},
                          {0.0f, 90.0f, false},
                          {-1.0f, 9.0f, false},
                          {9.0f, 3.0f, false},
                          {nan, 90.0f, false},
                          {3.0f, std::numeric_limits<float>::infinity(), false}};
    for (const Case& c : cases) {
        // A new source for each case, so a refused pair is seen against the defaults and not
        // against the values kept before it.
        AudioSource& s = object("Placed").addComponent<AudioSource>(
            AudioClip("engine", platform::SoundKind::Engine, 1.0), true);
        s.placeInWorld(c.nearMetres, c.farMetres);
        EXPECT_TRUE(s.spatial());
        EXPECT_EQ(s.nearDistance(), c.kept ? c.nearMetres : 5.0f) << c.nearMetres << " " << c.farMetres;
        EXPECT_EQ(s.farDistance(), c.kept ? c.farMetres : 250.0f) << c.nearMetres << " " << c.farMetres;
    }
}

TEST_F(AudioSourceTest, TheSettingsVolumesStayWithinRangeAndEachKindAnswersToItsOwn) {
    audio().setMusicVolume(0.4f);
    audio().setEffectsVolume(1.7f);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 1.0f);
    audio().setMusicVolume(std::numeric_limits<float>::quiet_NaN());
    audio().setEffectsVolume(-0.5f);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.4f) << "not a number changes nothing";
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.0f);
    // Music and effects now differ, 0.4 against 0, so a kind sent to the wrong bus shows up. The
    // cast relies on the kinds being numbered from 0 without gaps.
    for (int k = 0; k < platform::kSoundKindCount; ++k) {
        const auto kind = static_cast<platform::SoundKind>(k);
        const float expected = kind == platform::SoundKind::Music ? 0.4f : 0.0f;
        EXPECT_FLOAT_EQ(audio().volumeOf(platform::busOf(kind)), expected) << platform::nameOf(kind);
    }
}

}  // namespace

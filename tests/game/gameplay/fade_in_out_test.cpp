// The gameplay scene's screen fade and the manager's two fade operations.

#include <gtest/gtest.h>

#include <limits>

#include "support/gameplay_scene.h"

namespace gameplay_testing {
namespace {

// Drives the fade image through whole frames and reads its colour back. The fixture's helper
// starts at a chosen colour and direction, while the last tests go through the manager, which also
// schedules the turn.
class FadeInOutTest : public GameplayScene {
protected:
    // Live scene with the fade running in one direction from a given colour.
    void fadeFrom(platform::Colour colour, bool towardsClear, float speed = 30.0f) {
        startDriving();
        fadeImg->fadeSpeed = speed;
        fadeImg->toggleFade = towardsClear;
        fade->setActive(true);
        // Set last, because the first activation creates the component and makes the image
        // transparent. An earlier colour would lose its alpha.
        fadeImage->colour = colour;
    }
    float alpha() const { return fadeImage->colour.w; }
};

TEST_F(FadeInOutTest, CreationMakesTheImageTransparentKeepingItsColour) {
    fadeImage->colour = {0.2f, 0.4f, 0.6f, 0.9f};
    startDriving();
    fade->setActive(true);  // created on its first activation
    EXPECT_EQ(fadeImage->colour, (platform::Colour{0.2f, 0.4f, 0.6f, 0.0f}));
}

TEST_F(FadeInOutTest, EachFrameClosesTheSameFractionTowardsBlack) {
    fadeFrom({0.5f, 0.5f, 0.5f, 0.0f}, false);
    fadeImage->setEnabled(false);  // left so by an earlier clear fade
    frame();
    // t = fadeSpeed x frame time x fadeSpeed2 = 30 / 60 x 0.01
    const float t = 0.005f;
    EXPECT_TRUE(fadeImage->enabled());
    EXPECT_NEAR(alpha(), t, 1e-6f);
    EXPECT_NEAR(fadeImage->colour.x, 0.5f * (1 - t), 1e-6f);
    frame();
    EXPECT_NEAR(alpha(), t + (1 - t) * t, 1e-6f);
    // After 602 frames the part left is 0.995 to the power 602, about 0.05, so alpha is near 0.95
    // and within both bounds.
    runFor(10.0);
    EXPECT_GT(alpha(), 0.9f);
    EXPECT_LT(alpha(), 1.0f);  // approaches black without ever stopping there
    EXPECT_TRUE(fadeImage->enabled());
}

struct ThresholdCase {
    float alpha;
    bool paused;
    bool stops;
};

class FadeThresholdTest : public FadeInOutTest, public testing::WithParamInterface<ThresholdCase> {};

TEST_P(FadeThresholdTest, ClearFadeStopsAtFivePercentInThatFrame) {
    const ThresholdCase c = GetParam();
    fadeFrom({0.0f, 0.0f, 0.0f, c.alpha}, true);
    // With no game time passing the blend is zero, so the threshold is tested on the exact alpha
    // given.
    if (c.paused) engine.time().setTimeScale(0.0f);
    frame();
    EXPECT_EQ(fadeImage->enabled(), !c.stops);
    if (c.stops) {
        EXPECT_EQ(fadeImage->colour, platform::colours::clear);
    } else {
        EXPECT_GT(alpha(), 0.05f);
    }
    // The end of a clear fade disables the image and leaves its object active, so a later fade to
    // black has to enable the image again.
    EXPECT_TRUE(fade->activeSelf());  // nothing here deactivates it
}

INSTANTIATE_TEST_SUITE_P(Alphas, FadeThresholdTest,
                         testing::Values(ThresholdCase{0.05f, true, true},       // exactly at it, no blend
                                         ThresholdCase{0.0501f, true, false},    // just above, no blend
                                         ThresholdCase{0.0503f, false, false},   // 0.0503 x 0.995 > 0.05
                                         ThresholdCase{0.0502f, false, true}));  // 0.0502 x 0.995 < 0.05

TEST_F(FadeInOutTest, AFrameTimeOfZeroChangesNothingInEitherDirection) {
    const platform::Colour grey{0.3f, 0.3f, 0.3f, 0.5f};
    for (const bool towardsClear : {true, false}) {
        SCOPED_TRACE(towardsClear);
        fadeImg->toggleFade = towardsClear;
        // Only the first pass starts the scene. In the second the fade is already active, so
        // changing the direction and the colour is enough.
        if (!fade->activeSelf()) fadeFrom(grey, towardsClear);
        fadeImage->colour = grey;
        engine.time().setTimeScale(0.0f);
        frames(5);
        EXPECT_EQ(fadeImage->colour, grey);
        EXPECT_TRUE(fadeImage->enabled());
    }
}

TEST_F(FadeInOutTest, ASpeedThatIsNotANumberFadesNothing) {
    fadeFrom({0.3f, 0.3f, 0.3f, 0.5f}, false, std::numeric_limits<float>::quiet_NaN());
    frames(3);
    // Blending by a NaN would turn the channels into NaN, which equals nothing, so this comparison
    // would catch it.
    EXPECT_EQ(fadeImage->colour, (platform::Colour{0.3f, 0.3f, 0.3f, 0.5f}));
}

TEST_F(FadeInOutTest, StartFadeToBlackTurnsToClearTwoPointFourSecondsLater) {
    startDriving();
    ASSERT_FALSE(fade->activeSelf());
    gpm->startFadeToBlack(30.0f);
    const double calledAt = now();
    EXPECT_TRUE(fade->activeSelf());
    EXPECT_FLOAT_EQ(fadeImg->fadeSpeed, 30.0f);
    EXPECT_FALSE(fadeImg->toggleFade);

    ASSERT_TRUE(runner.runUntil([&] { return fadeImg->toggleFade; }, 1000));
    EXPECT_NEAR(now() - calledAt, 2.4, runner.frameTime());
    // The turn may come up to one frame late but not early; the tiny margin allows for rounding in
    // the summed time.
    EXPECT_GT(now() - calledAt, 2.4 - 1e-9);
    EXPECT_FLOAT_EQ(fadeImg->fadeSpeed, 30.0f);
    const float darkest = alpha();
    // 2.4 s is about 144 frames, and 1 - 0.995 to the power 144 is roughly 0.51. The screen is
    // therefore half dark when it turns.
    EXPECT_GT(darkest, 0.4f);

    // Going from 0.51 down to 0.05 takes about 465 frames at the same rate, well inside the limit
    // of 2000.
    ASSERT_TRUE(runner.runUntil([&] { return !fadeImage->enabled(); }, 2000));
    EXPECT_EQ(fadeImage->colour, platform::colours::clear);
}

TEST_F(FadeInOutTest, FadeStandsStillWhileTheGameIsPaused) {
    startDriving();
    gpm->startFadeToBlack(30.0f);
    runFor(1.0);
    ASSERT_TRUE(click(*pauseButton));
    const float held = alpha();
    // 300 frames would be 5 s of play, longer than the 1.4 s left before the turn, so a timer
    // running on real time would show here.
    frames(300);
    EXPECT_EQ(alpha(), held);
    EXPECT_FALSE(fadeImg->toggleFade);  // the turn to clear waits for game time too
    ASSERT_TRUE(click(*resumeButton));
    frame();
    EXPECT_GT(alpha(), held);
}

}  // namespace
}  // namespace gameplay_testing

/*
 * Checks the mission countdown: the budget each level starts with, the label text, the failure at
 * one second left and the stop below zero. Several tests start driving in the full gameplay scene,
 * overwrite timeLeft and run a few frames, which reaches the end without waiting out a budget.
 * Frames of 1/64 s, exact in binary, are used where the limit must be hit exactly. The last group
 * runs the timer with no manager, where a time-out becomes an error line.
 */
#include "game/gameplay/timer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/gameplay/game_play_manager.h"
#include "game/state/game_constants.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"
#include "support/gameplay_scene.h"

namespace {

using tanker::GameConstants;
using tanker::Timer;

// The countdown where the scene puts it: on the manager's timeMain, inside the HUD.
class TimerTest : public gameplay_testing::GameplayScene {
protected:
    TimerTest() {
        // timeMain sits in the HUD, so the countdown stands still whenever either is inactive;
        // tests that need it to run call startDriving first.
        timer = &timeMain->addComponent<Timer>();
        timer->text = *timerText;
    }

    bool levelFailed() { return gpm->oneTimeCheck && levelFailPanel->activeSelf(); }

    Timer* timer = nullptr;
};

// ---- the first frame -------------------------------------------------------------

struct FirstFrame {
    int level;
    float timeLeft;
    float minutes;
    float seconds;
    const char* label;
};

class TimerFirstFrameTest : public TimerTest, public ::testing::WithParamInterface<FirstFrame> {};

TEST_P(TimerFirstFrameTest, ShowsTheBudgetLessTheFirstFrame) {
    GameConstants::activeLevel = GetParam().level;
    runner.setFrameTime(0.02);
    start();
    frame();
    // Counted once, at start: the level loader then hides the HUD, and the countdown with it,
    // under the objective dialog.
    EXPECT_FLOAT_EQ(timer->timeLeft, GetParam().timeLeft);
    EXPECT_FLOAT_EQ(timer->minutes, GetParam().minutes);
    // Taking 480 from 499.98 keeps the coarser rounding error of the larger float, so seconds need
    // a wider tolerance than EXPECT_FLOAT_EQ allows.
    EXPECT_NEAR(timer->seconds, GetParam().seconds, 1e-3f);
    EXPECT_EQ(timerText->text, GetParam().label);
    EXPECT_FALSE(timer->stop);
}

// With a 0.02 s frame, level 1 has 500 - 0.02 = 499.98 s: 8 minutes and 19.98 s, shown as 20.
// Level 4 has 299.98 s: 4 minutes and 59.98 s, which would round to 60, so seconds reads 59.0.
INSTANTIATE_TEST_SUITE_P(Levels, TimerFirstFrameTest,
                         ::testing::Values(FirstFrame{1, 499.98f, 8.0f, 19.98f, "8:20"},
                                           FirstFrame{4, 299.98f, 4.0f, 59.0f, "4:59"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

struct Budget {
    int level;
    float seconds;
    const char* label;
};

class TimerBudgetTest : public TimerTest, public ::testing::WithParamInterface<Budget> {};

TEST_P(TimerBudgetTest, EachLevelGetsItsBudget) {
    GameConstants::activeLevel = GetParam().level;
    // A first frame that takes no game time shows the whole budget.
    engine.time().setTimeScale(0.0f);
    start();
    frame();
    EXPECT_EQ(timer->timeLeft, GetParam().seconds);
    EXPECT_EQ(timerText->text, GetParam().label);
}

// Levels 1 and 8 have budgets of their own; the other numbers here, including 9 and 0 outside the
// level range, get 300 s. 700 s is 11 minutes and 40 s.
INSTANTIATE_TEST_SUITE_P(Levels, TimerBudgetTest,
                         ::testing::Values(Budget{1, 500.0f, "8:20"}, Budget{2, 300.0f, "5:00"},
                                           Budget{3, 300.0f, "5:00"}, Budget{4, 300.0f, "5:00"},
                                           Budget{5, 300.0f, "5:00"}, Budget{6, 300.0f, "5:00"},
                                           Budget{7, 300.0f, "5:00"}, Budget{8, 700.0f, "11:40"},
                                           Budget{9, 300.0f, "5:00"}, Budget{0, 300.0f, "5:00"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// ---- the label while driving --------------------------------------------------------

struct Remaining {
    const char* name;
    float timeLeft;  // after the frame
    const char* label;
    bool fails;
};

class TimerLabelTest : public TimerTest, public ::testing::WithParamInterface<Remaining> {
protected:
    // Exact in binary, so that 1.0 s left is exactly 1.0 after the frame.
    static constexpr float kFrame = 1.0f / 64.0f;
};

TEST_P(TimerLabelTest, ShowsMinutesAndSecondsAndFailsAtOneSecondLeft) {
    runner.setFrameTime(kFrame);
    startDriving();
    ASSERT_FALSE(levelFailed());

    // The frame takes kFrame off before the label is written, so it is added here first: for 1.0
    // the countdown starts at 1.015625 and lands on exactly 1.0, the limit at which the level
    // fails.
    timer->timeLeft = GetParam().timeLeft + kFrame;
    frame();

    EXPECT_EQ(timerText->text, GetParam().label) << "timeLeft " << timer->timeLeft;
    EXPECT_EQ(levelFailed(), GetParam().fails);
    EXPECT_EQ(errorLines(), 0u) << ::testing::PrintToString(engine.log().texts());
}

// 62.5 s is 1 minute and 2.5 s, shown as 1:03, where rounding to even would give 1:02. 59.5 s and
// 119.9 s would both round up to 60 seconds, so they stay at 59. The failure includes 1.0 itself,
// while 1.5 s still plays on.
INSTANTIATE_TEST_SUITE_P(
    Times, TimerLabelTest,
    ::testing::Values(Remaining{"Left61_2", 61.2f, "1:01", false},
                      Remaining{"Left59_7", 59.7f, "0:59", false}, Remaining{"Left1_0", 1.0f, "0:01", true},
                      // Seconds round halfway away from zero...
                      Remaining{"Left62_5", 62.5f, "1:03", false}, Remaining{"Left2_5", 2.5f, "0:03", false},
                      Remaining{"Left0_5", 0.5f, "0:01", true}, Remaining{"Left58_5", 58.5f, "0:59", false},
                      // ...and never show 60.
                      Remaining{"Left59_5", 59.5f, "0:59", false},
                      Remaining{"Left119_9", 119.9f, "1:59", false},
                      Remaining{"Left1_5", 1.5f, "0:02", false},
                      Remaining{"Left600_0", 600.0f, "10:00", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerTest, StandsStillAtTimeScaleZero) {
    startDriving();
    frames(10);
    ASSERT_TRUE(click(*pauseButton));
    ASSERT_EQ(timeScale(), 0.0f);
    const float left = timer->timeLeft;
    const std::string shown = timerText->text;

    frames(120);
    EXPECT_EQ(timer->timeLeft, left);
    EXPECT_EQ(timerText->text, shown);

    ASSERT_TRUE(click(*resumeButton));
    frames(5);
    EXPECT_LT(timer->timeLeft, left);
}

TEST_F(TimerTest, TimeOutFailsTheLevelAndTheLabelStaysAtTheLastSecond) {
    runner.setFrameTime(1.0 / 64.0);
    startDriving();
    // 0.25 s is 16 frames of 1/64 s, so the limit of 1.0 is met on frame 16. The failure sets the
    // time scale to 0 and the last 4 frames take nothing off, which is why timeLeft is exactly
    // 1.0. stop stays false because the pause holds the countdown, not the flag.
    timer->timeLeft = 1.25f;
    frames(20);

    EXPECT_TRUE(levelFailed());
    EXPECT_EQ(gpm->failureCause(), tanker::FailureCause::TimeUp);
    EXPECT_EQ(failCauseText->text, "Time ran out.");
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(timer->timeLeft, 1.0f);
    EXPECT_EQ(timerText->text, "0:01");
    EXPECT_FALSE(timer->stop);
    EXPECT_EQ(errorLines(), 0u) << ::testing::PrintToString(engine.log().texts());
}

TEST_F(TimerTest, BelowZeroTheCountdownStopsAtZero) {
    runner.setFrameTime(1.0 / 64.0);
    startDriving();
    timer->timeLeft = 1.0f;
    frame();
    ASSERT_TRUE(levelFailed());
    // Something lets time run on after the failure.
    engine.time().setTimeScale(1.0f);
    runFor(1.5);

    EXPECT_TRUE(timer->stop);
    // timeLeft keeps the negative value it reached, while minutes, seconds and the label are held
    // at zero. With stop set, further time does not change it.
    EXPECT_LT(timer->timeLeft, 0.0f);
    EXPECT_EQ(timer->minutes, 0.0f);
    EXPECT_EQ(timer->seconds, 0.0f);
    EXPECT_EQ(timerText->text, "0:00");
    const float left = timer->timeLeft;
    runFor(1.0);
    EXPECT_EQ(timer->timeLeft, left);
}

TEST_F(TimerTest, StartTimerRestartsAStoppedCountdown) {
    startDriving();
    timer->stop = true;
    timer->startTimer(90.0f);
    EXPECT_FALSE(timer->stop);
    // startTimer writes the label itself: no frame has run since the call.
    EXPECT_EQ(timerText->text, "1:30");
    frames(30);
    EXPECT_LT(timer->timeLeft, 90.0f);
}

TEST_F(TimerTest, FreeRoamHasNoCountdown) {
    GameConstants::activeMode = 2;
    startDriving();
    ASSERT_FALSE(timeMain->activeInHierarchy());
    // Half a second above the failure limit, so 5 s would fail the level if the countdown ran at
    // all in free roam.
    timer->timeLeft = 1.5f;

    runFor(5.0);
    EXPECT_EQ(timer->timeLeft, 1.5f);
    EXPECT_FALSE(levelFailed());
}

// ---- values a corrupt budget could bring ------------------------------------------------

TEST_F(TimerTest, BudgetThatIsNotAFiniteNumberIsRefusedWithAnErrorLine) {
    startDriving();
    const float left = timer->timeLeft;
    const std::string shown = timerText->text;
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        // Cleared for each value, so that the one error line counted belongs to this call.
        engine.log().clear();
        timer->startTimer(bad);
        EXPECT_EQ(errorLines(), 1u) << bad;
        EXPECT_TRUE(logMentions("budget")) << ::testing::PrintToString(engine.log().texts());
        EXPECT_EQ(timer->timeLeft, left);
        EXPECT_EQ(timerText->text, shown);
    }
}

struct Extreme {
    const char* name;
    float timeLeft;
    const char* pattern;  // POSIX extended regular expression of the label
};

class TimerExtremeTest : public TimerTest, public ::testing::WithParamInterface<Extreme> {};

TEST_P(TimerExtremeTest, LabelIsDefinedForEveryFloat) {
    startDriving();
    // Written straight to the field, past the finite-number check in startTimer, so the label code
    // has to cope with the value itself.
    timer->timeLeft = GetParam().timeLeft;
    frame();
    EXPECT_THAT(timerText->text, ::testing::MatchesRegex(GetParam().pattern));
}

// At 60 x 2^34 s neighbouring floats are 65536 apart, so the frame's time is lost and the label is
// 2^34 minutes and no seconds. The largest float, about 3.4e38, divided by 60 is about 5.7e36, a
// number of 37 digits. The tiny value falls below zero within the frame and shows 0:00.
INSTANTIATE_TEST_SUITE_P(Values, TimerExtremeTest,
                         ::testing::Values(
                             // 60 x 2^34 s: more minutes than an int holds.
                             Extreme{"BeyondIntMinutes", 1030792151040.0f, "17179869184:00"},
                             Extreme{"LargestFloat", std::numeric_limits<float>::max(),
                                     "[0-9]{37}:[0-5][0-9]"},
                             Extreme{"NaN", std::numeric_limits<float>::quiet_NaN(), "0:00"},
                             Extreme{"MinusInfinity", -std::numeric_limits<float>::infinity(), "0:00"},
                             Extreme{"Tiny", std::numeric_limits<float>::denorm_min(), "0:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- without a gameplay manager ----------------------------------------------------------

class TimerWithoutManagerTest : public testing_support::EngineFixture {
protected:
    TimerWithoutManagerTest() {
        // GameConstants is static state that outlives a test, so it is reset here; the 8:20
        // expected below depends on the level 1 budget.
        GameConstants::resetToInitialValues();
        runner.setFrameTime(1.0 / 64.0);
        auto& o = object("TimeMain");
        label = &o.addComponent<platform::Text>();
        timer = &o.addComponent<Timer>();
        timer->text = *label;
    }
    platform::Text* label = nullptr;
    Timer* timer = nullptr;
};

TEST_F(TimerWithoutManagerTest, CountsButEachTimedOutFrameIsOneAuthoringFault) {
    start();
    frame();
    EXPECT_EQ(label->text, "8:20");
    EXPECT_EQ(engine.log().errorCount(), 0u);

    timer->timeLeft = 1.0f + 2.0f / 64.0f;
    frames(4);  // 1.015625 left, then 1.0, 0.984375, 0.96875
    EXPECT_EQ(label->text, "0:01");
    // 1.0, 0.984375 and 0.96875 are at or below the limit, one error each. With no manager to
    // pause the game the countdown runs on, so the fault repeats every frame.
    EXPECT_EQ(engine.log().errorCount(), 3u) << ::testing::PrintToString(engine.log().texts());
    for (const std::string& line : engine.log().texts()) {
        if (line.rfind("error:", 0) == 0) {
            EXPECT_NE(line.find("Timer"), std::string::npos) << line;
        }
    }
}

}  // namespace

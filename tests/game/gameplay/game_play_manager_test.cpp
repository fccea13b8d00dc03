// One level of the gameplay scene from its start to each outcome: the per-level
// reset, the fuel gauge, failure, completion with its reward and unlock, the
// rate panel, pause and the ways out of the scene.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "game/state/float_text.h"
#include "platform/application.h"
#include "platform/settings_store.h"
#include "support/gameplay_scene.h"

namespace gameplay_testing {
namespace {

using tanker::GameConstants;

// Adds two probes to the shared scene: one for the failure screen being up, one for the timed
// calls the manager still has waiting.
class GamePlayManagerTest : public GameplayScene {
protected:
    // The panel alone is not enough, as it can be hidden again behind the confirmation panel while
    // oneTimeCheck stays set. Both together mean that GameOver has run and its screen is the one
    // on show.
    bool failed() { return levelFailPanel->activeSelf() && gpm->oneTimeCheck; }
    // Goes through the scheduler's waiting calls and adds 1 for each that belongs to this manager
    // and has the given method name. A call scheduled twice counts as 2, so the tests can tell a
    // single failure from a repeated one.
    int pendingCalls(const std::string& name) {
        int n = 0;
        for (const auto& p : engine.scheduler().pending()) n += p.owner == gpm && p.name == name;
        return n;
    }
};

// ---- start ---------------------------------------------------------------------

TEST_F(GamePlayManagerTest, SceneStartsWithoutAuthoringFaults) {
    startDriving();
    frames(3);
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

TEST_F(GamePlayManagerTest, StartResetsThePerLevelStateOfTheLastPlay) {
    // These flags are static and outlive a scene. Each one starts at the opposite of the value
    // expected below, so a reset that is left out shows up as a failed check.
    GameConstants::isLevelComplete = true;
    GameConstants::isLevelFail = true;
    GameConstants::firstObjectiveCleared = true;
    GameConstants::secondObjectiveCleared = true;
    GameConstants::thirdObjectiveCleared = true;
    GameConstants::fourthObjectiveCleared = true;
    GameConstants::hitCount = 5;
    // A stopped clock and paused audio are what a failed or completed level leaves behind, so the
    // next start has to undo both.
    engine.time().setTimeScale(0.0f);
    audio().setPaused(true);

    // start() covers creation only and the start steps run in the following frame. The music
    // volume is read between the two, which ties it to the creation step.
    start();
    EXPECT_FLOAT_EQ(musicSource->volume(), 0.3f);  // creation step
    frame();

    EXPECT_FALSE(GameConstants::isLevelComplete);
    EXPECT_FALSE(GameConstants::isLevelFail);
    EXPECT_FALSE(GameConstants::firstObjectiveCleared);
    EXPECT_FALSE(GameConstants::secondObjectiveCleared);
    EXPECT_FALSE(GameConstants::thirdObjectiveCleared);
    EXPECT_FALSE(GameConstants::fourthObjectiveCleared);
    EXPECT_EQ(GameConstants::hitCount, 0);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(audio().paused());
    // The failure flag of the last play was cleared before the first per-frame step looked at it.
    EXPECT_FALSE(levelFailPanel->activeSelf());
    // GameOver hides the truck, so a truck still active is a second sign that the old failure flag
    // did not act.
    EXPECT_TRUE(truck->activeSelf());
}

class GamePlayNextButtonTest : public GamePlayManagerTest, public testing::WithParamInterface<int> {};

TEST_P(GamePlayNextButtonTest, IsHiddenFromTheStartOnlyInTheLastLevel) {
    GameConstants::activeLevel = GetParam();
    start();
    frame();
    // Only 8 hides the button. With 9 it stays visible, so the rule is equality with 8 and not an
    // upper bound; 7 and 9 test both sides.
    EXPECT_EQ(nextBtn->activeSelf(), GetParam() != 8);
}

INSTANTIATE_TEST_SUITE_P(Levels, GamePlayNextButtonTest, testing::Values(1, 7, 8, 9));

// ---- the fuel gauge ------------------------------------------------------------

TEST_F(GamePlayManagerTest, GaugeFollowsTheTruckFromTwoAndAHalfSeconds) {
    // The truck holds 30 from the start while the slider still shows its authored full value, so
    // the two can be told apart until the gauge begins to follow.
    vehicle->setFuel(30.0f);
    start();
    runFor(2.45);
    EXPECT_FALSE(gpm->fuelCheck);
    EXPECT_FLOAT_EQ(fuelSlider->value(), kFuelCapacity);  // the authored value
    // 2.45 s and then 0.1 s more put the two readings on either side of the 2.5 s mark.
    runFor(0.1);
    EXPECT_TRUE(gpm->fuelCheck);
    EXPECT_FLOAT_EQ(fuelSlider->value(), 30.0f);
    vehicle->setFuel(12.5f);
    frame();
    EXPECT_FLOAT_EQ(fuelSlider->value(), 12.5f);
}

TEST_F(GamePlayManagerTest, EmptyGaugeFailsThreeSecondsLaterEvenWhenFuelIsBoughtMeanwhile) {
    // Coins are in store for the fullTank() call below.
    settings().setFloat(GameConstants::currency, 500.0f);
    vehicle->setFuel(0.5f);
    start();
    // The truck's 0.5 reaches the slider only once the gauge follows the truck, so this wait takes
    // in the first 2.5 s as well. The manager compares the slider and not the tank, with 1 as its
    // limit.
    ASSERT_TRUE(runner.runUntil([&] { return fuelSlider->value() <= 1.0f; }, 600));
    frame();  // the first per-frame step that reads the empty gauge
    const double emptyAt = now();
    // Exactly one call may be waiting, however many frames the gauge stays at or below the limit.
    ASSERT_EQ(pendingCalls("GameOver"), 1);

    // The refill brings the gauge back to capacity but does not withdraw the waiting call, so the
    // failure still comes when its three seconds are over.
    gpm->fullTank();
    frame();
    EXPECT_FLOAT_EQ(fuelSlider->value(), kFuelCapacity);
    ASSERT_TRUE(runner.runUntil([&] { return failed(); }, 600));
    // The call runs in the first frame at or after its due time, so it can be late by up to one
    // frame. The next check rules out the other side of this tolerance.
    EXPECT_NEAR(now() - emptyAt, 3.0, runner.frameTime());
    EXPECT_GT(now() - emptyAt, 3.0 - 1e-9);  // not a frame early
    EXPECT_FALSE(truck->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
}

// The limit includes 1 itself: a gauge authored at 1.0 fails the level, one at 1.01 does not.
struct AuthoredGaugeCase {
    float authored;
    bool fails;
};

class GamePlayAuthoredGaugeTest : public GamePlayManagerTest,
                                  public testing::WithParamInterface<AuthoredGaugeCase> {};

TEST_P(GamePlayAuthoredGaugeTest, AtOneOrLessSchedulesTheFailureInTheFirstFrame) {
    // Only the slider is changed here and the tank stays full. A failure scheduled in the first
    // frame therefore comes from the slider's authored value, which is checked well before the
    // gauge follows the truck.
    fuelSlider->setValueWithoutNotify(GetParam().authored);
    start();
    frame();
    EXPECT_EQ(pendingCalls("GameOver"), GetParam().fails ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Gauges, GamePlayAuthoredGaugeTest,
                         testing::Values(AuthoredGaugeCase{1.0f, true}, AuthoredGaugeCase{0.25f, true},
                                         AuthoredGaugeCase{0.0f, true}, AuthoredGaugeCase{1.01f, false}));

TEST_F(GamePlayManagerTest, AuthoredEmptyGaugeEndsTheLevelThreeSecondsAfterTheFirstFrame) {
    fuelSlider->setValueWithoutNotify(1.0f);
    start();
    frame();
    const double firstFrame = now();
    // 2.9 s lies between the moment the gauge starts to follow, 2.5 s, and the failure due at 3 s.
    // By now the gauge reads full, yet the call scheduled in the first frame still stands.
    runFor(2.9);
    EXPECT_FLOAT_EQ(fuelSlider->value(), kFuelCapacity);  // following the full truck since 2.5 s
    EXPECT_FALSE(failed());
    ASSERT_TRUE(runner.runUntil([&] { return failed(); }, 600));
    EXPECT_NEAR(now() - firstFrame, 3.0, runner.frameTime());
}

TEST_F(GamePlayManagerTest, AnEmptyGaugeUnderTheFailurePanelSchedulesNoMoreFailures) {
    vehicle->setFuel(0.0f);
    start();
    ASSERT_TRUE(runner.runUntil([&] { return failed(); }, 600));
    // The number is compared with itself and not with zero, because calls queued before the panel
    // came up may still be waiting. With the clock stopped they do not come due, so a frame step
    // that kept scheduling would make the count grow.
    const int pending = pendingCalls("GameOver");
    frames(120);  // time stands still under the panel
    EXPECT_EQ(pendingCalls("GameOver"), pending);
}

// ---- failure -------------------------------------------------------------------

TEST_F(GamePlayManagerTest, FailureFlagFailsTheLevelInTheSameFrame) {
    startDriving();
    GameConstants::isLevelFail = true;
    // One frame is enough: the flag fails the level at once, without the three seconds an empty
    // gauge is given.
    frame();
    EXPECT_TRUE(failed());
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
}

TEST_F(GamePlayManagerTest, GameOverShowsTheFailureScreen) {
    startDriving();
    // The gauge must already follow the truck here, or the frames after GameOver would not show
    // how it copes with a hidden one.
    runFor(2.6);
    ASSERT_TRUE(gpm->fuelCheck);
    gpm->GameOver();
    EXPECT_TRUE(mainCanvas->activeSelf());
    EXPECT_FALSE(miniMapCanvas->activeSelf());
    EXPECT_FALSE(cash->activeSelf());
    EXPECT_FALSE(truck->activeSelf());
    EXPECT_TRUE(levelFailPanel->activeSelf());
    EXPECT_TRUE(audio().paused());
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(gpm->oneTimeCheck);
    // With the truck hidden the gauge keeps its value, frame after frame, without a fault.
    frames(5);
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

TEST_F(GamePlayManagerTest, GameOverActsOncePerSceneLoad) {
    startDriving();
    gpm->GameOver();
    // This leaves the failure panel hidden while oneTimeCheck is still set, the state in which a
    // second GameOver would be visible as the panel coming back.
    ASSERT_TRUE(click(*failHomeButton));  // swaps in the confirmation panel
    ASSERT_FALSE(levelFailPanel->activeSelf());
    ASSERT_TRUE(confirmPanel->activeSelf());

    // Both ways into the failure are tried again: the flag read by the frame step, and then a
    // direct call.
    GameConstants::isLevelFail = true;
    frames(3);
    gpm->GameOver();
    EXPECT_FALSE(levelFailPanel->activeSelf());
    EXPECT_TRUE(confirmPanel->activeSelf());
    // The list holds one entry in total, so neither repeated attempt showed another interstitial.
    EXPECT_EQ(ads().placementsOf("showInterstitial"), std::vector<int>{3});

    // Declining leads back to the failure panel, although GameOver itself would no longer open it.
    ASSERT_TRUE(click(*confirmNoButton));
    EXPECT_TRUE(levelFailPanel->activeSelf());
    EXPECT_FALSE(confirmPanel->activeSelf());
}

// ---- completion ----------------------------------------------------------------

struct RewardCase {
    std::optional<float> stored;  // none: the key is absent
    float gauge;
    // The saved total keeps its fraction, while the text is rounded. With 100 coins and a gauge of
    // 20.25 the reward is 400 + 20.25 = 420.25 and the total 520.25.
    float expectedCoins;
    // The text names the reward of this completion and not the new total: "420" in the first case,
    // where 520.25 is saved.
    const char* expectedText;
};

class GamePlayRewardTest : public GamePlayManagerTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(GamePlayRewardTest, PaysFourHundredPlusTheGauge) {
    const RewardCase c = GetParam();
    // Without a stored value the key is not written at all, which is how a first run looks.
    if (c.stored) settings().setFloat(GameConstants::currency, *c.stored);
    vehicle->setFuel(c.gauge);
    startDriving();
    runFor(2.6);  // the gauge now reads the truck
    ASSERT_FLOAT_EQ(fuelSlider->value(), c.gauge);
    gpm->LevelComplete();
    // The fallback of -1 is not among the expected totals, so a reward that was never saved cannot
    // pass for a result.
    const float coins = settings().getFloat(GameConstants::currency, -1.0f);
    if (std::isinf(c.expectedCoins)) {
        EXPECT_EQ(coins, c.expectedCoins);
    } else {
        EXPECT_FLOAT_EQ(coins, c.expectedCoins);
    }
    EXPECT_EQ(currencyText->text, c.expectedText);
}

// The two halfway cases belong together. Rounding halves up would give 438 and 437, rounding them
// down 437 and 436; only rounding to the even neighbour gives 438 and 436. In the damaged saves,
// adding 420.25 to NaN or to an infinity would leave it as it was, so the stored value has to be
// dropped before the sum.
INSTANTIATE_TEST_SUITE_P(
    Rewards, GamePlayRewardTest,
    testing::Values(RewardCase{100.0f, 20.25f, 520.25f, "Reward Coins :420"},
                    RewardCase{0.0f, 37.5f, 437.5f, "Reward Coins :438"},  // halfway: to the even 438
                    RewardCase{0.0f, 36.5f, 436.5f, "Reward Coins :436"},  // halfway: to the even 436
                    RewardCase{std::nullopt, 62.0f, 462.0f, "Reward Coins :462"},
                    // A damaged save must not swallow the reward: coins that are not finite read as none.
                    RewardCase{std::numeric_limits<float>::quiet_NaN(), 20.25f, 420.25f, "Reward Coins :420"},
                    RewardCase{std::numeric_limits<float>::infinity(), 20.25f, 420.25f, "Reward Coins :420"},
                    RewardCase{-std::numeric_limits<float>::infinity(), 20.25f, 420.25f,
                               "Reward Coins :420"}));

TEST_F(GamePlayManagerTest, LevelCompleteFreezesTheSceneUnderTheCompletionPanel) {
    startDriving();
    gpm->LevelComplete();
    // Completion stops the truck by making its body kinematic, so forces no longer move it.
    // GameOver takes the other way and hides the truck.
    EXPECT_TRUE(truckBody->isKinematic());
    EXPECT_FALSE(traffic->activeSelf());
    EXPECT_FALSE(miniMapCanvas->activeSelf());
    EXPECT_FALSE(cash->activeSelf());
    EXPECT_TRUE(mainCanvas->activeSelf());
    EXPECT_TRUE(levelCompletePanel->activeSelf());
    EXPECT_TRUE(GameConstants::isLevelComplete);
    EXPECT_TRUE(audio().paused());
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
}

TEST_F(GamePlayManagerTest, EveryLevelCompletePaysAgain) {
    settings().setFloat(GameConstants::currency, 100.0f);
    vehicle->setFuel(10.0f);
    startDriving();
    runFor(2.6);
    gpm->LevelComplete();
    gpm->LevelComplete();
    // Each call pays 400 + 10 = 410, so two calls turn 100 into 920. Completion has no
    // once-per-load guard like the one GameOver keeps.
    EXPECT_FLOAT_EQ(settings().getFloat(GameConstants::currency), 100.0f + 2 * 410.0f);
}

struct UnlockCase {
    int level;
    std::optional<int> unlocked;
    int expectedLevel;
    // This is the raw stored value, not the one the manager works with. A stored 42 is read as 9,
    // and as level 4 is within that, nothing is written and 42 stays in the store.
    int expectedUnlocked;
    // The line is logged only when a level is newly unlocked. A stored 0 is read as 1, so
    // completing level 1 makes 2 the next level, stores it and logs it; a replay of level 2 with 5
    // unlocked does none of the storing or logging.
    bool logged;
};

class GamePlayNextLevelTest : public GamePlayManagerTest, public testing::WithParamInterface<UnlockCase> {};

TEST_P(GamePlayNextLevelTest, SelectsTheNextLevelAndUnlocksItWhenNeeded) {
    const UnlockCase c = GetParam();
    GameConstants::activeLevel = c.level;
    if (c.unlocked) settings().setInt(GameConstants::unlockedLevels, *c.unlocked);
    startDriving();
    gpm->LevelComplete();
    EXPECT_EQ(GameConstants::activeLevel, c.expectedLevel);
    EXPECT_EQ(settings().getInt(GameConstants::unlockedLevels, -1), c.expectedUnlocked);
    const std::string line = "activeLevelAfterIncrement : " + std::to_string(c.expectedLevel);
    // The exact line is counted first. The broader search after it also catches a line that
    // carries a different level number, which the count alone would miss in the replay cases.
    EXPECT_EQ(engine.log().count(line), c.logged ? 1u : 0u);
    EXPECT_EQ(logMentions("activeLevelAfterIncrement"), c.logged);
}

INSTANTIATE_TEST_SUITE_P(Unlocks, GamePlayNextLevelTest,
                         testing::Values(UnlockCase{3, 3, 4, 4, true},   // first completion of level 3
                                         UnlockCase{2, 5, 3, 5, false},  // replay: already unlocked
                                         UnlockCase{8, 8, 9, 9, true},   // no upper bound
                                         UnlockCase{1, std::nullopt, 2, 2, true},
                                         // Out of range in a damaged save: read as 1 or 9.
                                         UnlockCase{1, 0, 2, 2, true}, UnlockCase{1, -3, 2, 2, true},
                                         UnlockCase{3, 42, 4, 42, false}));

TEST_F(GamePlayManagerTest, RestartAfterCompletionReplaysTheCompletedLevel) {
    GameConstants::activeLevel = 3;
    settings().setInt(GameConstants::unlockedLevels, 3);
    startDriving();
    gpm->LevelComplete();
    // Completion has already moved the selection on to 4, so a restart has to step back by one to
    // replay level 3.
    ASSERT_EQ(GameConstants::activeLevel, 4);
    const auto loads = engine.sceneLoadCount();

    gpm->restartGame();
    EXPECT_EQ(GameConstants::activeLevel, 3);
    EXPECT_TRUE(loadingPanel->activeSelf());
    // Completion stopped the clock, and the reloaded level needs it running.
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(btnSound->playCount(), 1);
    // A second press before the reload must not step back past the completed level.
    gpm->restartGame();
    EXPECT_EQ(GameConstants::activeLevel, 3);

    // The load is carried out in the next frame. Two presses before it still give a single load,
    // hence loads + 1.
    frame();
    EXPECT_EQ(engine.sceneLoadCount(), loads + 1);
    EXPECT_EQ(engine.activeScene().name(), "GamePlay");
}

TEST_F(GamePlayManagerTest, RestartBeforeCompletionReplaysTheCurrentLevel) {
    GameConstants::activeLevel = 5;
    startDriving();
    // The clock is stopped by hand and not with the pause button, so setting it back to 1 must be
    // the work of restartGame() itself. Nothing was completed, so the level number must not step
    // back to 4.
    engine.time().setTimeScale(0.0f);
    gpm->restartGame();
    EXPECT_EQ(GameConstants::activeLevel, 5);
    EXPECT_TRUE(loadingPanel->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // A direct restart shows no interstitial; the pause panel's restart button in the next test
    // does.
    EXPECT_EQ(ads().countOf("showInterstitial"), 0);
    frame();
    EXPECT_EQ(engine.activeScene().name(), "GamePlay");
}

TEST_F(GamePlayManagerTest, RestartFromThePausePanelShowsItsInterstitialAndKeepsTheLevel) {
    GameConstants::activeLevel = 5;
    startDriving();
    ASSERT_TRUE(click(*pauseButton));
    // Clearing the journal after the pause click leaves only the restart's own interstitial to be
    // counted.
    ads().clearJournal();
    const auto loads = engine.sceneLoadCount();
    // No frame() follows, because the reload is already done when click() returns. After a direct
    // restartGame() call it takes one more frame.
    ASSERT_TRUE(click(*pauseRestartButton));
    EXPECT_EQ(ads().placementsOf("showInterstitial"), std::vector<int>{4});
    EXPECT_EQ(GameConstants::activeLevel, 5);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(engine.sceneLoadCount(), loads + 1);
    EXPECT_EQ(engine.activeScene().name(), "GamePlay");
}

// ---- rate panel ------------------------------------------------------------------

TEST_F(GamePlayManagerTest, RatePanelComesAtEveryThirdCompletionUntilRated) {
    startDriving();
    // Both passes run in the same scene, so the counter and the stored rating are set again at the
    // top of each one.
    for (const bool rated : {false, true}) {
        SCOPED_TRACE(rated ? "rated" : "not rated");
        GameConstants::rateUsCount = 0;
        settings().setInt(GameConstants::rateUs, rated ? 1 : 0);
        // Seven completions cover two whole rounds and the start of a third. The counter runs 1,
        // 2, 0, 1, 2, 0, 1, and the panel is offered at 3 and 6.
        for (int completion = 1; completion <= 7; ++completion) {
            SCOPED_TRACE(completion);
            gpm->toggleRatePanel(true);
            const bool offered = completion % 3 == 0 && !rated;
            EXPECT_EQ(rateUsPanel->activeSelf(), offered);
            // The counter wraps in the rated pass too; a rating suppresses the panel, not the
            // counting.
            EXPECT_EQ(GameConstants::rateUsCount, completion % 3);
            // Closing the panel must not count as a completion, or the next round of the loop
            // would find the counter one too high.
            gpm->toggleRatePanel(false);
            EXPECT_FALSE(rateUsPanel->activeSelf());
        }
    }
}

TEST_F(GamePlayManagerTest, ThirdLevelCompletionOfTheRunOffersTheRatePanel) {
    startDriving();
    gpm->LevelComplete();
    gpm->LevelComplete();
    EXPECT_FALSE(rateUsPanel->activeSelf());
    gpm->LevelComplete();
    EXPECT_TRUE(rateUsPanel->activeSelf());
    // The offer sets the counter back to 0, so the next one is three completions away.
    EXPECT_EQ(GameConstants::rateUsCount, 0);
}

TEST_F(GamePlayManagerTest, RateButtonOpensTheStorePageAndStopsTheOffers) {
    // The opener keeps a list of the links it is given, which lets the test check the address. It
    // has to be in place before the button is clicked.
    auto opener = std::make_shared<platform::RecordingUrlOpener>();
    engine.app().setUrlOpener(opener);
    // Starting at 2 makes the next completion the third.
    GameConstants::rateUsCount = 2;
    startDriving();
    gpm->LevelComplete();
    ASSERT_TRUE(rateUsPanel->activeSelf());

    ASSERT_TRUE(click(*rateButton));
    EXPECT_EQ(opener->opened, std::vector<std::string>{GameConstants::rateUsLink});
    EXPECT_EQ(settings().getInt(GameConstants::rateUs), 1);
    EXPECT_FALSE(rateUsPanel->activeSelf());
    // Closing the rate panel does not end the completed state, so the audio stays paused.
    EXPECT_TRUE(audio().paused());
    EXPECT_EQ(btnSound->playCount(), 1);

    // The counter is put back to where the next completion would bring the offer. Only the stored
    // rating can hold it back now.
    GameConstants::rateUsCount = 2;
    gpm->LevelComplete();
    EXPECT_FALSE(rateUsPanel->activeSelf());
}

// ---- pause -----------------------------------------------------------------------

TEST_F(GamePlayManagerTest, PauseAndResume) {
    startDriving();
    ASSERT_TRUE(mainCanvas->activeSelf());
    // The mode is set to something other than what resuming selects, so the switch to SingleSource
    // can be seen.
    vehicle->setEngineSoundMode(platform::EngineSoundMode::MultiSource);

    ASSERT_TRUE(click(*pauseButton));
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(audio().paused());
    EXPECT_FALSE(musicSource->audible());
    EXPECT_TRUE(btnSound->audible());  // the click is heard through the pause
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_TRUE(ads().bannerVisible());
    EXPECT_FALSE(miniMapCanvas->activeSelf());
    EXPECT_FALSE(cash->activeSelf());
    const double pausedAt = now();
    frames(10);
    // Frames go on but game time does not move at all, so the two values can be compared exactly.
    EXPECT_EQ(now(), pausedAt);

    ASSERT_TRUE(click(*resumeButton));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(audio().paused());
    EXPECT_TRUE(musicSource->audible());
    EXPECT_EQ(vehicle->engineSoundMode(), platform::EngineSoundMode::SingleSource);
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_FALSE(ads().bannerVisible());
    EXPECT_TRUE(miniMapCanvas->activeSelf());
    EXPECT_TRUE(cash->activeSelf());
    EXPECT_EQ(btnSound->playCount(), 2);
}

// ---- leaving the scene -----------------------------------------------------------

struct ExitCase {
    // This is also the name of the test instance, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char* what;
    std::function<void(tanker::GamePlayManager&)> exit;
    const char* scene;
    float timeScaleAfter;  // leaving a paused game
    int clicks;
    // Tells whether the exit itself removes the rewarded-video handler or leaves that to the
    // unloading of the scene.
    bool withdrawsReward;
};

class GamePlaySceneExitTest : public GamePlayManagerTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(GamePlaySceneExitTest, LoadsItsScene) {
    const ExitCase c = GetParam();
    startDriving();
    runFor(2.1);  // the rewarded-video handler is registered by now
    auto& completion = ads().rewardedCompletion();
    ASSERT_EQ(completion.registrationCount(*gpm, "testReward"), 1);
    // The exits are taken from a stopped clock. The two main menu exits set it going again, while
    // the two selection screens are entered with it still at 0.
    engine.time().setTimeScale(0.0f);

    c.exit(*gpm);
    EXPECT_FLOAT_EQ(timeScale(), c.timeScaleAfter);
    EXPECT_EQ(btnSound->playCount(), c.clicks);
    // This is read before the frame that loads the next scene. Afterwards the handler is gone in
    // each case, and the two kinds of exit would look alike.
    EXPECT_EQ(completion.registrationCount(*gpm, "testReward"), c.withdrawsReward ? 0 : 1);
    frame();
    EXPECT_EQ(engine.activeScene().name(), c.scene);
    EXPECT_EQ(completion.registrationCount(), 0);  // nothing of the scene survives
}

INSTANTIATE_TEST_SUITE_P(
    Exits, GamePlaySceneExitTest,
    testing::Values(ExitCase{"toMainMenu", [](tanker::GamePlayManager& m) { m.toMainMenu(); }, "MainMenu",
                             1.0f, 1, true},
                    ExitCase{"toMainMenuWithAd", [](tanker::GamePlayManager& m) { m.toMainMenuWithAd(); },
                             "MainMenu", 1.0f, 1, true},
                    ExitCase{"gotoLevelSelection", [](tanker::GamePlayManager& m) { m.gotoLevelSelection(); },
                             "LevelSelection", 0.0f, 1, false},
                    ExitCase{"toVehicleSelection", [](tanker::GamePlayManager& m) { m.toVehicleSelection(); },
                             "CharacterSelection", 0.0f, 0, false}),
    [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.what); });

TEST_F(GamePlayManagerTest, ConfirmUnlockAndCompletionPanelsFollowTheirButtons) {
    startDriving();
    // Opened by a direct call and closed by its button, so both ways into the toggle are used.
    gpm->toggleUnlockPanel(true);
    EXPECT_TRUE(unlockPanel->activeSelf());
    ASSERT_TRUE(click(*unlockCloseButton));
    EXPECT_FALSE(unlockPanel->activeSelf());

    gpm->LevelComplete();
    ASSERT_FLOAT_EQ(timeScale(), 0.0f);
    ASSERT_TRUE(click(*completeCloseButton));
    EXPECT_FALSE(levelCompletePanel->activeSelf());
    // Closing the completion panel also sets the clock running again, so it is more than a change
    // of visibility.
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    gpm->toggleComplatePanel(true);
    EXPECT_TRUE(levelCompletePanel->activeSelf());
}

// ---- quitting ----------------------------------------------------------------------

TEST_F(GamePlayManagerTest, QuitLogsTheMinutesOfGameTime) {
    runner.setFrameTime(0.0625);  // exact in binary: 480 frames are 30 s
    startDriving();
    ASSERT_TRUE(runner.runUntilGameTime(30.0));
    ASSERT_EQ(now(), 30.0);
    // Shutting down runs the quit hooks. The manager logs game seconds divided by 60, here 30 / 60
    // = 0.5.
    engine.shutdown();
    EXPECT_TRUE(engine.log().contains("min: 0.5")) << testing::PrintToString(engine.log().texts());
}

// Reads the settings file from another store while the quit hooks run, after the manager's.
class QuitProbe : public platform::Component {
public:
    // `seen` outlives the probe: shutting down frees the scene.
    QuitProbe(std::filesystem::path dir, float& seen) : dir_(std::move(dir)), seen_(seen) {}
    void onQuit() override {
        platform::Log log;
        // A second store on the same directory sees only what has been written to disk. A value
        // still held in memory by the engine's store would come out as the fallback, -1.
        platform::SettingsStore onDisk(log, dir_);
        seen_ = onDisk.getFloat(GameConstants::currency, -1.0f);
    }

private:
    std::filesystem::path dir_;
    float& seen_;
};

TEST(GamePlayManagerQuitTest, QuitFlushesTheSavedSettingsBeforeTheEngineDoes) {
    // The random number keeps test runs at the same time from sharing a directory.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tanker_gpm_quit_" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(dir);
    // The starting 0 differs from both 321.5 and -1, so a probe that never ran can be told from
    // one that found nothing on disk.
    float seen = 0.0f;
    {
        // The inner block ends the engine's life before the directory is removed below.
        platform::EngineConfig config;
        config.dataDir = dir;
        platform::Engine engine(config);
        platform::Scene& scene = engine.beginScene("GamePlay");
        // Just what the manager's start and per-frame steps reach.
        auto& music = scene.createObject("Music");
        music.setTag("Music");
        music.addComponent<platform::AudioSource>();
        auto& light = scene.createObject("Light");
        light.addComponent<platform::Light>();
        auto& lm = scene.createObject("LevelManager").addComponent<tanker::LevelManager>();
        // The level manager is here only to be referred to, and is disabled because the trucks and
        // level groups it would set up do not exist in this small scene.
        lm.setEnabled(false);
        lm.directinalLight = light;
        auto& gpm = scene.createObject("GamePlayManager").addComponent<tanker::GamePlayManager>();
        gpm.lm = lm;
        gpm.graphicsBtn1 = scene.createObject("GraphicsLow");
        gpm.graphicsBtn2 = scene.createObject("GraphicsHigh");
        gpm.fuelSlider = scene.createObject("FuelSlider").addComponent<platform::Slider>();
        // The probe is added after the manager, since its quit hook has to run after the manager's
        // to find the value on disk.
        scene.createObject("Probe").addComponent<QuitProbe>(dir, seen);
        engine.startBuiltScene();
        engine.step(0.25);
        // The coins change after the last step and nothing here saves them, so they are on disk
        // for the probe only if the manager's quit hook writes them.
        engine.settings().setFloat(GameConstants::currency, 321.5f);
        engine.shutdown();
        EXPECT_EQ(engine.log().errorCount(), 0u) << testing::PrintToString(engine.log().texts());
        // 0.0016666667 minutes are 0.1 s. The single step of 0.25 s thus moves game time by only
        // 0.1 s; the full step would give 0.0041666667.
        EXPECT_TRUE(engine.log().contains("min: 0.0016666667"))
            << testing::PrintToString(engine.log().texts());
    }
    std::filesystem::remove_all(dir);
    EXPECT_FLOAT_EQ(seen, 321.5f);
}

}  // namespace
}  // namespace gameplay_testing

// Every ad request of the gameplay scene, at its moment and in its order, read
// from the ad service's journal.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/gameplay_scene.h"

namespace gameplay_testing {
namespace {

using Requests = std::vector<std::pair<std::string, int>>;

// Brings the gameplay scene to one moment, performs it, and compares the ad service's journal with
// an expected list of kind and placement. The journal is cleared just before the act, except for
// the scene's start, so a list holds only what the act itself asked for. Order and repeats count.
// A second suite runs the two level outcomes with ads removed, and a last test compares the native
// ad's place on screen with its area.
enum class Moment {
    SceneStart,
    GameOver,
    LevelComplete,
    Pause,
    Resume,
    PauseRestart,
    PauseMainMenu,
    RewardReady,
    RewardMissing
};

// Expected pairs are compared one by one with the journal. A request without a placement, such as
// hideBanner, carries -1.
struct AdCase {
    const char* name;
    Moment moment;
    Requests expected;
};

class GamePlayAdsTest : public GameplayScene, public testing::WithParamInterface<AdCase> {
protected:
    // Keeps kind and placement of each journal entry, in the order the requests were made.
    Requests requests() {
        Requests out;
        for (const platform::AdRequest& r : ads().journal()) out.emplace_back(r.kind, r.placement);
        return out;
    }
    // Changes a copy of the current configuration, so the other ad settings stay as they were.
    // With no load delay, a video that is asked for can be there at the next press.
    void readyVideos(bool fill) {
        platform::AdServiceConfig config = ads().config();
        config.rewardedFill = fill;
        config.rewardedLoadDelay = 0.0;
        ads().setConfig(config);
    }
    // The assertions need a void function and leave only this one when they fail; the test body
    // still goes on to compare the requests. Cases that break out of the switch get one more
    // frame, those that return do not.
    void act(Moment m) {
        switch (m) {
            case Moment::SceneStart:
                start();
                frame();
                return;
            case Moment::GameOver:
                gpm->GameOver();
                break;
            case Moment::LevelComplete:
                gpm->LevelComplete();
                break;
            case Moment::Pause:
                ASSERT_TRUE(click(*pauseButton));
                return;
            case Moment::Resume:
                ASSERT_TRUE(click(*resumeButton));
                return;
            case Moment::PauseRestart:
                ASSERT_TRUE(click(*pauseRestartButton));
                return;
            case Moment::PauseMainMenu:
                ASSERT_TRUE(click(*pauseHomeButton));
                return;
            case Moment::RewardReady:
            case Moment::RewardMissing:
                ASSERT_TRUE(click(*rewardButton));
                return;
        }
        // The native-ad view asks for its ad when it first runs, in the next frame.
        frame();
    }
};

TEST_P(GamePlayAdsTest, RequestsItsAdsInOrder) {
    const AdCase& c = GetParam();
    // Has to come before the scene starts, because the start already asks for the first rewarded
    // video.
    readyVideos(c.moment != Moment::RewardMissing);
    if (c.moment != Moment::SceneStart) {
        startDriving();
        // These three buttons are pressed from the pause state, so the game is paused first.
        if (c.moment == Moment::Resume || c.moment == Moment::PauseRestart ||
            c.moment == Moment::PauseMainMenu) {
            ASSERT_TRUE(click(*pauseButton));
        }
        // Drops the requests of the start and of the preparing pause. Otherwise the Resume case,
        // for example, would also list the pause's showBanner.
        ads().clearJournal();
    }
    act(c.moment);
    EXPECT_EQ(requests(), c.expected);
}

// Both reward rows end with the same three requests as SceneStart. Before them RewardReady has an
// availability check and showRewarded, while RewardMissing has the check alone.
INSTANTIATE_TEST_SUITE_P(
    Moments, GamePlayAdsTest,
    testing::Values(
        // The first rewarded video is asked for and the menus' banner taken away.
        AdCase{"SceneStart",
               Moment::SceneStart,
               {{"isRewardedAvailable", 7}, {"loadRewarded", 7}, {"hideBanner", -1}}},
        AdCase{"GameOver",
               Moment::GameOver,
               {{"showInterstitial", 3}, {"showBanner", 0}, {"showNative", 8}, {"showNative", 8}}},
        AdCase{"LevelComplete",
               Moment::LevelComplete,
               {{"showInterstitial", 2}, {"showBanner", 0}, {"showNative", 8}, {"showNative", 8}}},
        AdCase{"Pause", Moment::Pause, {{"showBanner", 0}}},
        AdCase{"Resume", Moment::Resume, {{"hideBanner", -1}}},
        AdCase{"PauseRestart", Moment::PauseRestart, {{"showInterstitial", 4}}},
        AdCase{"PauseMainMenu", Moment::PauseMainMenu, {{"showInterstitial", 5}, {"showBanner", 0}}},
        AdCase{"RewardReady",
               Moment::RewardReady,
               {{"isRewardedAvailable", 7},
                {"isRewardedAvailable", 7},
                {"showRewarded", 7},
                {"isRewardedAvailable", 7},
                {"loadRewarded", 7},
                {"hideBanner", -1}}},
        AdCase{"RewardMissing",
               Moment::RewardMissing,
               {{"isRewardedAvailable", 7},
                {"isRewardedAvailable", 7},
                {"loadRewarded", 7},
                {"hideBanner", -1}}}),
    [](const testing::TestParamInfo<AdCase>& info) { return std::string(info.param.name); });

// A class of its own gives these cases their own suite, so the full list above does not run with
// ads removed.
class GamePlayRemovedAdsTest : public GamePlayAdsTest {};

TEST_P(GamePlayRemovedAdsTest, NoNativeAdButInterstitialAndBannerStill) {
    // Stored before the scene starts, so that it is in force from the first step.
    settings().setInt(tanker::GameConstants::removeAds, 1);
    startDriving();
    ads().clearJournal();
    // Includes the extra frame in which the native-ad view would have asked, so a missing
    // showNative really means that none was requested.
    act(GetParam().moment);
    EXPECT_EQ(requests(), GetParam().expected);
    EXPECT_FALSE(nativeAdView->enabled());
    EXPECT_FALSE(ads().nativeShowing(kNativePlacement));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, GamePlayRemovedAdsTest,
    testing::Values(
        AdCase{"GameOver", Moment::GameOver, {{"showInterstitial", 3}, {"showBanner", 0}}},
        AdCase{"LevelComplete", Moment::LevelComplete, {{"showInterstitial", 2}, {"showBanner", 0}}}),
    [](const testing::TestParamInfo<AdCase>& info) { return std::string(info.param.name); });

class GamePlayNativeAdTest : public GameplayScene {};

TEST_F(GamePlayNativeAdTest, FailurePanelShowsTheNativeAdInsideItsArea) {
    startDriving();
    gpm->GameOver();
    // The view makes its request in its first frame, so without this step there would be no
    // rectangle to read.
    frame();
    EXPECT_TRUE(nativeAdView->enabled());
    EXPECT_TRUE(nativeAdView->shown());
    // Must be an assertion that stops the test, because the next line dereferences the optional.
    ASSERT_TRUE(ads().nativeRect(kNativePlacement).has_value());
    const platform::Rect shownIn = *ads().nativeRect(kNativePlacement);
    const platform::Rect area = nativeAd->getComponent<platform::ScreenRect>()->worldRect();
    // Compared exactly: the service has to receive the area's world rectangle unrounded and
    // unshifted.
    EXPECT_EQ(shownIn.x, area.x);
    EXPECT_EQ(shownIn.y, area.y);
    EXPECT_EQ(shownIn.width, area.width);
    EXPECT_EQ(shownIn.height, area.height);
}

}  // namespace
}  // namespace gameplay_testing

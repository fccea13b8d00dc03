// The simulated ad service: initialisation, journal, formats and timings.

#include "platform/ads/ad_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/ads/ad_test_fixture.h"
#include "platform/authoring_fault.h"
#include "platform/game_object.h"
#include "platform/ui/screen_rect.h"

namespace {

using platform::AdService;
using platform::AdServiceConfig;
using platform::Rect;
using ::testing::ElementsAre;

// Starts the engine but leaves the service uninitialised, so that a test can first change the
// configuration or make requests too early. Times come in two kinds: `runFor` is used where game
// time matters, and `realSeconds` for loads and videos, which run on real time.
class AdServiceTest : public ads_testing::AdFixture {
protected:
    void SetUp() override { start(); }
    void initialised(bool consent = true) { ads().initialize(consent); }
};

struct InitialisePair {
    bool first;
    bool second;
};

// Built on the plain fixture, so the test body has to start the engine itself.
class AdServiceInitialiseTest : public ads_testing::AdFixture,
                                public ::testing::WithParamInterface<InitialisePair> {};

TEST_P(AdServiceInitialiseTest, SecondInitialiseIsIgnoredWhateverItsFlag) {
    start();
    const InitialisePair p = GetParam();
    ads().initialize(p.first);
    ads().initialize(p.second);

    EXPECT_TRUE(ads().initialized());
    // The first consent value stands. The later call is journalled with its own flag but marked as
    // ignored.
    EXPECT_EQ(ads().consent(), p.first);
    const auto& j = ads().journal();
    // Asserted rather than expected, because the lines below index both entries.
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0].kind, "initialize");
    EXPECT_EQ(j[0].flag, p.first);
    EXPECT_FALSE(j[0].ignored);
    EXPECT_EQ(j[1].kind, "initialize");
    EXPECT_EQ(j[1].flag, p.second);
    EXPECT_TRUE(j[1].ignored);
}

// All four combinations are listed, so a repeat of the same flag is checked as well as a change in
// either direction.
INSTANTIATE_TEST_SUITE_P(EitherFlag, AdServiceInitialiseTest,
                         ::testing::Values(InitialisePair{true, false}, InitialisePair{false, true},
                                           InitialisePair{true, true}, InitialisePair{false, false}));

TEST_F(AdServiceTest, InstanceIsTheRunningEnginesServiceAndOutlivesSceneLoads) {
    engine.registerScene("Other", [](platform::Scene& s) { s.createObject("Thing"); });
    initialised(false);
    // Leaves something on screen before the scene change, so the test covers the service's visible
    // state and not just its address.
    ads().showBanner(0);
    AdService* before = &AdService::instance();
    EXPECT_EQ(before, &ads());

    engine.loadSceneNow("Other");
    EXPECT_EQ(&AdService::instance(), before);
    EXPECT_TRUE(AdService::instance().initialized());
    EXPECT_FALSE(AdService::instance().consent());
    EXPECT_TRUE(AdService::instance().bannerVisible());
}

TEST_F(AdServiceTest, NothingIsShownBeforeInitialiseButEveryRequestIsJournalled) {
    ads().showBanner(0);
    ads().showInterstitial(1);
    EXPECT_FALSE(ads().isRewardedAvailable(7));
    EXPECT_FALSE(ads().showRewarded(7));
    ads().showNative(8, Rect{10, 10, 300, 200});

    const platform::AdOverlay o = ads().overlay();
    EXPECT_FALSE(o.banner);
    EXPECT_FALSE(o.interstitial);
    EXPECT_FALSE(o.rewarded);
    EXPECT_TRUE(o.natives.empty());
    EXPECT_THAT(ads().journalKinds(), ElementsAre("showBanner", "showInterstitial", "isRewardedAvailable",
                                                  "showRewarded", "showNative"));
    for (const platform::AdRequest& r : ads().journal()) {
        // The availability query is journalled like the others, but it is a question rather than a
        // request to show something, so its `ignored` flag is left unchecked.
        if (r.kind != "isRewardedAvailable") {
            EXPECT_TRUE(r.ignored) << r.kind;
        }
    }
}

TEST_F(AdServiceTest, JournalKeepsRequestsInOrderWithPlacementsAndGameTime) {
    initialised();
    ads().showBanner(0);
    runFor(0.5);
    ads().showInterstitial(3);
    ads().hideBanner();
    runFor(0.5);
    ads().loadRewarded(7);
    ads().showInterstitial(2);

    EXPECT_THAT(ads().journalKinds(), ElementsAre("initialize", "showBanner", "showInterstitial",
                                                  "hideBanner", "loadRewarded", "showInterstitial"));
    std::vector<int> placements;
    std::vector<double> times;
    for (const auto& r : ads().journal()) {
        placements.push_back(r.placement);
        times.push_back(r.gameTime);
    }
    // Requests that have no placement, here `initialize` and `hideBanner`, are journalled with -1.
    EXPECT_THAT(placements, ElementsAre(-1, 0, 3, -1, 7, 2));
    EXPECT_DOUBLE_EQ(times[1], 0.0);
    // Entry 2 was made after one run of 0.5 s and entry 5 after two. The tolerance allows for
    // rounding when frame steps are added up.
    EXPECT_NEAR(times[2], 0.5, 1e-6);
    EXPECT_NEAR(times[5], 1.0, 1e-6);
    EXPECT_THAT(ads().placementsOf("showInterstitial"), ElementsAre(3, 2));
    EXPECT_EQ(ads().countOf("showBanner"), 1);

    ads().clearJournal();
    EXPECT_TRUE(ads().journal().empty());
    EXPECT_TRUE(ads().initialized()) << "clearing the journal changes nothing else";
}

TEST_F(AdServiceTest, BannerShowsAtItsPlacementsRectangleUntilHidden) {
    initialised();
    ads().showBanner(0);
    ASSERT_TRUE(ads().bannerVisible());
    const auto o = ads().overlay();
    ASSERT_TRUE(o.banner);
    // Centred means (1920 - 728) / 2 = 596 from the left, and 1080 - 90 = 990 from the top puts
    // the banner against the bottom edge.
    EXPECT_EQ(o.banner->rect, (Rect{596, 990, 728, 90})) << "bottom centre of the 1920x1080 canvas";
    ads().hideBanner();
    EXPECT_FALSE(ads().bannerVisible());

    ads().showBanner(5);
    EXPECT_FALSE(ads().bannerVisible()) << "a placement without a banner rectangle shows nothing";
    // A request that cannot show anything is still journalled, marked as ignored.
    EXPECT_TRUE(ads().journal().back().ignored);
}

TEST_F(AdServiceTest, SwitchedOffFormatsShowNothing) {
    AdServiceConfig c;
    c.bannersAvailable = false;
    c.interstitialsAvailable = false;
    c.nativeAvailable = false;
    ads().setConfig(c);
    initialised();
    ads().showBanner(0);
    ads().showInterstitial(1);
    ads().showNative(8, Rect{0, 0, 100, 100});
    EXPECT_FALSE(ads().bannerVisible());
    EXPECT_FALSE(ads().interstitialShowing());
    EXPECT_FALSE(ads().nativeShowing(8));
    // One of each is counted: a format that is switched off hides the ad but not the request.
    EXPECT_EQ(ads().countOf("showBanner") + ads().countOf("showInterstitial") + ads().countOf("showNative"),
              3);
}

TEST_F(AdServiceTest, InterstitialStaysUntilClosed) {
    initialised();
    ads().showInterstitial(6);
    // Far longer than a rewarded video lasts, to show that no timer ends an interstitial.
    realSeconds(30.0);
    ASSERT_TRUE(ads().interstitialShowing());
    EXPECT_EQ(ads().overlay().interstitial, 6);
    ads().closeInterstitial();
    EXPECT_FALSE(ads().interstitialShowing());
    // The closing entry carries the placement of the ad that was showing, although the call names
    // none.
    EXPECT_THAT(ads().placementsOf("closeInterstitial"), ElementsAre(6));
}

// One delay with a moment on either side of it, so that a case fails both when the video is ready
// too early and when it is late.
struct LoadDelayCase {
    double delay;
    double before;  // real seconds after the load at which it is not ready yet (negative: none)
    double after;   // real seconds after the load at which it is ready
};

class AdServiceLoadDelayTest : public ads_testing::AdFixture,
                               public ::testing::WithParamInterface<LoadDelayCase> {};

TEST_P(AdServiceLoadDelayTest, RewardedBecomesAvailableAfterTheLoadDelay) {
    const LoadDelayCase p = GetParam();
    AdServiceConfig c;
    c.rewardedLoadDelay = p.delay;
    ads().setConfig(c);
    start();
    ads().initialize(true);
    EXPECT_FALSE(ads().isRewardedAvailable(7)) << "nothing is ready without a load";
    ads().loadRewarded(7);
    // A negative `before` skips the early check. With a delay of zero there is no earlier moment,
    // and the video must be ready straight after the load, before any time passes.
    if (p.before >= 0.0) {
        realSeconds(p.before);
        EXPECT_FALSE(ads().isRewardedAvailable(7));
        // Only the remainder is run, since time has already moved on: with 0.45 and 0.55 that is
        // another 0.1 s.
        realSeconds(p.after - p.before);
    }
    EXPECT_TRUE(ads().isRewardedAvailable(7));
    EXPECT_FALSE(ads().isRewardedAvailable(3)) << "a load is for its own placement";
}

INSTANTIATE_TEST_SUITE_P(Delays, AdServiceLoadDelayTest,
                         ::testing::Values(LoadDelayCase{0.0, -1.0, 0.0}, LoadDelayCase{0.5, 0.45, 0.55},
                                           LoadDelayCase{1.0, 0.95, 1.05}, LoadDelayCase{3.0, 2.9, 3.1}));

TEST_F(AdServiceTest, AnotherLoadWhileLoadingDoesNotStartTheDelayAgain) {
    initialised();
    ads().loadRewarded(7);
    realSeconds(0.6);
    ads().loadRewarded(7);
    // In total 1.1 s have passed since the first load but only 0.5 s since the second. With the
    // default delay of 1 s the video is ready only if the second load left the first one's timer
    // alone.
    realSeconds(0.5);
    EXPECT_TRUE(ads().isRewardedAvailable(7));
}

TEST_F(AdServiceTest, LoadAskedForBeforeInitialiseStartsWhenTheServiceInitialises) {
    ads().loadRewarded(7);
    // Twice the default delay passes before initialisation. The request is remembered, but this
    // time must not count towards it.
    realSeconds(2.0);
    EXPECT_FALSE(ads().isRewardedAvailable(7));
    initialised();
    EXPECT_FALSE(ads().isRewardedAvailable(7)) << "the delay counts from initialisation";
    realSeconds(1.05);
    EXPECT_TRUE(ads().isRewardedAvailable(7));
}

TEST_F(AdServiceTest, ReadyAtStartNeedsNoLoad) {
    AdServiceConfig c;
    c.rewardedReadyAtStart = true;
    ads().setConfig(c);
    // The setting makes videos ready when the service initialises, not when the configuration is
    // applied.
    EXPECT_FALSE(ads().isRewardedAvailable(7)) << "not before initialisation";
    initialised();
    EXPECT_TRUE(ads().isRewardedAvailable(7));
    ASSERT_TRUE(ads().showRewarded(7));
    // The ready state is good for one video, so after it the placement needs a load like any
    // other.
    EXPECT_FALSE(ads().isRewardedAvailable(7)) << "a shown video is used up";
}

TEST_F(AdServiceTest, LoadWithoutFillLeavesNothingAvailableAndMayBeAskedAgain) {
    AdServiceConfig c;
    c.rewardedFill = false;
    ads().setConfig(c);
    initialised();
    ads().loadRewarded(7);
    realSeconds(2.0);
    EXPECT_FALSE(ads().isRewardedAvailable(7));
    // The failed load must not leave the placement marked as loading. If it did, the next request
    // would be taken for a repeat and never finish.
    c.rewardedFill = true;
    ads().setConfig(c);
    ads().loadRewarded(7);
    realSeconds(1.05);
    EXPECT_TRUE(ads().isRewardedAvailable(7));
}

TEST_F(AdServiceTest, ShowRewardedOnlyWhenAvailableAndUsesTheVideoUp) {
    initialised();
    EXPECT_FALSE(ads().showRewarded(7));
    EXPECT_FALSE(ads().rewardedShowing());
    // The refusal shows in two places: the return value, for the caller, and the journal entry.
    EXPECT_TRUE(ads().journal().back().ignored);

    ads().loadRewarded(7);
    // Just past the default load delay of 1 s.
    realSeconds(1.05);
    ASSERT_TRUE(ads().showRewarded(7));
    EXPECT_TRUE(ads().rewardedShowing());
    EXPECT_FALSE(ads().journal().back().ignored);
    EXPECT_FALSE(ads().isRewardedAvailable(7));
}

// Begins each test with an initialised service, a video ready at placement 7 and a handler that
// counts completions in `paid`.
class AdServiceRewardedTest : public AdServiceTest {
protected:
    void SetUp() override {
        // The base must go first, because it starts the engine that the calls below rely on.
        AdServiceTest::SetUp();
        initialised();
        ads().rewardedCompletion().addHandler(platform::HandlerKey{this, "count"}, [this] { ++paid; });
        ads().loadRewarded(7);
        realSeconds(1.05);
        // A fatal failure in SetUp makes the test body be skipped, so no test runs without its
        // video.
        ASSERT_TRUE(ads().isRewardedAvailable(7));
    }
    int paid = 0;
};

TEST_F(AdServiceRewardedTest, CompletionComesOnceAfterTheDurationOnly) {
    ASSERT_TRUE(ads().showRewarded(7));
    realSeconds(4.9);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(ads().rewardedShowing());
    // Of the 5 s video 4.9 s have played, leaving 0.1. The tolerance allows for time advancing in
    // whole frames.
    EXPECT_NEAR(ads().rewardedSecondsLeft(), 0.1, 0.02);
    ASSERT_TRUE(ads().overlay().rewarded);
    EXPECT_EQ(ads().overlay().rewarded->placement, 7);

    // This brings the total to 5.1 s, just past the end.
    realSeconds(0.2);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(ads().rewardedShowing());
    EXPECT_EQ(ads().rewardedSecondsLeft(), 0.0);
    // Another two full lengths pass to show that the finished video does not raise its event
    // again.
    realSeconds(10.0);
    EXPECT_EQ(paid, 1) << "one video, one event";
    EXPECT_THAT(ads().placementsOf("rewardedCompleted"), ElementsAre(7));
}

TEST_F(AdServiceRewardedTest, ClosedBeforeTheEndPaysNothing) {
    ASSERT_TRUE(ads().showRewarded(7));
    realSeconds(2.0);
    ads().closeRewarded();
    EXPECT_FALSE(ads().rewardedShowing());
    // Long enough for the closed video to have reached its end, had its timer kept running.
    realSeconds(10.0);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(ads().countOf("rewardedCompleted"), 0);
    EXPECT_EQ(ads().countOf("closeRewarded"), 1);
}

TEST_F(AdServiceRewardedTest, FinishedByHandComesAtTheNextUpdateStep) {
    ASSERT_TRUE(ads().showRewarded(7));
    ads().finishRewarded();
    // Handlers therefore never run in the middle of the code that called `finishRewarded`; they
    // run during the next frame.
    EXPECT_EQ(paid, 0) << "the event is raised inside a frame, not inside the call";
    frame();
    EXPECT_EQ(paid, 1);
}

TEST_F(AdServiceRewardedTest, ZeroDurationEndsAtTheNextUpdateStep) {
    // Starts from the current configuration so that only the duration changes. The video loaded in
    // SetUp stays usable after the change.
    AdServiceConfig c = ads().config();
    c.rewardedVideoDuration = 0.0;
    ads().setConfig(c);
    ASSERT_TRUE(ads().showRewarded(7));
    // Even with no duration the event does not come from inside `showRewarded`, so a caller can
    // finish its own work before the reward arrives.
    EXPECT_EQ(paid, 0);
    frame();
    EXPECT_EQ(paid, 1);
}

TEST_F(AdServiceRewardedTest, LoadsAndPlaysWhileTheGameIsPaused) {
    // A time scale of 0 stops game time, so whatever still moves in this test is running on real
    // time.
    engine.time().setTimeScale(0.0f);
    const double gameTime = engine.time().time();
    ASSERT_TRUE(ads().showRewarded(7));
    // The first video was used up when it began to play, so the next load can be asked for while
    // it is still on screen.
    ads().loadRewarded(7);
    // Long enough for both the 5 s video and the 1 s load.
    realSeconds(5.1);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(ads().isRewardedAvailable(7)) << "the next load finished during the paused video";
    EXPECT_DOUBLE_EQ(engine.time().time(), gameTime);
}

TEST_F(AdServiceRewardedTest, ASecondShowWhilePlayingIsRefusedAndKeepsItsVideo) {
    ASSERT_TRUE(ads().showRewarded(7));
    ads().loadRewarded(7);
    // The second video is ready after about a second, while the first still has almost 4 s to
    // play.
    realSeconds(1.05);
    EXPECT_FALSE(ads().showRewarded(7));
    // The refused call must not use up the video that was waiting.
    EXPECT_TRUE(ads().isRewardedAvailable(7));
}

TEST_F(AdServiceTest, InvalidTimesAreRefusedWithAnErrorAndTheRestApplies) {
    AdServiceConfig c;
    c.rewardedLoadDelay = -1.0;
    // NaN needs its own case: each ordered comparison with it is false, so a plain check for
    // values below zero would let it through.
    c.rewardedVideoDuration = std::numeric_limits<double>::quiet_NaN();
    c.interstitialsAvailable = false;
    ads().setConfig(c);
    // One error for each bad time, so the first does not hide the second.
    EXPECT_EQ(engine.log().errorCount(), 2u);
    EXPECT_TRUE(logMentions("rewarded load delay"));
    // The refused times keep the values they had before, here the defaults of 1 s and 5 s, while
    // the valid switch in the same call takes effect.
    EXPECT_DOUBLE_EQ(ads().config().rewardedLoadDelay, 1.0);
    EXPECT_DOUBLE_EQ(ads().config().rewardedVideoDuration, 5.0);
    EXPECT_FALSE(ads().config().interstitialsAvailable);
}

TEST_F(AdServiceTest, NativeAdsArePerPlacementAndMoveOnASecondShow) {
    initialised();
    ads().showNative(8, Rect{100, 100, 400, 300});
    ads().showNative(8, Rect{200, 150, 400, 300});
    ads().showNative(4, Rect{0, 0, 50, 50});
    // Three calls leave two ads, because the second one for placement 8 moved the existing ad
    // instead of adding another.
    ASSERT_EQ(ads().overlay().natives.size(), 2u);
    EXPECT_EQ(ads().nativeRect(8), (Rect{200, 150, 400, 300}));
    ads().hideNative(8);
    EXPECT_FALSE(ads().nativeShowing(8));
    EXPECT_TRUE(ads().nativeShowing(4));
}

TEST_F(AdServiceTest, NativeWithABrokenRectangleIsRefusedWithAnError) {
    initialised();
    // A single value that is not finite is enough for the whole rectangle to be refused.
    ads().showNative(8, Rect{0, 0, std::numeric_limits<float>::infinity(), 10});
    EXPECT_FALSE(ads().nativeShowing(8));
    EXPECT_TRUE(logMentions("native placement 8"));
}

TEST_F(AdServiceTest, NativeInsideAScreenObjectTakesItsCanvasRectangle) {
    initialised();
    auto& panel = object("CompletePanel");
    panel.addComponent<platform::ScreenRect>(Rect{300, 100, 1000, 800});
    auto& host = object("nativeAd", &panel);
    host.addComponent<platform::ScreenRect>(Rect{50, 60, 500, 400});
    ads().showNative(8, host);
    // The host's position is relative to its parent: 300 + 50 = 350 and 100 + 60 = 160. The size
    // is the host's own.
    EXPECT_EQ(ads().nativeRect(8), (Rect{350, 160, 500, 400}));

    auto& bare = object("Bare");
    // An object without a `ScreenRect` has no place on the canvas, so the call throws instead of
    // picking one.
    EXPECT_THROW(ads().showNative(8, bare), platform::AuthoringFault);
    // The throw must come before anything is changed, so the ad already showing keeps its
    // rectangle.
    EXPECT_EQ(ads().nativeRect(8), (Rect{350, 160, 500, 400}));
}

}  // namespace

// The ad facade: one request per operation, with the placement the game gives it.

#include "game/ads/vantor_ad_handler.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/ad_service.h"
#include "support/engine_fixture.h"

namespace {

using tanker::VantorAdHandler;
using Requests = std::vector<std::pair<std::string, int>>;

// Calls the static ad facade and reads back from the ad service's journal which requests arrived,
// with which placement and in what order. A table covers the operations that pass on a single
// request. The rewarded video tests follow a longer path, where availability is asked first and
// the answer decides between showing and loading. The remaining tests check that the first
// initialisation holds and that a call finds the current engine, since the facade is never handed
// one.
class VantorAdHandlerTest : public testing_support::EngineFixture {
protected:
    // Initialising is journalled too, so the journal is cleared last and each test starts with an
    // empty one.
    VantorAdHandlerTest() {
        start();
        ads().initialize(true);
        ads().clearJournal();
    }
    platform::AdService& ads() { return engine.service<platform::AdService>(); }
    // Keeps only kind and placement, in order, so one comparison also catches extra, repeated or
    // swapped requests.
    Requests requests() {
        Requests out;
        for (const platform::AdRequest& r : ads().journal()) out.emplace_back(r.kind, r.placement);
        return out;
    }
    // Starts from a default configuration on each call, so a setting changed earlier by other
    // means is not kept.
    void rewardedReady(bool ready) {
        platform::AdServiceConfig config;
        config.rewardedReadyAtStart = ready;
        config.rewardedFill = ready;
        ads().setConfig(config);
    }
};

// A plain function pointer is enough because the facade's operations are static. The name becomes
// part of the test's name, so it must be unique and hold only letters, digits and underscores.
struct ForwardCase {
    const char* name;
    void (*operation)();
    Requests expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the struct's namespace; without it
// a failure would print the raw bytes of the case.
void PrintTo(const ForwardCase& c, std::ostream* os) {
    *os << c.name;
}

class VantorAdForwardTest : public VantorAdHandlerTest, public testing::WithParamInterface<ForwardCase> {};

TEST_P(VantorAdForwardTest, SendsOneRequestWithItsPlacement) {
    GetParam().operation();
    EXPECT_EQ(requests(), GetParam().expected);
}

// The banner goes out with 0, hiding it with -1, and the interstitials with 1 to 6, each its own
// number; the rewarded video tests below use 7. The success case, for instance, must leave exactly
// one showInterstitial with 2.
INSTANTIATE_TEST_SUITE_P(
    Placements, VantorAdForwardTest,
    testing::Values(
        ForwardCase{"showBanner", &VantorAdHandler::showBanner, {{"showBanner", 0}}},
        ForwardCase{"hideBanner", &VantorAdHandler::hideBanner, {{"hideBanner", -1}}},
        ForwardCase{"playButton", &VantorAdHandler::showPlayButtonInterstitial, {{"showInterstitial", 1}}},
        ForwardCase{"success", &VantorAdHandler::showSuccessInterstitial, {{"showInterstitial", 2}}},
        ForwardCase{"failure", &VantorAdHandler::showFailureInterstitial, {{"showInterstitial", 3}}},
        ForwardCase{
            "pauseRestart", &VantorAdHandler::showPauseRestartInterstitial, {{"showInterstitial", 4}}},
        ForwardCase{"pauseMenu", &VantorAdHandler::showPauseMenuInterstitial, {{"showInterstitial", 5}}},
        ForwardCase{"exit", &VantorAdHandler::showExitInterstitial, {{"showInterstitial", 6}}}),
    [](const testing::TestParamInfo<ForwardCase>& info) { return std::string(info.param.name); });

TEST_F(VantorAdHandlerTest, BannerShowsAtItsConfiguredPlaceAndGoesAgain) {
    VantorAdHandler::showBanner();
    // Has to stop the test, as the next line dereferences the banner.
    ASSERT_TRUE(ads().bannerVisible());
    EXPECT_EQ(ads().overlay().banner->placement, 0);
    VantorAdHandler::hideBanner();
    EXPECT_FALSE(ads().bannerVisible());
}

TEST_F(VantorAdHandlerTest, InterstitialIsFireAndForget) {
    VantorAdHandler::showSuccessInterstitial();
    EXPECT_TRUE(ads().interstitialShowing());
    VantorAdHandler::showFailureInterstitial();  // no waiting for the first to close
    EXPECT_EQ(ads().placementsOf("showInterstitial"), (std::vector<int>{2, 3}));
}

TEST_F(VantorAdHandlerTest, LoadAsksForAVideoOnlyWhenNoneIsReady) {
    rewardedReady(true);
    VantorAdHandler::loadPlexaRewaredVideo();
    EXPECT_EQ(requests(), (Requests{{"isRewardedAvailable", 7}}));

    ads().clearJournal();
    // This does not take away a video that is ready already: the show below still succeeds, and
    // only after it is there none left.
    rewardedReady(false);
    ASSERT_TRUE(ads().showRewarded(7));  // uses the ready one up
    ads().closeRewarded();
    // Drops the entries left by using up the video, so only what the load asks for is compared.
    ads().clearJournal();
    VantorAdHandler::loadPlexaRewaredVideo();
    EXPECT_EQ(requests(), (Requests{{"isRewardedAvailable", 7}, {"loadRewarded", 7}}));
}

TEST_F(VantorAdHandlerTest, ShowWithoutAVideoAsksForOneAndShowsNothing) {
    rewardedReady(false);
    VantorAdHandler::showPlexaRewardedVideo();
    EXPECT_EQ(requests(), (Requests{{"isRewardedAvailable", 7}, {"loadRewarded", 7}}));
    EXPECT_FALSE(ads().rewardedShowing());
}

TEST_F(VantorAdHandlerTest, ShowPlaysTheReadyVideo) {
    rewardedReady(true);
    EXPECT_TRUE(VantorAdHandler::isPlexaRewardedAvailable());
    // The availability question above is journalled as well and would otherwise head the list.
    ads().clearJournal();
    VantorAdHandler::showPlexaRewardedVideo();
    EXPECT_EQ(requests(), (Requests{{"isRewardedAvailable", 7}, {"showRewarded", 7}}));
    EXPECT_TRUE(ads().rewardedShowing());
    // The video counts as used from the moment it shows, not once it is closed.
    EXPECT_FALSE(VantorAdHandler::isPlexaRewardedAvailable());
}

// Does without the fixture, whose constructor has already initialised the ads. Both orders are
// tried, each on a new engine: with first = true the calls are true then false, and consent must
// stay true. This way a fixed default cannot pass for the right answer.
TEST(VantorAdHandlerInitTest, TheFirstInitialisationOfTheRunWins) {
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first);
        platform::Engine engine;
        VantorAdHandler::initializeSDK(first);
        VantorAdHandler::initializeSDK(!first);
        auto& ads = engine.service<platform::AdService>();
        EXPECT_TRUE(ads.initialized());
        EXPECT_EQ(ads.consent(), first);
        // The second call is journalled even though it is ignored, hence two entries; the indexing
        // below relies on that.
        ASSERT_EQ(ads.journal().size(), 2u);
        EXPECT_FALSE(ads.journal()[0].ignored);
        EXPECT_TRUE(ads.journal()[1].ignored);
    }
}

TEST_F(VantorAdHandlerTest, ReachesTheServiceOfTheEngineRunningAtCallTime) {
    {
        // While this engine lives beside the fixture's, it gets the call. Once the block ends,
        // calls reach the fixture's engine again, whose list holds only 1 because the 6 never went
        // there.
        platform::Engine other;
        VantorAdHandler::showExitInterstitial();
        EXPECT_EQ(other.service<platform::AdService>().placementsOf("showInterstitial"), std::vector<int>{6});
    }
    VantorAdHandler::showPlayButtonInterstitial();
    EXPECT_EQ(ads().placementsOf("showInterstitial"), std::vector<int>{1});
}

}  // namespace

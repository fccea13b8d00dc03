/*
 * Checks the consent panel together with the ad service: what accepting, declining, stored consent
 * and repeated visits do to the panel, the settings, the initialisation request and the delayed
 * banner. The scene is the main menu's, because the answer also opens or shuts the menu's back key
 * through GameConstants::policyPanelOn. Requests are read from the ad journal, which these tests
 * never clear, so counts run on across a revisit. Times are game time, measured from the click or
 * the opening.
 */
#include "game/menus/privacy_policy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/main_menu_scene.h"
#include "game/state/game_constants.h"

namespace {

using tanker::GameConstants;

// Seconds from the answer, or from an opening with stored consent, to the banner; 90 frames of
// kFrame.
constexpr double kBannerDelay = 1.5;
constexpr double kFrame = 1.0 / 60.0;

class PrivacyPolicyTest : public menu_testing::MainMenuScene {
protected:
    // Copies the matching entries in journal order, so the last element is the latest request of
    // that kind.
    std::vector<platform::AdRequest> requestsOf(const std::string& kind) {
        std::vector<platform::AdRequest> out;
        for (const platform::AdRequest& r : ads().journal()) {
            if (r.kind == kind) out.push_back(r);
        }
        return out;
    }
    // The game time the policy's banner call is due, or a negative number when none is pending.
    double bannerDue() {
        // The owner is compared as well as the name, so that only a call of the live scene's
        // policy is found.
        for (const auto& p : engine.scheduler().pending()) {
            if (p.owner == m.policy && p.name == "banner") return p.due;
        }
        return -1.0;
    }
    // Runs up to just before `due` and checks no banner came, then past it and checks one did.
    void expectBannerAt(double due, int bannersBefore) {
        // With `due` 1.5 s ahead this runs about 89 frames, and the later runFor() two more, so
        // that the 90th falls inside the second run.
        runFor(due - now() - kFrame);
        EXPECT_EQ(ads().countOf("showBanner"), bannersBefore) << "banner too early";
        runFor(2 * kFrame);
        const auto banners = requestsOf("showBanner");
        // Guards the back() below against an empty list. A failed ASSERT leaves only this helper;
        // the calling test goes on.
        ASSERT_EQ(static_cast<int>(banners.size()), bannersBefore + 1);
        EXPECT_EQ(banners.back().placement, 0);
        // 1.5 s is a whole number of frames; game time adds up frame by frame, hence the rounding.
        EXPECT_NEAR(banners.back().gameTime, due, 1e-6);
    }
};

TEST_F(PrivacyPolicyTest, FirstRunShowsThePanelAndLeavesTheServiceAlone) {
    open();
    // Twice the banner delay, long enough for a banner scheduled by mistake to appear.
    runFor(3.0);

    EXPECT_TRUE(m.privacyPanel->activeSelf());
    EXPECT_FALSE(GameConstants::policyPanelOn);
    EXPECT_FALSE(ads().initialized());
    EXPECT_EQ(ads().countOf("initialize"), 0);
    EXPECT_EQ(ads().countOf("showBanner"), 0);
}

TEST_F(PrivacyPolicyTest, AcceptSavesInitialisesWithConsentAndBringsTheBanner) {
    open();
    // Separates the answer from the opening: accepted at about 0.5 s, the banner is due at about
    // 2.0 s, while a delay counted from the opening would give 1.5 s.
    runFor(0.5);
    ASSERT_TRUE(click(*m.accept));
    // Read straight after the click and before any further frame, because the due time below is
    // compared with it exactly.
    const double answered = now();

    EXPECT_FALSE(m.privacyPanel->activeSelf());
    EXPECT_TRUE(GameConstants::policyPanelOn);
    EXPECT_EQ(settings().getInt(GameConstants::privacy, 0), 1);
    const auto inits = requestsOf("initialize");
    ASSERT_EQ(inits.size(), 1u);
    // The flag carries the consent given with the request; `ignored` tells whether the service
    // turned the request down as a repeat.
    EXPECT_TRUE(inits[0].flag);
    EXPECT_FALSE(inits[0].ignored);
    EXPECT_TRUE(ads().consent());

    EXPECT_DOUBLE_EQ(bannerDue(), answered + kBannerDelay);
    expectBannerAt(answered + kBannerDelay, 0);
    EXPECT_TRUE(ads().bannerVisible());
}

TEST_F(PrivacyPolicyTest, AcceptIsInStorageAtOnce) {
    // A separate engine that stores to disk, since the point is what a second reader finds there.
    // It is built and started by hand, as the fixture's helpers work on the fixture's own engine.
    menu_testing::DiskEngine disk;
    disk.engine.beginScene("MainMenu");
    platform::Scene& s = disk.engine.activeScene();
    menu_testing::addMusic(s);
    platform::AudioSource& click = menu_testing::addClickSound(s);
    menu_testing::MainMenuObjects menu = menu_testing::buildMainMenu(menu_testing::addCanvas(s), click);
    disk.engine.startBuiltScene();
    disk.runner.runFrame();
    // Establishes that nothing is stored before the answer, so the 1 found later comes from the
    // click.
    EXPECT_FALSE(disk.readBack()->hasKey(GameConstants::privacy));

    ASSERT_TRUE(disk.click(*menu.accept));

    // Read by a store of its own on the same folder: only what was flushed is there.
    EXPECT_EQ(disk.readBack()->getInt(GameConstants::privacy, 0), 1);
}

TEST_F(PrivacyPolicyTest, DeclineInitialisesWithoutConsentSavesNothingAndAsksAgainNextVisit) {
    open();
    ASSERT_TRUE(click(*m.decline));
    const double answered = now();

    EXPECT_FALSE(m.privacyPanel->activeSelf());
    EXPECT_FALSE(GameConstants::policyPanelOn);
    EXPECT_FALSE(settings().hasKey(GameConstants::privacy));
    const auto inits = requestsOf("initialize");
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_FALSE(inits[0].flag);
    EXPECT_TRUE(ads().initialized());
    EXPECT_FALSE(ads().consent());
    expectBannerAt(answered + kBannerDelay, 0);

    revisit();
    EXPECT_TRUE(m.privacyPanel->activeSelf());
    EXPECT_FALSE(GameConstants::policyPanelOn);
    // Still the one from the decline: without a stored answer the new visit shows the panel and
    // waits.
    EXPECT_EQ(ads().countOf("initialize"), 1);
}

TEST_F(PrivacyPolicyTest, StoredConsentHidesThePanelAndInitialisesWithConsentOnEveryVisit) {
    settings().setInt(GameConstants::privacy, 1);
    open();
    const double opened = now();

    EXPECT_FALSE(m.privacyPanel->activeSelf());
    EXPECT_TRUE(GameConstants::policyPanelOn);
    EXPECT_TRUE(ads().consent());
    expectBannerAt(opened + kBannerDelay, 0);

    revisit();
    // The banner of the second visit is timed from here, and one banner is already in the journal,
    // hence the count of 1 passed below.
    const double reopened = now();
    EXPECT_FALSE(m.privacyPanel->activeSelf());
    EXPECT_TRUE(GameConstants::policyPanelOn);
    const auto inits = requestsOf("initialize");
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_TRUE(inits[1].flag);
    // The service keeps its first initialisation of the run.
    EXPECT_TRUE(inits[1].ignored);
    EXPECT_TRUE(ads().consent());
    expectBannerAt(reopened + kBannerDelay, 1);
}

TEST_F(PrivacyPolicyTest, AcceptingAfterADeclineInTheSameRunIsSavedForTheNextRun) {
    open();
    ASSERT_TRUE(click(*m.decline));
    revisit();
    ASSERT_TRUE(click(*m.accept));

    EXPECT_EQ(settings().getInt(GameConstants::privacy, 0), 1);
    EXPECT_TRUE(GameConstants::policyPanelOn);
    // The stored answer and the service now differ: the setting says 1, but the service was
    // initialised without consent in this run and ignores the second request. The accepted answer
    // reaches it with the next run's first initialisation.
    EXPECT_FALSE(ads().consent());
    const auto inits = requestsOf("initialize");
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_TRUE(inits[1].ignored);
}

TEST_F(PrivacyPolicyTest, TogglingThePanelMovesTheBackKeyGate) {
    settings().setInt(GameConstants::privacy, 1);
    open();
    ASSERT_TRUE(GameConstants::policyPanelOn);

    // policyPanelOn runs opposite to the panel: false while it is shown, true while it is hidden.
    // The back key follows that flag, which is why the same key press has no effect here and opens
    // the prompt further down.
    m.policy->togglePrivacyPanel(true);
    EXPECT_TRUE(m.privacyPanel->activeSelf());
    EXPECT_FALSE(GameConstants::policyPanelOn);
    pressBack();
    EXPECT_FALSE(m.exitPanel->activeSelf());

    m.policy->togglePrivacyPanel(false);
    EXPECT_FALSE(m.privacyPanel->activeSelf());
    EXPECT_TRUE(GameConstants::policyPanelOn);
    pressBack();
    EXPECT_TRUE(m.exitPanel->activeSelf());
}

// One start of the scene: the counter and stored answer it finds, whether the panel must open, and
// the counter it must leave behind.
struct AskAgainCase {
    int privacyCount;
    bool consentStored;
    bool panelShown;
    int countAfter;
};

class PrivacyPolicyAskAgain : public PrivacyPolicyTest, public ::testing::WithParamInterface<AskAgainCase> {};

// The scene hides the panel here, so that only the counter can open it.
TEST_P(PrivacyPolicyAskAgain, ThreeOrMoreUnansweredVisitsOpenThePanelWithoutStoredConsent) {
    const AskAgainCase c = GetParam();
    GameConstants::privacyCount = c.privacyCount;
    // Set to the value of a hidden panel, so that a row that opens the panel has to turn it false.
    GameConstants::policyPanelOn = true;
    if (c.consentStored) settings().setInt(GameConstants::privacy, 1);
    // Hidden before open(), since the start steps decide on the panel in the first frame.
    m.privacyPanel->setActive(false);
    open();

    EXPECT_EQ(m.privacyPanel->activeSelf(), c.panelShown);
    EXPECT_EQ(GameConstants::policyPanelOn, !c.panelShown);
    EXPECT_EQ(GameConstants::privacyCount, c.countAfter);
}

// A count of 2 is one short and stays 2. At 3 the panel opens and the count returns to 0, and 7
// shows that the limit is "at least 3", not "exactly 3". With stored consent a count of 3 neither
// opens the panel nor is reset.
INSTANTIATE_TEST_SUITE_P(Counts, PrivacyPolicyAskAgain,
                         ::testing::Values(AskAgainCase{2, false, false, 2}, AskAgainCase{3, false, true, 0},
                                           AskAgainCase{7, false, true, 0}, AskAgainCase{3, true, false, 3}));

// Reading the policy is no answer: the panel stays, nothing is stored and the ad service is not
// started.
TEST_F(PrivacyPolicyTest, WebsiteOpensThePolicyPageAndAnswersNothing) {
    open();
    ASSERT_TRUE(click(*m.website));

    EXPECT_EQ(urls->opened, std::vector<std::string>{menu_testing::kPrivacyLink});
    EXPECT_TRUE(m.privacyPanel->activeSelf());
    EXPECT_FALSE(ads().initialized());
    EXPECT_FALSE(settings().hasKey(GameConstants::privacy));
}

}  // namespace

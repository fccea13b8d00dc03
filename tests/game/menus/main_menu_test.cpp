/*
 * Opens the main menu in a simulated engine and checks what a player would notice: the values
 * seeded into the settings, the back key with its exit prompt, and the ad, click sound, address or
 * scene that a button leads to. A test puts its settings in place first and then opens the scene,
 * because the start steps act on what is stored. After that it drives the objects in `m` and reads
 * the outcome from the settings, the ad journal, the sound record and the engine. Leaving and
 * returning rebuilds the scene and replaces `m`, while the settings carry over.
 */
#include "game/menus/main_menu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/menus/main_menu_scene.h"
#include "platform/screen.h"
#include "game/state/game_constants.h"

namespace {

using menu_testing::MainMenuObjects;
using tanker::GameConstants;

class MainMenuTest : public menu_testing::MainMenuScene {
protected:
    // A returning player: the consent is stored, so the panel is gone at once.
    void openWithConsent() {
        // Has to be stored before open(), whose first frame decides whether the panel stays.
        settings().setInt(GameConstants::privacy, 1);
        open();
        // With stored consent the opening itself asks the ad service to initialise. Dropping that
        // entry leaves the journal to what the test does next.
        ads().clearJournal();
    }
    // Placement numbers in the order they were requested, counted from the last clearJournal().
    std::vector<int> interstitials() { return ads().placementsOf("showInterstitial"); }
    std::size_t clicks() { return audio().playsOf("ButtonSound"); }
};

// ---- first run and what a returning player keeps ---------------------------------

TEST_F(MainMenuTest, FirstOpeningSeedsOneLevelAndHundredCoinsAndFixesTheScreen) {
    // Time is stopped beforehand, so that the scale of 1 expected below shows that the opening
    // sets it.
    engine.time().setTimeScale(0.0f);
    open();

    // The fallback of -1 differs from the seeded 1, so a missing key fails here instead of passing
    // as a default.
    EXPECT_EQ(settings().getInt(GameConstants::unlockedLevels, -1), 1);
    ASSERT_TRUE(settings().hasKey(GameConstants::currency));
    EXPECT_EQ(settings().getFloat(GameConstants::currency, -1.0f), 100.0f);
    // These keys must stay absent after the first opening. hasKey() is asked because a getter
    // would return its fallback and hide whether a default had been stored.
    for (const std::string* key :
         {&GameConstants::isSoundActive, &GameConstants::isShadowActive, &GameConstants::qualitySettings,
          &GameConstants::privacy, &GameConstants::car1, &GameConstants::rateUs, &GameConstants::removeAds}) {
        EXPECT_FALSE(settings().hasKey(*key)) << *key;
    }
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_EQ(engine.screen().orientation(), platform::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(engine.screen().sleepTimeout(), platform::sleep_timeout::kNeverSleep);
}

struct SavedProgress {
    int unlockedLevels;
    float currency;
};

class MainMenuKeepsProgress : public MainMenuTest, public ::testing::WithParamInterface<SavedProgress> {};

TEST_P(MainMenuKeepsProgress, ExistingValuesAreNeverOverwritten) {
    const SavedProgress saved = GetParam();
    settings().setInt(GameConstants::unlockedLevels, saved.unlockedLevels);
    settings().setFloat(GameConstants::currency, saved.currency);
    open();
    // The start steps run once for the opening and once more for the return, and neither run may
    // touch the saves.
    revisit();

    EXPECT_EQ(settings().getInt(GameConstants::unlockedLevels, -1), saved.unlockedLevels);
    EXPECT_EQ(settings().getFloat(GameConstants::currency, -1.0f), saved.currency);
}

// The rows with 0 coins tell a check for the key from a check for the value: seeding whenever the
// balance reads zero would turn them into 100. The row with -50 does the same for a check for "not
// above zero".
INSTANTIATE_TEST_SUITE_P(Saves, MainMenuKeepsProgress,
                         ::testing::Values(SavedProgress{1, 0.0f}, SavedProgress{5, 0.0f},
                                           SavedProgress{9, 436.5f}, SavedProgress{2, -50.0f}));

TEST_F(MainMenuTest, CoinsSpentToZeroAfterTheFirstRunStayZero) {
    open();
    // The first opening has seeded 100 by now, so a second seeding would show up as 100 instead of
    // 0.
    settings().setFloat(GameConstants::currency, 0.0f);
    revisit();
    EXPECT_EQ(settings().getFloat(GameConstants::currency, -1.0f), 0.0f);
    EXPECT_EQ(settings().getInt(GameConstants::unlockedLevels, -1), 1);
}

// ---- the back key ---------------------------------------------------------------------

TEST_F(MainMenuTest, BackKeyDoesNothingWhileTheConsentPanelIsOpen) {
    open();
    ASSERT_TRUE(m.privacyPanel->activeSelf());
    pressBack();
    pressBack();

    EXPECT_TRUE(interstitials().empty());
    EXPECT_FALSE(m.exitPanel->activeSelf());
}

// Declining hides the panel but leaves GameConstants::policyPanelOn false, so a hidden panel alone
// does not let the back key through.
TEST_F(MainMenuTest, BackKeyDoesNothingAfterADecline) {
    open();
    ASSERT_TRUE(click(*m.decline));
    pressBack();

    EXPECT_TRUE(interstitials().empty());
    EXPECT_FALSE(m.exitPanel->activeSelf());
}

TEST_F(MainMenuTest, BackKeyAfterConsentRequestsTheExitInterstitialAndOpensThePrompt) {
    open();
    ASSERT_TRUE(click(*m.accept));
    pressBack();
    EXPECT_EQ(interstitials(), std::vector<int>{6});
    EXPECT_TRUE(m.exitPanel->activeSelf());

    // Again while the prompt is open: the ad again, the prompt stays.
    pressBack();
    EXPECT_EQ(interstitials(), (std::vector<int>{6, 6}));
    EXPECT_TRUE(m.exitPanel->activeSelf());
}

TEST_F(MainMenuTest, BackKeyCountsWhenReleasedNotWhenPressed) {
    openWithConsent();
    engine.input().setKey(platform::Key::Escape, true);
    // Three frames with the key held: neither the press nor the holding may count.
    frames(3);
    EXPECT_TRUE(interstitials().empty());
    EXPECT_FALSE(m.exitPanel->activeSelf());

    engine.input().setKey(platform::Key::Escape, false);
    frame();
    EXPECT_EQ(interstitials(), std::vector<int>{6});
    EXPECT_TRUE(m.exitPanel->activeSelf());
}

TEST_F(MainMenuTest, NoResumesAndYesQuits) {
    openWithConsent();
    pressBack();
    ASSERT_TRUE(click(*m.noResume));
    EXPECT_FALSE(m.exitPanel->activeSelf());
    EXPECT_FALSE(engine.app().quitRequested());
    EXPECT_EQ(sceneName(), "MainMenu");

    pressBack();
    ASSERT_TRUE(m.exitPanel->activeSelf());
    ASSERT_TRUE(click(*m.yesExit));
    EXPECT_TRUE(engine.app().quitRequested());
}

// ---- buttons ---------------------------------------------------------------------------

struct NavigationCase {
    const char* scene;
    // A pointer to member instead of a button address: revisit() replaces the objects in `m`, and
    // the row is resolved against the current ones at the time of the click.
    platform::Button* MainMenuObjects::*button;
};

TEST_F(MainMenuTest, EachNavigationButtonRequestsPlacementOneThenLoadsItsScene) {
    const NavigationCase cases[] = {
        {"ModeSelection", &MainMenuObjects::modeSelection},
        {"LevelSelection", &MainMenuObjects::levelSelection},
        {"CharacterSelection", &MainMenuObjects::characterSelection},
        {"VehicleSelection", &MainMenuObjects::vehicleSelection},
    };
    openWithConsent();
    for (const NavigationCase& c : cases) {
        SCOPED_TRACE(c.scene);
        // The first row already stands in the menu; the later ones were carried off by the row
        // before.
        if (sceneName() != "MainMenu") revisit();
        // Cleared after revisit(), because the rebuilt menu finds the stored consent and asks for
        // initialisation again.
        ads().clearJournal();
        const std::size_t clicksBefore = clicks();

        ASSERT_TRUE(click(*(m.*c.button)));

        EXPECT_EQ(interstitials(), std::vector<int>{1});
        // The ad does not hold the scene change back.
        EXPECT_TRUE(ads().interstitialShowing());
        EXPECT_EQ(sceneName(), c.scene);
        EXPECT_EQ(clicks(), clicksBefore + 1);
        // Closed so that the next row's interstitialShowing() check cannot be met by this row's
        // ad.
        ads().closeInterstitial();
    }
}

struct LinkCase {
    const char* name;
    platform::Button* MainMenuObjects::*button;
    // The address handed to the device; none for the button that only clicks.
    const std::string* address;
};

TEST_F(MainMenuTest, RateUsAndMoreAppsOpenTheirAddressesAndMarketingOnlyClicks) {
    const LinkCase cases[] = {
        {"RateUs", &MainMenuObjects::rateUs, &GameConstants::rateUsLink},
        {"MoreApps", &MainMenuObjects::moreApps, &GameConstants::moreAppsLink},
        {"Marketing", &MainMenuObjects::marketing, nullptr},
    };
    openWithConsent();
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        urls->opened.clear();
        ads().clearJournal();
        const std::size_t clicksBefore = clicks();

        ASSERT_TRUE(click(*(m.*c.button)));

        if (c.address) {
            EXPECT_EQ(urls->opened, std::vector<std::string>{*c.address});
        } else {
            EXPECT_TRUE(urls->opened.empty());
        }
        EXPECT_EQ(clicks(), clicksBefore + 1);
        EXPECT_TRUE(ads().journal().empty());
        // One more frame, so that a scene load requested by the button would have taken effect
        // before the name is checked.
        frame();
        EXPECT_EQ(sceneName(), "MainMenu");
    }
}

}  // namespace

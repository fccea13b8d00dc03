// The level selection: which locks the saved progress opens, what a locked
// and an unlocked level button do, the asynchronous load into play and the
// time scale the screen starts with.

#include "game/menus/level_selection.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/state/game_constants.h"
#include "support/menu_scene.h"

namespace {

using tanker::GameConstants;
using tanker::LevelSelection;

// Levels are numbered from 1, and the lock and button of level n are at index n - 1.
constexpr int kLevelCount = 8;

// Builds the screen with its buttons, locks and panels but does not start it. Tests save the
// progress first and then call start(), which is when the locks are opened.
class LevelSelectionTest : public menu_testing::MenuScene {
protected:
    // Hands the base class the name of a scene that loading should not find;
    // LevelSelectionWithoutPlayTest uses this with GamePlay.
    explicit LevelSelectionTest(const std::string& missingScene = {})
        : MenuScene("LevelSelection", missingScene) {
        using platform::Rect;
        platform::GameObject& o = scene().createObject("LevelSelection");
        levels = &o.addComponent<LevelSelection>();
        levels->btnSound = *btnSound;
        for (int n = 1; n <= kLevelCount; ++n) {
            // Each button is 180 wide in a step of 200, so neighbours do not overlap: level 1
            // covers x from 100 to 280 and level 2 begins at 300.
            const Rect area{100.0f + 200.0f * static_cast<float>(n - 1), 300, 180, 180};
            platform::Button& b = menu_testing::button("Level" + std::to_string(n), area, *canvas,
                                                       [this, n] { levels->selectLevel(n); });
            levelButtons.push_back(&b);
            // The lock lies over its button and lets the pointer through, as the scene draws it.
            platform::GameObject& lock =
                menu_testing::screenObject("Lock" + std::to_string(n), area, *canvas);
            lock.addComponent<platform::Image>().raycastTarget = false;
            locks.push_back(&lock);
            // Added in level order, because the screen can tell which level a lock belongs to only
            // by its place in the list.
            levels->locks.push_back(lock);
        }
        loadButton = &menu_testing::button("Play", Rect{800, 700, 300, 100}, *canvas,
                                           [this] { levels->LoadScreen(); });
        lockedPanel = &menu_testing::panelObject("LockedPanel", *canvas);
        loading = &menu_testing::panelObject("Loading", *canvas);
        levels->lockedPanel = *lockedPanel;
        levels->loading = *loading;
    }

    // Counts every inactive lock, whether the saved progress opened it or the scene had hidden it
    // from the start.
    int hiddenLocks() const {
        int n = 0;
        for (auto* lock : locks) n += !lock->activeSelf();
        return n;
    }

    LevelSelection* levels = nullptr;
    std::vector<platform::Button*> levelButtons;
    std::vector<platform::GameObject*> locks;
    platform::Button* loadButton = nullptr;
    platform::GameObject* lockedPanel = nullptr;
    platform::GameObject* loading = nullptr;
};

// ---- locks -----------------------------------------------------------------------

struct LockCase {
    const char* name;
    // Optional so that a first run, with no key at all, stays distinct from a saved 0.
    std::optional<int> unlockedLevels;  // none: the key is absent
    // Never above the eight levels that exist, even when the saved number is: a saved 12 gives 8.
    int playable;                       // levels 1..playable are open
};

void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelLocksTest : public LevelSelectionTest, public testing::WithParamInterface<LockCase> {};

TEST_P(LevelLocksTest, OpenLevelsLoseTheirLockAndOnlyLockedOnesShowThePanel) {
    const LockCase& c = GetParam();
    if (c.unlockedLevels) settings().setInt(GameConstants::unlockedLevels, *c.unlockedLevels);
    start();
    frame();

    for (int n = 1; n <= kLevelCount; ++n) {
        const bool open = n <= c.playable;
        EXPECT_EQ(locks[n - 1]->activeSelf(), !open) << "lock of level " << n;
        // checkIfLocked shows the panel for a locked level and nothing here closes it. Without
        // this reset, the panel left by level 2 would hide a missing one for level 3.
        lockedPanel->setActive(false);
        // Despite its name, the method returns true when the level is open.
        EXPECT_EQ(levels->checkIfLocked(n), open) << "level " << n;
        EXPECT_EQ(lockedPanel->activeSelf(), !open) << "panel for level " << n;
    }
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

// Saved numbers outside 1 to 8 are the point of the later rows: 9 and 12 open all eight, while 0
// and negatives count as 1. The lowest integer is included because subtracting even one from it
// would overflow.
INSTANTIATE_TEST_SUITE_P(Progress, LevelLocksTest,
                         testing::Values(LockCase{"FirstRun", std::nullopt, 1}, LockCase{"One", 1, 1},
                                         LockCase{"Three", 3, 3}, LockCase{"All", 8, 8},
                                         LockCase{"MoreThanLocks", 12, 8}, LockCase{"AfterLastLevel", 9, 8},
                                         // A damaged save still opens the first level.
                                         LockCase{"ZeroReadsAsOne", 0, 1},
                                         LockCase{"NegativeReadsAsOne", -7, 1},
                                         LockCase{"LowestInteger", std::numeric_limits<int>::min(), 1}),
                         [](const testing::TestParamInfo<LockCase>& info) { return info.param.name; });

TEST_F(LevelSelectionTest, LocksOfLockedLevelsKeepTheVisibilityTheSceneGaveThem) {
    settings().setInt(GameConstants::unlockedLevels, 2);
    locks[5]->setActive(false);  // the scene's own choice for level 6
    start();
    frame();
    // Levels 1 and 2 are opened by the progress and level 6 was hidden by the scene, which makes
    // three. A start that also switched locks on would leave only two hidden.
    EXPECT_EQ(hiddenLocks(), 3);
    EXPECT_TRUE(locks[2]->activeSelf());
    EXPECT_FALSE(locks[5]->activeSelf());
}

// ---- level buttons -------------------------------------------------------------

TEST_F(LevelSelectionTest, LockedLevelShowsThePanelAndChangesNothingElse) {
    settings().setInt(GameConstants::unlockedLevels, 3);
    // Neither the level clicked, which is 4, nor the usual 1, so any write to it would show.
    GameConstants::activeLevel = 2;
    start();
    frame();
    const int clicksBefore = btnSound->playCount();

    // Index 3 is level 4, the first locked one when three are unlocked.
    ASSERT_TRUE(click(*levelButtons[3]));
    // Gives a load started by mistake several frames to change the scene before the checks.
    frames(5);

    EXPECT_TRUE(lockedPanel->activeSelf());
    EXPECT_EQ(GameConstants::activeLevel, 2);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(sceneName(), "LevelSelection");
    // The one load counted is this screen's own.
    EXPECT_EQ(engine.sceneLoadCount(), 1u);
    EXPECT_EQ(btnSound->playCount(), clicksBefore + 1);
}

TEST_F(LevelSelectionTest, FirstRunRefusesTheSecondLevel) {
    start();
    frame();
    // Index 1 is level 2, locked because no progress is saved and only level 1 is open then.
    ASSERT_TRUE(click(*levelButtons[1]));
    EXPECT_TRUE(lockedPanel->activeSelf());
    EXPECT_EQ(GameConstants::activeLevel, 1);
    EXPECT_EQ(sceneName(), "LevelSelection");
}

TEST_F(LevelSelectionTest, UnlockedLevelIsRecordedAndLeadsToTheShopBehindTheLoadingScreen) {
    settings().setInt(GameConstants::unlockedLevels, 3);
    start();
    frame();
    const int clicksBefore = btnSound->playCount();

    // Between frames the load waits for the end of the next frame, so the screen can be read.
    levels->selectLevel(3);
    EXPECT_EQ(GameConstants::activeLevel, 3);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(lockedPanel->activeSelf());
    // The level button's click and the one of the way to the shop.
    EXPECT_EQ(btnSound->playCount(), clicksBefore + 2);
    EXPECT_EQ(sceneName(), "LevelSelection");

    // Carries out the load that was requested between frames.
    frame();
    EXPECT_EQ(sceneName(), "CharacterSelection");
}

// ---- the asynchronous load -----------------------------------------------------

TEST_F(LevelSelectionTest, LoadScreenLoadsPlayOnceTheLoadHasReadNineTenths) {
    start();
    frame();
    ASSERT_TRUE(click(*loadButton));
    ASSERT_NE(levels->async, nullptr);
    // Keeps a share of the load, because the screen holding `async` goes with its scene while the
    // progress is still checked afterwards.
    std::shared_ptr<platform::AsyncLoad> load = levels->async;
    EXPECT_EQ(load->sceneName(), "GamePlay");
    EXPECT_TRUE(loading->activeSelf());

    // Loading: the screen stays and nothing is logged until the load reads 0.9.
    while (load->progress() < 0.9f) {
        EXPECT_EQ(sceneName(), "LevelSelection");
        EXPECT_EQ(engine.log().count("1"), 0u);
        frame();
        // Ends the loop with a message if the progress stalls, where the test would otherwise
        // hang.
        ASSERT_LT(engine.time().frameCount(), 100u) << "the load never reached 0.9";
    }
    // The load has only just reached 0.9 and the screen's routine has not yet seen it. Its log
    // line and the change of scene come with the next frame.
    EXPECT_EQ(sceneName(), "LevelSelection");
    EXPECT_EQ(engine.log().count("1"), 0u);

    frame();
    EXPECT_EQ(engine.log().count("1"), 1u);
    EXPECT_EQ(sceneName(), "GamePlay");
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    // Extra frames show that the routine finished and does not log again.
    frames(3);
    EXPECT_EQ(engine.log().count("1"), 1u);
    EXPECT_EQ(engine.sceneLoadCount(), 2u);
}

TEST_F(LevelSelectionTest, AtNineTenthsTheRoutineLetsInALoadWhoseActivationWasWithheld) {
    start();
    frame();
    ASSERT_TRUE(click(*loadButton));
    // Set between the click and the next frame. The load would now wait at 0.9, so reaching
    // GamePlay shows that the routine switches activation back on.
    levels->async->allowSceneActivation = false;
    std::shared_ptr<platform::AsyncLoad> load = levels->async;

    ASSERT_TRUE(runner.runUntil([&] { return sceneName() == "GamePlay"; }, 20));
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(engine.log().count("1"), 1u);
}

class LevelSelectionWithoutPlayTest : public LevelSelectionTest {
protected:
    // Makes GamePlay the scene that cannot be found, so LoadScreen starts a load bound to fail.
    LevelSelectionWithoutPlayTest() : LevelSelectionTest("GamePlay") {}
};

TEST_F(LevelSelectionWithoutPlayTest, ALoadThatCannotHappenTakesTheLoadingPanelDownAgain) {
    start();
    frame();
    ASSERT_TRUE(click(*loadButton));
    ASSERT_NE(levels->async, nullptr);
    // The load object exists but is already cancelled when the click returns. The routine needs
    // the following frame to notice it and hide the loading panel.
    EXPECT_TRUE(levels->async->cancelled());
    frame();
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(sceneName(), "LevelSelection");
    EXPECT_EQ(engine.log().count("1"), 0u);
    EXPECT_EQ(errorLines(), 1u) << "the unknown scene, once";
    // The click gets through only if no panel still covers the buttons.
    EXPECT_TRUE(click(*levelButtons[0])) << "the level buttons answer again";
}

// ---- time scale ------------------------------------------------------------------

TEST_F(LevelSelectionTest, EnteringWithTheGameStoppedRestoresTheTimeScale) {
    // Set before start(), so the scale of 1 read afterwards comes from the screen starting up.
    engine.time().setTimeScale(0.0f);
    start();
    frame();
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
}

}  // namespace

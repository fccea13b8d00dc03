/*
 * Checks how the menu's choices of mode, level and truck become a playable scene. A test stores
 * the choices in the static GameConstants, alters the authored scene where needed, goes live and
 * runs the first frame, then reads back which truck, level group, cameras, map target and canvases
 * are in use. The test override acts at creation and the set-up in the first frame, so choices
 * must be in place before start(). The truck is set up before the level: a fault in the truck part
 * leaves the level unopened, while an unplayable level or mode still leaves the chosen truck
 * active.
 */
#include "game/gameplay/level_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/gameplay/game_play_manager.h"
#include "platform/minimap/mini_map.h"
#include "platform/vehicle/chase_camera.h"
#include "game/state/game_constants.h"
#include "support/gameplay_scene.h"

namespace {

using platform::GameObject;
using platform::Quat;
using platform::Vec3;
using tanker::GameConstants;

// The gameplay scene with the four trucks and their win cameras as the scene author leaves them:
// inactive, each truck somewhere of its own. The fixture's own truck stays gpm.player, the value
// the author gave it. Every start point has a place and a heading of its own.
class LevelManagerTest : public gameplay_testing::GameplayScene {
protected:
    LevelManagerTest() {
        for (int n = 1; n <= 4; ++n) {
            GameObject& car = object("Car" + std::to_string(n));
            // The trucks stand at negative x and the start points at positive x, so a truck that
            // was moved cannot be mistaken for one left where it was.
            car.transform().setPosition({-30.0f * static_cast<float>(n), 0.0f, -40.0f});
            car.setActive(false);
            cars.push_back(&car);
            GameObject& cam = object("WinCamera" + std::to_string(n));
            cam.setActive(false);
            winCameras.push_back(&cam);
        }
        levelManager->Car1 = *cars[0];
        levelManager->Car2 = *cars[1];
        levelManager->Car3 = *cars[2];
        levelManager->Car4 = *cars[3];
        // The list is emptied first so that index n - 1 belongs to truck n.
        levelManager->winCamera.clear();
        for (GameObject* cam : winCameras) levelManager->winCamera.push_back(*cam);
        for (std::size_t i = 0; i < startingPoints.size(); ++i) {
            const float k = static_cast<float>(i + 1);
            // Point 1 is at (10, 0.5, 20) with a heading of 35 degrees, point 9 at (90, 0.5, -20)
            // with 315. The headings stay below a full turn, so no two of these nine are the same
            // and a wrong index fails on position and rotation alike.
            startingPoints[i]->transform().setPosition({10.0f * k, 0.5f, 25.0f - 5.0f * k});
            startingPoints[i]->transform().setRotation(platform::fromEuler(0.0f, 35.0f * k, 0.0f));
        }
    }

    // Writes the static values the menus would leave behind. It must come before start(), as the
    // test override replaces them at creation.
    void choose(int mode, int level, int character) {
        GameConstants::activeMode = mode;
        GameConstants::activeLevel = level;
        GameConstants::activeCharacter = character;
    }

    // Goes live and runs the first frame, in which every start step runs.
    void open() {
        start();
        frame();
    }

    platform::ChaseCamera& chaseCamera() { return *mainCam->getComponent<platform::ChaseCamera>(); }
    platform::MiniMap& map() { return *miniMap->getComponent<platform::MiniMap>(); }

    // Indices of the level groups that are active.
    std::vector<int> activeGroups() {
        // The results are indices from 0, so level 1 shows as 0 and the free roam area as 8.
        // activeCars() below counts from 1 instead, to match the truck numbers.
        std::vector<int> out;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (levels[i]->activeSelf()) out.push_back(static_cast<int>(i));
        }
        return out;
    }
    std::vector<int> activeCars() {
        std::vector<int> out;
        for (std::size_t i = 0; i < cars.size(); ++i) {
            if (cars[i]->activeSelf()) out.push_back(static_cast<int>(i + 1));
        }
        return out;
    }

    static void expectSameRotation(const Quat& a, const Quat& b) {
        // A quaternion and its negative describe the same rotation, so the sign of the dot product
        // is dropped. Equal rotations give 1.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-6f) << "rotations differ";
    }
    // The index counts from 0, so level n is checked with n - 1. Reading the point's own transform
    // keeps the check right if the layout in the constructor changes.
    void expectAtStart(GameObject& t, std::size_t index) {
        const platform::Transform& point = startingPoints[index]->transform();
        const Vec3 p = t.transform().position();
        const Vec3 want = point.position();
        EXPECT_FLOAT_EQ(p.x, want.x);
        EXPECT_FLOAT_EQ(p.y, want.y);
        EXPECT_FLOAT_EQ(p.z, want.z);
        expectSameRotation(t.transform().rotation(), point.rotation());
    }

    std::vector<GameObject*> cars;
    std::vector<GameObject*> winCameras;
};

TEST_F(LevelManagerTest, LevelOneWithTruckThreePutsTruckThreeOnTheFirstStartUnderTheDialog) {
    choose(1, 1, 3);
    open();

    EXPECT_EQ(activeCars(), std::vector<int>{3});
    // Truck 3 is at index 2. The manager's player, the chase camera, the win camera and the map
    // each hold their own reference, so each is checked separately.
    EXPECT_TRUE(gpm->player == cars[2]);
    EXPECT_EQ(chaseCamera().target(), cars[2]);
    EXPECT_TRUE(gpm->winCam == winCameras[2]);
    EXPECT_TRUE(map().target == cars[2]);
    EXPECT_EQ(activeGroups(), std::vector<int>{0});
    expectAtStart(*cars[2], 0);

    EXPECT_FALSE(miniMapCanvas->activeSelf());
    EXPECT_FALSE(cash->activeSelf());
    EXPECT_FALSE(mainCanvas->activeSelf());
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(errorLines(), 0u) << ::testing::PrintToString(engine.log().texts());
}

class LevelManagerTruckNumberTest : public LevelManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelManagerTruckNumberTest, BringsItsOwnTruckWithCameraWinCameraAndMapOnIt) {
    const int n = GetParam();
    GameObject* car = cars[static_cast<std::size_t>(n - 1)];
    // Level 2 is used so that the start point, index 1, differs from that of the level 1 test
    // above.
    choose(1, 2, n);
    open();
    EXPECT_EQ(activeCars(), std::vector<int>{n});
    EXPECT_TRUE(gpm->player == car);
    EXPECT_EQ(chaseCamera().target(), car);
    EXPECT_TRUE(gpm->winCam == winCameras[static_cast<std::size_t>(n - 1)]);
    EXPECT_TRUE(map().target == car);
    expectAtStart(*car, 1);
    EXPECT_EQ(errorLines(), 0u) << ::testing::PrintToString(engine.log().texts());
}

// The end of the range is excluded, so this gives trucks 1 to 4.
INSTANTIATE_TEST_SUITE_P(TrucksOneToFour, LevelManagerTruckNumberTest, ::testing::Range(1, 5));

// ---- mission levels ---------------------------------------------------------

class LevelManagerMissionLevelTest : public LevelManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelManagerMissionLevelTest, ActivatesOnlyItsGroupAndStartsThereWithTheDialogUp) {
    const int level = GetParam();
    const auto index = static_cast<std::size_t>(level - 1);
    choose(1, level, 1);
    open();

    // Comparing the whole list also proves that no second group was opened along with the right
    // one.
    EXPECT_EQ(activeGroups(), std::vector<int>{level - 1});
    expectAtStart(*cars[0], index);
    EXPECT_FALSE(mainCanvas->activeSelf());
    EXPECT_FALSE(cash->activeSelf());
    EXPECT_TRUE(dialog->activeSelf());
    // Level 1 opens without the mini-map; the others leave it as the scene has it (shown here).
    EXPECT_EQ(miniMapCanvas->activeSelf(), level != 1);
    // The arrows and the countdown belong to every mission level.
    EXPECT_TRUE(timeMain->activeSelf());
    for (GameObject* arrow : arrows) EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(errorLines(), 0u) << ::testing::PrintToString(engine.log().texts());
}

// Levels 1 to 8; the end value 9 is excluded and is covered with the unplayable choices.
INSTANTIATE_TEST_SUITE_P(LevelsOneToEight, LevelManagerMissionLevelTest, ::testing::Range(1, 9));

TEST_F(LevelManagerTest, LevelFiveLeavesAHiddenMiniMapHidden) {
    // The test above starts with the mini-map shown, so it cannot tell a level that leaves the map
    // alone from one that switches it on. Hiding it first settles that for level 5.
    miniMapCanvas->setActive(false);
    choose(1, 5, 1);
    open();
    EXPECT_EQ(activeGroups(), std::vector<int>{4});
    expectAtStart(*cars[0], 4);
    EXPECT_FALSE(miniMapCanvas->activeSelf());
    EXPECT_TRUE(dialog->activeSelf());
}

// ---- free roam --------------------------------------------------------------

TEST_F(LevelManagerTest, FreeRoamOpensTheFreeRoamAreaWithoutArrowsOrCountdown) {
    // The level number left over from the career must not open a mission group as well.
    choose(2, 1, 2);
    open();

    // Free roam uses the ninth group and the ninth start point, both at index 8.
    EXPECT_EQ(activeGroups(), std::vector<int>{8});
    EXPECT_EQ(activeCars(), std::vector<int>{2});
    expectAtStart(*cars[1], 8);
    for (GameObject* arrow : arrows) EXPECT_FALSE(arrow->activeSelf());
    EXPECT_FALSE(timeMain->activeSelf());
    EXPECT_FALSE(mainCanvas->activeSelf());
    EXPECT_FALSE(cash->activeSelf());
    EXPECT_FALSE(miniMapCanvas->activeSelf());
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(errorLines(), 0u) << ::testing::PrintToString(engine.log().texts());
}

// ---- choices outside the ranges ------------------------------------------------

struct UnplayableChoice {
    const char* name;
    int mode;
    int level;
};

class LevelManagerUnplayableChoiceTest : public LevelManagerTest,
                                         public ::testing::WithParamInterface<UnplayableChoice> {};

TEST_P(LevelManagerUnplayableChoiceTest, ActivatesNoGroupAndLeavesTruckAndScreenAsAuthored) {
    choose(GetParam().mode, GetParam().level, 1);
    // The position is noted before the scene goes live, as the set-up could move the truck in the
    // first frame.
    const Vec3 authored = cars[0]->transform().position();
    open();

    EXPECT_TRUE(activeGroups().empty());
    // The truck set-up still runs: the chosen truck is there, where the scene put it.
    EXPECT_EQ(activeCars(), std::vector<int>{1});
    EXPECT_EQ(cars[0]->transform().position(), authored);
    EXPECT_TRUE(mainCanvas->activeSelf());
    EXPECT_TRUE(cash->activeSelf());
    EXPECT_TRUE(miniMapCanvas->activeSelf());
    EXPECT_FALSE(dialog->activeSelf());
    // The countdown keeps its authored state: the step that hides it belongs to free roam and does
    // not run for an unknown mode.
    EXPECT_TRUE(timeMain->activeSelf());
    EXPECT_EQ(errorLines(), 0u) << ::testing::PrintToString(engine.log().texts());
}

// Level 9 would lead to index 8, which is the free roam area, and must not open it from the
// career. Mode 3 is paired with the valid level 2, so the mode alone makes that choice unplayable.
INSTANTIATE_TEST_SUITE_P(Choices, LevelManagerUnplayableChoiceTest,
                         ::testing::Values(UnplayableChoice{"AfterTheLastLevel", 1, 9},
                                           UnplayableChoice{"LevelZero", 1, 0},
                                           UnplayableChoice{"ModeThree", 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelManagerTest, TruckFiveActivatesNoTruckAndKeepsTheAuthoredPlayer) {
    choose(1, 1, 5);
    // Noted before the first frame, which is where a chosen truck would replace the manager's win
    // camera.
    GameObject* authoredWinCam = winCam;
    open();

    EXPECT_TRUE(activeCars().empty());
    EXPECT_TRUE(gpm->player == truck);
    // With no truck chosen, neither the camera nor the map is given a target.
    EXPECT_EQ(chaseCamera().target(), nullptr);
    EXPECT_TRUE(gpm->winCam == authoredWinCam);
    EXPECT_FALSE(map().target.alive());
    // The level itself loads, with the truck the scene gave the manager.
    EXPECT_EQ(activeGroups(), std::vector<int>{0});
    // The level part moves whatever truck the manager holds as its player, here the authored one,
    // to the first start point.
    expectAtStart(*truck, 0);
    EXPECT_EQ(errorLines(), 0u) << ::testing::PrintToString(engine.log().texts());
}

// ---- test override ----------------------------------------------------------

TEST_F(LevelManagerTest, TestModeReplacesTheMenusChoicesAtCreation) {
    // Each menu choice differs from its override below, so a value that is not replaced is
    // noticed.
    choose(2, 7, 4);
    levelManager->testMode = true;
    levelManager->level = 4;
    levelManager->character = 2;
    levelManager->mode = 1;

    start();  // creation only: no start step has run yet
    EXPECT_EQ(GameConstants::activeLevel, 4);
    EXPECT_EQ(GameConstants::activeCharacter, 2);
    EXPECT_EQ(GameConstants::activeMode, 1);

    frame();
    EXPECT_EQ(activeCars(), std::vector<int>{2});
    EXPECT_EQ(activeGroups(), std::vector<int>{3});
    // The override's level 4 means start point index 3; the menu's free roam choice would have led
    // to index 8.
    expectAtStart(*cars[1], 3);
    // The other components' start steps saw the override too.
    EXPECT_EQ(dialogText->text, "Go to Oil Station, fill-up your truck with Oil and deliver it to pump !!");
}

TEST_F(LevelManagerTest, WithoutTestModeItsOwnValuesAreIgnored) {
    choose(1, 6, 3);
    // These differ from the chosen values in all three fields, so a leak of one of them would
    // change a check below.
    levelManager->level = 2;
    levelManager->character = 1;
    levelManager->mode = 2;
    start();
    EXPECT_EQ(GameConstants::activeLevel, 6);
    EXPECT_EQ(GameConstants::activeCharacter, 3);
    EXPECT_EQ(GameConstants::activeMode, 1);
    frame();
    EXPECT_EQ(activeGroups(), std::vector<int>{5});
    EXPECT_EQ(activeCars(), std::vector<int>{3});
}

// ---- authoring faults ---------------------------------------------------------

TEST_F(LevelManagerTest, MissingWinCameraStopsTheSetUpThereWithOneErrorLine) {
    // One entry is left while truck 3 needs index 2, so the set-up breaks off at the win camera.
    levelManager->winCamera.clear();
    levelManager->winCamera.push_back(*winCameras[0]);
    choose(1, 2, 3);
    open();

    EXPECT_EQ(errorLines(), 1u);
    EXPECT_TRUE(logMentions("LevelManager")) << ::testing::PrintToString(engine.log().texts());
    // Done before the fault: the truck, its camera and the manager's player.
    EXPECT_EQ(activeCars(), std::vector<int>{3});
    EXPECT_EQ(chaseCamera().target(), cars[2]);
    EXPECT_TRUE(gpm->player == cars[2]);
    // Not reached: the mini-map and the level itself.
    EXPECT_FALSE(map().target.alive());
    EXPECT_TRUE(activeGroups().empty());
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(mainCanvas->activeSelf());
}

TEST_F(LevelManagerTest, ShortStartPointListStopsBeforeMovingTheTruck) {
    // Four points remain, indices 0 to 3, while level 5 needs index 4.
    levelManager->startingPoints.resize(4);
    const Vec3 authored = cars[0]->transform().position();
    choose(1, 5, 1);
    open();

    EXPECT_EQ(errorLines(), 1u);
    EXPECT_TRUE(logMentions("LevelManager")) << ::testing::PrintToString(engine.log().texts());
    // The group and the canvases are switched before the start point is looked up, so they are
    // already changed when the set-up stops.
    EXPECT_EQ(activeGroups(), std::vector<int>{4});
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_FALSE(mainCanvas->activeSelf());
    EXPECT_EQ(cars[0]->transform().position(), authored);
    // The scene runs on.
    frames(3);
    // The count is still 1 because the start step is not run again in later frames.
    EXPECT_EQ(errorLines(), 1u);
}

}  // namespace

// The gameplay scene as the player meets it: for every mission level and free
// roam it builds, runs without an error line, opens the right level with the
// truck on its start point and the level's text, and after the dialog is closed
// the truck drives and the fuel gauge follows it.

#include "scenes/gameplay_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/dialog_script.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/state/game_constants.h"
#include "level_data/level_rules.h"
#include "level_data/shipped_world.h"
#include "platform/ads/ad_service.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_input_feed.h"
#include "platform/vehicle/vehicle_registry.h"
#include "scenes/gameplay_names.h"
#include "support/engine_fixture.h"

namespace {

using platform::Vec3;
namespace names = tanker::gameplay_names;

// A small town: one long straight road with a fuel zone, a cone and a traffic loop.
tanker::level_data::MapData smallTown() {
    tanker::level_data::MapData map;
    map.name = "test town";
    map.size = {600.0f, 600.0f};
    map.groundColour = {0.3f, 0.5f, 0.3f};
    // The two roads cross at the origin without sharing a node there. The node names come back in
    // the segments, the traffic loop, the fuel zone and the starts that levelFor makes, so a
    // rename has to be carried through all of them.
    map.nodes = {
        {"south", {0, 0, -200}}, {"north", {0, 0, 250}}, {"east", {120, 0, 0}}, {"west", {-120, 0, 0}}};
    map.segments = {{"south", "north", 8.0f, false, "Main"}, {"east", "west", 8.0f, false, "Cross"}};
    map.obstacles = {{"Cone1", tanker::level_data::ObstacleKind::Cone, {30, 0, 40}}};
    map.endBarriers = {{"EdgeNorth", {0, 0, 290}, {600, 3, 1}, 0.0f, "", ""}};
    map.fuelZones = {{"Fuel1", "Pump", "north", {20, 0, 150}, {6, 4, 6}}};
    map.traffic = {{"Loop", {"east", "north", "west", "south"}, 2, 8.0f, {3, 3, 6}, 6.0f}};
    map.pedestrians = {
        {"Walk", {{-20, 0, 20}, {-20, 0, 60}, {-30, 0, 60}}, 1.2f, {{0.0f, false}, {0.5f, true}}}};
    return map;
}

// Makes the data of one level played over smallTown; level 0 gives free roam. The number of
// checkpoints and the length of a cutscene come from the level rules, so the scene under test
// follows those rules when they change.
tanker::level_data::LevelData levelFor(int level) {
    tanker::level_data::LevelData data;
    data.level = level;
    data.mode = level == 0 ? tanker::level_data::LevelMode::FreeRoam : tanker::level_data::LevelMode::Mission;
    // Each level starts 5 units further up the road: level 1 at z = -95, level 8 at z = -60, free
    // roam at z = -100. The start check allows only 0.5, so a truck set on another level's start
    // point is noticed.
    data.start = {"south", {0, 0, -100 + 5.0f * level}, 0.0f};
    data.fuelZones = {"Fuel1"};
    const int count = tanker::level_data::checkpointCountFor(level);
    for (int i = 0; i < count; ++i) {
        tanker::level_data::Checkpoint c;
        c.id = "L" + std::to_string(level) + "Check" + std::to_string(i + 1);
        c.position = {0, 0, 180.0f + 10.0f * i};
        c.size = {8, 4, 8};
        // The last checkpoint goes without a cutscene, except in level 1. With three checkpoints
        // the first two get one; in level 1 even the last does.
        if (i + 1 < count || level == 1) {
            c.cutscene = tanker::level_data::Cutscene{};
            c.cutscene->duration = tanker::level_data::cutsceneDelayFor(level);
            c.cutscene->truckPosition = c.position + Vec3{10, 0, 0};
        }
        data.checkpoints.push_back(c);
    }
    if (level == 7) data.fires = {{"ShopFire", "city_shop", "east", {80, 0, 30}, 3.0f}};
    return data;
}

// One run of the suite. Mode 1 is a mission and mode 2 free roam, for which the level number does
// not pick the group; text is what the opening dialog must say, letter for letter.
struct Case {
    int mode;
    int level;
    int truck;
    std::string text;
};

// Builds and starts the whole scene in its constructor, so a test body begins with a running level
// whose dialog has not yet been closed.
class GamePlaySceneTest : public testing_support::EngineFixture, public testing::WithParamInterface<Case> {
protected:
    GamePlaySceneTest() {
        // The constants are shared by all tests in the process. The reset clears what an earlier
        // case left and has to come before the choices below, or it would wipe them.
        tanker::GameConstants::resetToInitialValues();
        tanker::GameConstants::activeMode = GetParam().mode;
        tanker::GameConstants::activeLevel = GetParam().level;
        tanker::GameConstants::activeCharacter = GetParam().truck;
        // The order matters: levels 1 to 8 land at indices 0 to 7 and free roam at 8, which is the
        // order groupIndex counts in.
        for (int l = 1; l <= 8; ++l) levelData.push_back(levelFor(l));
        levelData.push_back(levelFor(0));
        // Pointers are taken only once levelData is complete, because a push_back that makes the
        // vector grow moves its elements and would leave earlier pointers dangling.
        for (const auto& l : levelData) levelPointers.push_back(&l);
        engine.service<platform::AdService>().initialize(true);
        engine.beginScene("GamePlay");
        tanker::buildGamePlayScene(scene(), map, levelPointers,
                                   tanker::level_data::testing::shippedWorld().trucks);
        start();
        gpm = engine.findObjectOfType<tanker::GamePlayManager>();
        lm = engine.findObjectOfType<tanker::LevelManager>();
    }

    // Throws instead of returning null, so a missing object fails the test with its name in the
    // message rather than with a crash.
    platform::GameObject& named(const std::string& name) {
        platform::GameObject* o = scene().findByName(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    platform::Button& button(const std::string& name) {
        return *named(name).getComponent<platform::Button>();
    }
    // Index of the level group that should be open: mission 5 gives 4, and free roam gives 8
    // whatever its level number is.
    std::size_t groupIndex() const {
        return GetParam().mode == 2 ? 8u : static_cast<std::size_t>(GetParam().level - 1);
    }
    platform::VehicleController* truck() { return platform::activePlayerVehicle(engine); }

    // These are members, not locals of the constructor, so the data handed to the scene stays
    // alive through the test body.
    tanker::level_data::MapData map = smallTown();
    std::vector<tanker::level_data::LevelData> levelData;
    std::vector<const tanker::level_data::LevelData*> levelPointers;
    tanker::GamePlayManager* gpm = nullptr;
    tanker::LevelManager* lm = nullptr;
};

TEST_P(GamePlaySceneTest, RunsCleanWithTheChosenLevelTruckAndText) {
    frames(300);
    EXPECT_EQ(engine.log().errorCount(), 0u) << testing::PrintToString(engine.log().texts());
    // Walks all nine groups, eight missions and free roam, so a second group left open fails as
    // surely as the right one staying shut.
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(lm->levels[i]->activeSelf(), i == groupIndex()) << "group " << i;
    }
    ASSERT_NE(truck(), nullptr);
    // Compares addresses: the vehicle registry and the manager must mean the very same object, not
    // two trucks of the same kind.
    EXPECT_EQ(&truck()->gameObject(), &gpm->player.get());
    EXPECT_EQ(truck()->gameObject().name(), "Truck" + std::to_string(GetParam().truck));
    const Vec3 start = lm->startingPoints[groupIndex()]->transform().position();
    const Vec3 at = truck()->transform().position();
    // Only x and z are held to the start point, since the height depends on how the truck settles
    // on its wheels; that gets its own range below.
    EXPECT_NEAR(at.x, start.x, 0.5f);
    EXPECT_NEAR(at.z, start.z, 0.5f);
    EXPECT_GT(at.y, 0.8f) << "fell through the ground";
    EXPECT_LT(at.y, 2.5f);
    EXPECT_TRUE(named(names::kDialog).activeSelf());
    EXPECT_EQ(named(names::kDialogText).getComponent<platform::Text>()->text, GetParam().text);
}

TEST_P(GamePlaySceneTest, ClosingTheDialogLetsTheTruckDriveAndTheGaugeFollowsIt) {
    frames(10);
    ASSERT_TRUE(engine.service<platform::UiSystem>().click(button(names::kDialogClose)));
    frame();
    EXPECT_FALSE(named(names::kDialog).activeSelf());
    EXPECT_TRUE(gpm->mainCanvas->activeSelf());
    // Taken after the dialog is closed, so the distance counts only what the throttle brings
    // about.
    const Vec3 before = truck()->transform().position();
    engine.service<platform::VehicleInputFeed>().setThrottle(1.0f);
    runFor(4.0);
    const Vec3 after = truck()->transform().position();
    // The start has a heading of 0 on the road that runs north, so driving forward shows as
    // growing z.
    EXPECT_GT(after.z - before.z, 4.0f) << "the truck did not drive forward";
    EXPECT_LT(truck()->fuel(), 62.0f);
    // The gauge is compared with the fuel at the same moment, not with a fixed number, so the
    // check holds at any rate of use.
    EXPECT_FLOAT_EQ(gpm->fuelSlider->value(), truck()->fuel());
    EXPECT_EQ(engine.log().errorCount(), 0u) << testing::PrintToString(engine.log().texts());
}

// Free roam is given level 3 on purpose apart from 1, which shows that the mode and not the level
// number picks its group and text.
INSTANTIATE_TEST_SUITE_P(
    EveryLevel, GamePlaySceneTest,
    testing::Values(
        Case{1, 1, 1, "Go to Oil Refinery and fill-up your truck with Oil !!"},
        Case{1, 2, 2, "Deliver Oil to two Places !!"}, Case{1, 3, 3, "Deliver Oil to three Places !!"},
        Case{1, 4, 4, "Go to Oil Station, fill-up your truck with Oil and deliver it to pump !!"},
        Case{1, 5, 1, "Go to small oil tanker fill drums and deliver to pump !!!!"},
        Case{1, 6, 2, "Go to Oil Refinery ,fill-up your truck with Oil and deliver to small tanker !!"},
        Case{1, 7, 3, "Deliver Oil to three Places !!"}, Case{1, 8, 4, "Deliver Oil to Five Places !!"},
        Case{2, 3, 1, "Free Mode Roam Whereever you want to !!"}),
    [](const testing::TestParamInfo<Case>& info) {
        // Googletest wants unique names of letters and digits. Free roam is named by its mode, as
        // its level number would give a second "Level3".
        return info.param.mode == 2 ? std::string("FreeRoam") : "Level" + std::to_string(info.param.level);
    });

}  // namespace

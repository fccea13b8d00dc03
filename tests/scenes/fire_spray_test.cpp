// Putting out the fires of the shipped levels in the real gameplay scene, as a
// player does: the truck stands on the road nearest a fire, the spray button
// shows and is pressed through the interface, and the water puts the fire out.
// In level 5 the first fire hands back with the order to put out the city
// shop and the second completes the level; in level 7 the fire is a side task
// and play goes on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/my_particle_system.h"
#include "game/gameplay/water_cannon.h"
#include "game/state/game_constants.h"
#include "level_data/game_world_data.h"
#include "platform/physics/particle_emitter.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "scenes/gameplay_names.h"
#include "scenes/truck_factory.h"
#include "shipped_gameplay.h"
#include "support/engine_fixture.h"

namespace {

using scene_testing::nearestRoadPoint;
using scene_testing::RoadPoint;
using scene_testing::world;

using platform::Vec3;
using tanker::GameConstants;
namespace names = tanker::gameplay_names;

constexpr int kSecond = 60;  // frames

// Every object the water of a jet struck, by name.
class StruckRecorder : public platform::Component {
public:
    std::vector<std::string> struck;
    void onParticleCollision(platform::GameObject& other) override { struck.push_back(other.name()); }
};

class FireSprayTest : public scene_testing::ShippedGamePlay {
protected:
    void play(int level) {
        build(1, level, 1);
        lm = engine.findObjectOfType<tanker::LevelManager>();
        cannon = lm->levels[static_cast<std::size_t>(level - 1)]->getComponent<tanker::WaterCannon>();
        ASSERT_NE(cannon, nullptr);
        for (const auto& f : cannon->fires)
            recorders.push_back(&f.jet->gameObject().addComponent<StruckRecorder>());
        start();
        gpm = engine.findObjectOfType<tanker::GamePlayManager>();
        frames(10);
        closeDialog();
    }

    bool click(const std::string& name) {
        auto* b = named(name).getComponent<platform::Button>();
        if (!b || !engine.service<platform::UiSystem>().click(*b)) return false;
        frame();
        return true;
    }
    void closeDialog() {
        ASSERT_TRUE(named(names::kDialog).activeInHierarchy());
        ASSERT_TRUE(click(names::kDialogClose));
        frame();
        ASSERT_TRUE(gpm->mainCanvas->activeSelf());
    }
    const tanker::MyParticleSystem& jet(std::size_t fire) { return *cannon->fires.at(fire).jet; }
    bool burning(std::size_t fire) {
        const auto& j = jet(fire);
        return j.fireHigh->activeSelf() || j.fireMedium->activeSelf() || j.fireLow->activeSelf();
    }

    // Stands the truck on the road nearest the fire, facing along it, held on the brake.
    void parkBy(const tanker::level_data::Fire& fire) {
        const RoadPoint road = nearestRoadPoint(world().map, fire.position);
        platform::VehicleController* truck = platform::activePlayerVehicle(engine);
        ASSERT_NE(truck, nullptr);
        auto& body = truck->gameObject().requireComponent<platform::Rigidbody>();
        body.setKinematic(true);
        truck->transform().setPosition(road.at + Vec3{0.0f, tanker::kTruckRideHeight, 0.0f});
        truck->transform().setRotation(platform::lookRotation(road.along));
        frames(2);
    }

    // Presses the spray button and waits for the fire to go out.
    void putOut(std::size_t fire) {
        ASSERT_TRUE(burning(fire));
        ASSERT_TRUE(named(names::kSpray).activeInHierarchy())
            << "no spray button by " << jet(fire).gameObject().name();
        ASSERT_TRUE(click(names::kSpray));
        EXPECT_EQ(named(std::string(names::kSpray) + "Label").getComponent<platform::Text>()->text, "STOP");
        ASSERT_TRUE(runner.runUntil([&] { return !burning(fire); }, 12 * kSecond))
            << "hits " << GameConstants::hitCount;
        frame();
        EXPECT_FALSE(jet(fire).gameObject().getComponent<platform::ParticleEmitter>()->emitting());
        EXPECT_FALSE(named(names::kSpray).activeSelf());
        // The water went over the truck and reached the flames, past nothing else.
        const std::string flames = cannon->fires.at(fire).base->gameObject().name();
        std::set<std::string> others;
        for (const std::string& name : recorders.at(fire)->struck) {
            if (name != flames) others.insert(name);
        }
        EXPECT_TRUE(others.empty()) << "the water also struck " << testing::PrintToString(others);
    }

    tanker::GamePlayManager* gpm = nullptr;
    tanker::LevelManager* lm = nullptr;
    tanker::WaterCannon* cannon = nullptr;
    std::vector<StruckRecorder*> recorders;
};

TEST_F(FireSprayTest, LevelFiveIsWonByPuttingOutTheWarehouseAndThenTheCityShop) {
    play(5);
    const auto& fires = world().mission(5)->fires;
    ASSERT_EQ(fires.size(), 2u);
    ASSERT_EQ(cannon->fires.size(), 2u);
    EXPECT_FALSE(named(names::kSpray).activeSelf()) << "the start is far from both fires";

    parkBy(fires[0]);
    putOut(0);
    ASSERT_TRUE(runner.runUntil([&] { return named(names::kDialog).activeInHierarchy(); }, 8 * kSecond));
    EXPECT_EQ(named(names::kDialogText).getComponent<platform::Text>()->text, "Now extinguish the city shop");
    EXPECT_TRUE(GameConstants::firstObjectiveCleared);
    EXPECT_EQ(GameConstants::hitCount, 0);
    EXPECT_FALSE(GameConstants::isLevelComplete);
    closeDialog();

    parkBy(fires[1]);
    putOut(1);
    ASSERT_TRUE(runner.runUntil([&] { return gpm->levelCompletePanel->activeInHierarchy(); }, 8 * kSecond));
    EXPECT_TRUE(GameConstants::isLevelComplete);
    EXPECT_EQ(engine.log().errorCount(), 0u) << testing::PrintToString(engine.log().texts());
}

TEST_F(FireSprayTest, LevelSevensShopFireIsASideTaskAfterWhichPlayGoesOn) {
    play(7);
    const auto& fires = world().mission(7)->fires;
    ASSERT_EQ(fires.size(), 1u);
    parkBy(fires[0]);
    putOut(0);
    // The hits go back to 0 when control returns; the HUD stayed up all along.
    bool hudWentDown = false;
    ASSERT_TRUE(runner.runUntil(
        [&] {
            hudWentDown = hudWentDown || !gpm->mainCanvas->activeInHierarchy();
            return GameConstants::hitCount == 0;
        },
        8 * kSecond));
    EXPECT_FALSE(hudWentDown);
    EXPECT_TRUE(gpm->mainCanvas->activeInHierarchy());
    EXPECT_FALSE(named(names::kDialog).activeInHierarchy());
    EXPECT_FALSE(GameConstants::isLevelComplete);
    EXPECT_FALSE(GameConstants::firstObjectiveCleared);
    EXPECT_FALSE(named(names::kSpray).activeSelf());
    EXPECT_EQ(engine.log().errorCount(), 0u) << testing::PrintToString(engine.log().texts());
}

}  // namespace

// The oil aboard through a level of the real gameplay scene: the tanker
// starts with what the level gives it, and each checkpoint that fills or
// delivers leaves the truck holding (and weighing) what the chain says, from
// the start to the last delivery.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/game_play_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "scenes/gameplay_names.h"
#include "scenes/truck_factory.h"
#include "shipped_gameplay.h"

namespace {

using platform::Vec3;
using scene_testing::world;

struct ChainPlay {
    int level;
    int truck;
};

void PrintTo(const ChainPlay& c, std::ostream* os) {
    *os << "level " << c.level << ", truck " << c.truck;
}

class TankLoadScene : public scene_testing::ShippedGamePlay, public testing::WithParamInterface<ChainPlay> {
protected:
    TankLoadScene() {
        build(1, GetParam().level, GetParam().truck);
        start();
        gpm = engine.findObjectOfType<tanker::GamePlayManager>();
    }
    const tanker::level_data::LevelData& data() const { return world().missions[GetParam().level - 1]; }
    platform::VehicleController& truck() {
        return gpm->player->requireComponent<platform::VehicleController>();
    }
    bool dialogShown() { return named(tanker::gameplay_names::kDialog).activeInHierarchy(); }
    // Closes the objective dialog, which lets the truck go.
    void closeDialog() {
        ASSERT_TRUE(runner.runUntil([&] { return dialogShown(); }, 60 * 60)) << "no objective dialog";
        frames(10);
        ASSERT_TRUE(engine.service<platform::UiSystem>().click(
            *named(tanker::gameplay_names::kDialogClose).getComponent<platform::Button>()));
        frame();
    }
    void driveInto(const tanker::level_data::Checkpoint& checkpoint) {
        auto& body = gpm->player->requireComponent<platform::Rigidbody>();
        body.setVelocity({0, 0, 0});
        body.setPosition(checkpoint.position + Vec3{0.0f, tanker::kTruckRideHeight, 0.0f});
    }

    tanker::GamePlayManager* gpm = nullptr;
};

TEST_P(TankLoadScene, TheTankFollowsTheChainFromStartToLastDelivery) {
    const std::vector<float> expected = tanker::level_data::tankAlongChain(data());
    closeDialog();
    const float empty = truck().settings.mass;
    EXPECT_FLOAT_EQ(truck().load(), expected.front());
    for (std::size_t i = 0; i < data().checkpoints.size(); ++i) {
        SCOPED_TRACE("checkpoint " + data().checkpoints[i].id);
        driveInto(data().checkpoints[i]);
        frames(6);
        EXPECT_FLOAT_EQ(truck().load(), expected[i + 1]);
        EXPECT_NEAR(truck().totalMass() - truck().settings.fuelUnitMass * truck().fuel(),
                    empty + expected[i + 1] * truck().settings.loadCapacity, 1.0f);
        // The last checkpoint ends the level; every other one plays its shot and gives the truck back.
        if (i + 1 < data().checkpoints.size()) closeDialog();
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TankLoadScene,
                         testing::Values(ChainPlay{8, 1}, ChainPlay{2, 2}, ChainPlay{4, 3}, ChainPlay{6, 4}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace

// A chain breaking in the gameplay scene fails the level: the break raises the flag in the physics
// events, and the gameplay manager's next per-frame step shows the failure.

#include <gtest/gtest.h>

#include "game/world/chain_break.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/rigidbody.h"
#include "support/gameplay_scene.h"

namespace gameplay_testing {
namespace {

using tanker::GameConstants;

// The harbour's hanging load: 1 kg on a chain that holds 20 N, well away from the truck.
class ChainBreakLevelTest : public GameplayScene {
protected:
    ChainBreakLevelTest() {
        auto& o = scene().createObject("HangingLoad");
        o.transform().setPosition({30, 8, 30});
        o.addComponent<platform::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
        load = &o.addComponent<platform::Rigidbody>();
        chain = &o.addComponent<platform::FixedJoint>();
        chain->setAnchor({0, 1, 0});
        chain->setBreakForce(20.0f);
        o.addComponent<tanker::ChainBreak>();
    }

    // Frames of exactly one physics step each.
    void step() { engine.step(0.02); }

    platform::Rigidbody* load = nullptr;
    platform::FixedJoint* chain = nullptr;
};

TEST_F(ChainBreakLevelTest, TheManagersNextStepAfterTheBreakFailsTheLevel) {
    startDriving();
    for (int i = 0; i < 20; ++i) step();
    ASSERT_TRUE(chain->inWorld());
    ASSERT_FALSE(levelFailPanel->activeSelf());
    ASSERT_FALSE(GameConstants::isLevelFail);

    bool broke = false;
    for (int i = 0; i < 10 && !broke; ++i) {
        load->addForce({0, -30.0f, 0});
        step();
        broke = logMentions("chain broke: ");
        if (!broke) {
            EXPECT_FALSE(levelFailPanel->activeSelf()) << "no failure before the break";
        }
    }
    ASSERT_TRUE(broke);
    // Physics events come before the per-frame steps, so the manager's next step is in this frame.
    EXPECT_TRUE(levelFailPanel->activeSelf());
    EXPECT_EQ(failCauseText->text, "The chain broke.") << "the panel says why";
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

}  // namespace
}  // namespace gameplay_testing

// A hanging load's chain: a real joint that breaks past its force raises the failure flag at once and
// logs the force it broke at.

#include "game/world/chain_break.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/float_text.h"
#include "game/state/game_constants.h"
#include "game/state/level_failure.h"
#include "kit_fixture.h"
#include "platform/engine.h"
#include "platform/physics/fixed_joint.h"

namespace {

using tanker::GameConstants;
using world_testing::KitFixture;

// Hears the same break as ChainBreak, after it, and notes what the flag was by then.
class BreakWitness : public platform::Component {
public:
    void onJointBreak(float force) override {
        forces.push_back(force);
        flagWhenHeard = GameConstants::isLevelFail;
    }
    std::vector<float> forces;
    bool flagWhenHeard = false;
};

// A 1 kg load hanging from the world by a chain that holds 20 N; gravity alone pulls 9.81 N.
class ChainBreakTest : public KitFixture {
protected:
    ChainBreakTest() {
        auto& o = box("Load", {0, 5, 0}, {0.5f, 0.5f, 0.5f});
        load = &o.addComponent<platform::Rigidbody>();
        chain = &o.addComponent<platform::FixedJoint>();
        chain->setAnchor({0, 1, 0});
        chain->setBreakForce(20.0f);
        o.addComponent<tanker::ChainBreak>();
        witness = &o.addComponent<BreakWitness>();
    }

    // Frames of exactly one physics step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(0.02);
    }

    std::vector<std::string> chainLines() {
        std::vector<std::string> out;
        for (const auto& t : engine.log().texts()) {
            if (t.rfind("chain broke: ", 0) == 0) out.push_back(t);
        }
        return out;
    }

    platform::Rigidbody* load = nullptr;
    platform::FixedJoint* chain = nullptr;
    BreakWitness* witness = nullptr;
};

TEST_F(ChainBreakTest, AChainThatHoldsChangesNothing) {
    start();
    steps(30);
    ASSERT_TRUE(chain->inWorld());
    EXPECT_FALSE(GameConstants::isLevelFail);
    EXPECT_EQ(tanker::LevelFailure::raised(), tanker::FailureCause::None);
    EXPECT_TRUE(chainLines().empty());
}

TEST_F(ChainBreakTest, ABreakingChainRaisesTheFailureFlagAtOnceAndLogsTheForce) {
    start();
    steps(20);
    ASSERT_FALSE(GameConstants::isLevelFail);
    for (int i = 0; i < 10 && witness->forces.empty(); ++i) {
        load->addForce({0, -30.0f, 0});  // something heavy lands on the load
        steps(1);
    }
    ASSERT_EQ(witness->forces.size(), 1u) << "the chain broke";
    EXPECT_TRUE(witness->flagWhenHeard) << "set in the break event itself";
    EXPECT_TRUE(GameConstants::isLevelFail);
    EXPECT_EQ(tanker::LevelFailure::raised(), tanker::FailureCause::ChainBroke);
    const float force = witness->forces[0];
    EXPECT_GT(force, 20.0f);
    EXPECT_EQ(chainLines(), std::vector<std::string>{"chain broke: " + tanker::floatText(force)});

    steps(20);
    EXPECT_EQ(chainLines().size(), 1u) << "a broken chain breaks once";
    EXPECT_LT(load->transform().position().y, 4.5f) << "the load falls";
}

}  // namespace

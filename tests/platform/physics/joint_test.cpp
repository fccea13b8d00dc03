// Joints: holding, breaking past their force with the force reported, hinges turning about their axis.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/hinge_joint.h"

namespace {

using physics_testing::PhysicsFixture;
using platform::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class JointTest : public PhysicsFixture {};

TEST_F(JointTest, JointHoldsBelowItsBreakForceAndBreaksAboveItReportingTheForce) {
    enum class Kind { Fixed, Hinge };
    struct Case {
        const char* name;
        Kind kind;
        bool toBody;
        // Newtons on top of the weight's 9.81: 30 makes 39.81, under the limit of 50, and 100
        // makes 109.81, over it.
        float pull;
        bool breaks;
    };
    const Case cases[] = {
        {"FixedToWorldBelow", Kind::Fixed, false, 30.0f, false},
        {"FixedToWorldAbove", Kind::Fixed, false, 100.0f, true},
        {"FixedToBodyAbove", Kind::Fixed, true, 100.0f, true},
        {"HingeToWorldBelow", Kind::Hinge, false, 30.0f, false},
        {"HingeToWorldAbove", Kind::Hinge, false, 100.0f, true},
    };
    constexpr float kBreakForce = 50.0f;
    constexpr float kMass = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The journal is shared by all cases, so it is emptied before each; otherwise a break
        // heard in one would count in the next.
        journal.clear();
        engine.beginScene(c.name);
        // A 1 kg weight hangs under an anchor; 10 N of it is gravity, then `pull` more is added.
        auto& weight = box("Weight", {0.0f, 0.0f, 0.0f}, {0.4f, 0.4f, 0.4f});
        auto& rb = body(weight);
        rb.setMass(kMass);
        // Stays null for the cases in which the weight is tied to the world.
        platform::Rigidbody* anchor = nullptr;
        if (c.toBody) {
            auto& a = box("Anchor", {0.0f, 1.0f, 0.0f}, {0.4f, 0.4f, 0.4f});
            anchor = &body(a, true);
        }
        // The two branches give different types; casting one to `Joint&` gives the whole
        // expression a type that both fit.
        platform::Joint& joint =
            c.kind == Kind::Fixed ? static_cast<platform::Joint&>(weight.addComponent<platform::FixedJoint>())
                                  : weight.addComponent<platform::HingeJoint>();
        // In the weight's own space, 1 m above its centre, where the anchor body stands. The pull
        // runs straight down from that point, so a hinge has no lever arm to swing on.
        joint.setAnchor({0.0f, 1.0f, 0.0f});
        joint.setConnectedBody(anchor);
        joint.setBreakForce(kBreakForce);
        auto& heard = record(weight, "Weight");
        start();

        steps(20);
        ASSERT_THAT(journal, IsEmpty());
        ASSERT_TRUE(joint.inWorld());
        EXPECT_NEAR(glm::length(joint.currentForce()), 9.81f * kMass, 0.1f) << "holding the weight up";
        EXPECT_NEAR(weight.transform().position().y, 0.0f, 0.01f);

        for (int i = 0; i < 20; ++i) {
            // A force lasts for one step and is given again before each. If it piled up, the 30 N
            // cases would pass the limit at the second step with 9.81 + 60 = 69.81.
            rb.addForce({0.0f, -c.pull, 0.0f});
            steps(1);
        }
        if (!c.breaks) {
            EXPECT_THAT(journal, IsEmpty());
            EXPECT_NEAR(weight.transform().position().y, 0.0f, 0.01f);
            EXPECT_NEAR(glm::length(joint.currentForce()), 9.81f * kMass + c.pull, 0.5f);
            continue;
        }
        EXPECT_THAT(journal, ElementsAre("Weight.jointBreak")) << "breaks once";
        ASSERT_EQ(heard.breakForces.size(), 1u);
        EXPECT_GT(heard.breakForces[0], kBreakForce);
        EXPECT_NEAR(heard.breakForces[0], 9.81f * kMass + c.pull, 1.0f);
        // Asking for the base type finds either kind of joint. `joint` refers to the removed
        // component, so it must not be used from here on.
        EXPECT_EQ(weight.getComponent<platform::Joint>(), nullptr) << "the broken joint is gone";
        EXPECT_LT(weight.transform().position().y, -1.0f) << "the weight falls away";
    }
}

TEST_F(JointTest, HingeLetsABodyTurnOnlyAboutItsAxisThroughTheAnchor) {
    // A 2 m door hinged at its left edge about the vertical.
    auto& door = box("Door", {1.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.1f});
    auto& rb = body(door, false, false);
    auto& hinge = door.addComponent<platform::HingeJoint>();
    // In the door's own space; the door's centre is at x = 1, so the hinge line passes through the
    // world's origin.
    hinge.setAnchor({-1.0f, 0.0f, 0.0f});
    hinge.setAxis({0.0f, 1.0f, 0.0f});
    start();
    for (int i = 0; i < 25; ++i) {
        // The free edge is worked out anew for each step, so the force stays on it as the door
        // swings.
        rb.addForceAtPosition({0.0f, 0.0f, 5.0f}, door.transform().transformPoint({1.0f, 0.0f, 0.0f}));
        steps(1);
    }
    const Vec3 euler = door.transform().eulerAngles();
    EXPECT_GT(std::fabs(platform::wrapAngle180(euler.y)), 10.0f) << "swung about y";
    EXPECT_NEAR(platform::wrapAngle180(euler.x), 0.0f, 0.5f);
    EXPECT_NEAR(platform::wrapAngle180(euler.z), 0.0f, 0.5f);
    // Only the sizes are compared, so the check holds whichever way round the hinge counts its
    // angle.
    EXPECT_NEAR(std::fabs(hinge.angle()), std::fabs(platform::wrapAngle180(euler.y)), 0.5f);
    // The hinge edge stays where it was.
    EXPECT_NEAR(glm::length(door.transform().transformPoint({-1.0f, 0.0f, 0.0f})), 0.0f, 0.02f);
}

TEST_F(JointTest, JointWaitsForAConnectedBodyThatIsNotInTheWorld) {
    auto& weight = box("Weight", {0.0f, 0.0f, 0.0f});
    body(weight);
    auto& anchor = box("Anchor", {0.0f, 2.0f, 0.0f});
    body(anchor, true);
    auto& joint = weight.addComponent<platform::FixedJoint>();
    joint.setConnectedBody(anchor.getComponent<platform::Rigidbody>());
    // Done before `start()`, so the joint begins with a connected body that is not in the world.
    anchor.setActive(false);
    start();
    steps(10);
    EXPECT_FALSE(joint.inWorld());
    EXPECT_LT(weight.transform().position().y, -0.1f) << "not held by the world instead";

    anchor.setActive(true);
    steps(1);
    EXPECT_TRUE(joint.inWorld());
    // By now the weight has fallen. The joint keeps the distance it finds when it is tied, not the
    // 2 m set up at the start.
    const float y = weight.transform().position().y;
    steps(10);
    EXPECT_NEAR(weight.transform().position().y, y, 0.05f) << "held from where it was when tied";
}

}  // namespace

/*
 * Checks that the animator bends a figure's arm so that the hand goes to a goal set during the IK
 * pass. In each frame the animator calls onAnimatorIk on the figure's components, Reach answers
 * with a weight and a goal, and the arm's bones are then turned to suit. The tests read the hand's
 * world position afterwards. They cover partial weights, goals out of reach, a straight arm,
 * stopped time, calls made outside the pass and components that throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/animation/animator.h"
#include "platform/authoring_fault.h"
#include "support/engine_fixture.h"
#include "support/vec_expect.h"

namespace {

using testing_support::expectNear;

using platform::Animator;
using platform::AvatarIKGoal;
using platform::HumanBone;
using platform::Vec3;

// Sets the right hand's goal in every IK pass, as a figure's reach component does.
struct Reach : platform::Component {
    Animator* anim = nullptr;
    float weight = 1.0f;
    Vec3 goal{0.0f};
    int passes = 0;
    int lastLayer = -1;
    // Looked up once at the start, so the Animator must already be on the same object by then; the
    // pass uses the pointer without a check.
    void onStart() override { anim = gameObject().getComponent<Animator>(); }
    void onAnimatorIk(int layer) override {
        ++passes;
        lastLayer = layer;
        // Weight and goal are given anew in every pass. When this component is disabled nothing
        // renews them, and the arm goes back to its pose.
        anim->setIKPositionWeight(AvatarIKGoal::RightHand, weight);
        anim->setIKPosition(AvatarIKGoal::RightHand, goal);
    }
};

// A figure with a right arm bent at the elbow: shoulder at (0.2, 1.5, 0), elbow 0.3 to the right,
// hand 0.3 below the elbow. Bones are found by their names, nested as a rig nests them.
class AnimatorIkTest : public testing_support::EngineFixture {
protected:
    // The animator is added before any bone exists, so it cannot look for bones when it is built.
    // The upper arm is placed in world space after it has its parent, and the bones below it by
    // local offsets, which puts the hand at (0.5, 1.2, 0).
    AnimatorIkTest() {
        animator = &figure.addComponent<Animator>();
        reach = &figure.addComponent<Reach>();
        auto& hips = object("Hips", &figure);
        hips.transform().setLocalPosition({0, 1, 0});
        auto& chest = object("Chest", &hips);
        upper = &object("RightUpperArm", &chest);
        upper->transform().setPosition({0.2f, 1.5f, 0});
        lower = &object("RightLowerArm", upper);
        lower->transform().setLocalPosition({0.3f, 0, 0});
        hand = &object("RightHand", lower);
        hand->transform().setLocalPosition({0, -0.3f, 0});
    }
    Vec3 handAt() { return hand->transform().position(); }

    platform::GameObject& figure = object("Figure");
    Animator* animator = nullptr;
    Reach* reach = nullptr;
    platform::GameObject* upper = nullptr;
    platform::GameObject* lower = nullptr;
    platform::GameObject* hand = nullptr;
};

TEST_F(AnimatorIkTest, BonesAreFoundByNameOrMapping) {
    EXPECT_EQ(animator->getBoneTransform(HumanBone::RightLowerArm), &lower->transform());
    EXPECT_EQ(animator->getBoneTransform(HumanBone::Chest)->gameObject().name(), "Chest");
    EXPECT_EQ(animator->getBoneTransform(HumanBone::LeftHand), nullptr);

    auto& forearm = object("forearm_r", upper);
    // A mapping wins over the name: RightLowerArm is still in the rig, yet the mapped object is
    // returned until it is destroyed.
    animator->setBoneMapping(HumanBone::RightLowerArm, forearm.transform());
    EXPECT_EQ(animator->getBoneTransform(HumanBone::RightLowerArm), &forearm.transform());
    start();
    engine.destroy(forearm);
    frame();
    EXPECT_EQ(animator->getBoneTransform(HumanBone::RightLowerArm), &lower->transform())
        << "a mapped bone that is gone falls back to the name";
}

struct GoalCase {
    const char* name;
    Vec3 goal;
};

class AnimatorIkReachTest : public AnimatorIkTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(AnimatorIkReachTest, HandReachesTheGoalWithWeightOne) {
    reach->goal = GetParam().goal;
    // Measured before the first frame, because the solver may only turn the joints and never
    // stretch a bone.
    const float shoulderToElbow = glm::length(lower->transform().position() - upper->transform().position());
    start();
    frame();
    expectNear(handAt(), GetParam().goal, 1e-3f);
    EXPECT_NEAR(glm::length(lower->transform().position() - upper->transform().position()), shoulderToElbow,
                1e-5f)
        << "the bones keep their lengths";
    // Each frame's solve must not build on the last one's result in a way that lets the hand
    // drift.
    frames(5);
    // And it stays there frame after frame.
    expectNear(handAt(), GetParam().goal, 1e-3f);
}

// Both bones are 0.3 long, so the hand can get to points up to 0.6 from the shoulder. The goals
// stay within that: InFront is about 0.42 away, Behind about 0.46 and CloseIn 0.15, which needs a
// sharp bend.
INSTANTIATE_TEST_SUITE_P(Goals, AnimatorIkReachTest,
                         ::testing::Values(GoalCase{"InFront", {0.3f, 1.3f, 0.35f}},
                                           GoalCase{"Above", {0.3f, 1.9f, 0.1f}},
                                           GoalCase{"CloseIn", {0.25f, 1.4f, 0.1f}},
                                           GoalCase{"Behind", {0.1f, 1.3f, -0.4f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorIkTest, WeightZeroLeavesTheArmWhereItWas) {
    reach->weight = 0.0f;
    reach->goal = {0.3f, 1.3f, 0.35f};
    const Vec3 before = handAt();
    start();
    frames(3);
    // Compared exactly: with no weight the arm must not be touched, even by rounding.
    EXPECT_EQ(handAt(), before);
}

TEST_F(AnimatorIkTest, HalfWeightGoesHalfWay) {
    reach->weight = 0.5f;
    reach->goal = {0.3f, 1.3f, 0.35f};
    const Vec3 before = handAt();
    start();
    frame();
    // The hand starts at (0.5, 1.2, 0), so half the way to the goal is (0.4, 1.25, 0.175).
    expectNear(handAt(), before + (reach->goal - before) * 0.5f, 1e-3f);
}

TEST_F(AnimatorIkTest, GoalOutOfReachStretchesTheArmTowardsIt) {
    const Vec3 shoulder = upper->transform().position();
    // Three units away for an arm of 0.6, so the arm should end up straight and point along z.
    reach->goal = shoulder + Vec3{0, 0, 3};
    start();
    frame();
    const Vec3 toHand = handAt() - shoulder;
    EXPECT_NEAR(glm::length(toHand), 0.6f, 1e-3f);
    expectNear(glm::normalize(toHand), {0, 0, 1}, 1e-3f);
}

TEST_F(AnimatorIkTest, StraightArmStillBendsToReach) {
    // Puts shoulder, elbow and hand on one line, so the pose itself gives no plane to bend in. The
    // goal is only 0.3 from the shoulder, and the solver must still find a way to fold the arm.
    hand->transform().setLocalPosition({0.3f, 0, 0});
    reach->goal = {0.4f, 1.6f, 0.2f};
    start();
    frame();
    expectNear(handAt(), reach->goal, 1e-3f);
}

TEST_F(AnimatorIkTest, ArmReturnsToItsPoseOnceTheGoalIsDropped) {
    reach->goal = {0.3f, 1.3f, 0.35f};
    const Vec3 before = handAt();
    start();
    frame();
    reach->setEnabled(false);
    frame();
    expectNear(handAt(), before, 1e-5f);
}

TEST_F(AnimatorIkTest, PassRunsOnLayerZeroAtTimeScaleZeroToo) {
    reach->goal = {0.3f, 1.3f, 0.35f};
    engine.time().setTimeScale(0.0f);
    start();
    frames(4);
    // One pass for each frame, although no game time goes by.
    EXPECT_EQ(reach->passes, 4);
    EXPECT_EQ(reach->lastLayer, 0);
    expectNear(handAt(), reach->goal, 1e-3f);
}

TEST_F(AnimatorIkTest, GoalsAreTakenOnlyDuringThePass) {
    start();
    // With Reach off, only the calls below could move the arm. Both are refused, the weight stays
    // 0, and the two of them together log a single error.
    reach->setEnabled(false);
    animator->setIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    animator->setIKPosition(AvatarIKGoal::RightHand, {9, 9, 9});
    EXPECT_EQ(animator->getIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
    EXPECT_EQ(engine.log().errorCount(), 1u) << "said once";
    const Vec3 before = handAt();
    frame();
    EXPECT_EQ(handAt(), before);
}

TEST_F(AnimatorIkTest, FaultInTheIkPassIsLoggedAndTheArmStaysPut) {
    struct Broken : platform::Component {
        void onAnimatorIk(int) override { throw platform::AuthoringFault("empty reference to Transform"); }
    };
    // Reach is switched off so that no goal is set and a moved hand could only come from the
    // failed pass.
    reach->setEnabled(false);
    figure.addComponent<Broken>();
    const Vec3 before = handAt();
    start();
    frame();
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_TRUE(
        engine.log().contains("error: Broken on 'Figure' in onAnimatorIk: empty reference to Transform"));
    EXPECT_EQ(handAt(), before);
}

// Blob has no bones to turn, but the goal and weight set in the pass can still be read back after
// the frame.
TEST_F(AnimatorIkTest, GoalWithoutARigIsKept) {
    auto& blob = object("Blob");
    auto& anim = blob.addComponent<Animator>();
    auto& r = blob.addComponent<Reach>();
    r.goal = {1, 2, 3};
    start();
    frame();
    EXPECT_EQ(anim.getIKPosition(AvatarIKGoal::RightHand), (Vec3{1, 2, 3}));
    EXPECT_EQ(anim.getIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
}

}  // namespace

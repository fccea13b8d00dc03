// The pose components of a humanoid figure: aiming the right forearm and reaching with the right hand.

#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "support/engine_fixture.h"
#include "support/vec_expect.h"
#include "game/world/aim_script.h"
#include "game/world/ik_handling.h"

namespace {

using testing_support::expectNear;
using testing_support::expectSameRotation;

using platform::Animator;
using platform::AvatarIKGoal;
using platform::Quat;
using platform::Vec3;

// A figure with a rig found by bone names: the right arm's shoulder at (0.2, 1.5, 0), the forearm
// 0.3 to the right of it, the hand 0.3 below the elbow.
class FigureFixture : public testing_support::EngineFixture {
protected:
    // The shoulder is set in world space and the bones below it by local offsets, which puts the
    // elbow at (0.5, 1.5, 0) and the hand at (0.5, 1.2, 0). The bone names must stay as they are,
    // since the rig is found by them. The target stands outside the figure, so posing the figure
    // never moves it.
    FigureFixture() {
        auto& hips = object("Hips", &figure);
        hips.transform().setLocalPosition({0, 1, 0});
        chest = &object("Chest", &hips);
        auto& upper = object("RightUpperArm", chest);
        upper.transform().setPosition({0.2f, 1.5f, 0});
        forearm = &object("RightLowerArm", &upper);
        forearm->transform().setLocalPosition({0.3f, 0, 0});
        hand = &object("RightHand", forearm);
        hand->transform().setLocalPosition({0, -0.3f, 0});
        target = &object("Target");
    }

    // Made by its initialiser, before the constructor's body runs, because the bones there are
    // attached to it.
    platform::GameObject& figure = object("Figure");
    platform::GameObject* chest = nullptr;
    platform::GameObject* forearm = nullptr;
    platform::GameObject* hand = nullptr;
    platform::GameObject* target = nullptr;
};

class AimScriptTest : public FigureFixture {
protected:
    AimScriptTest() {
        // Added before the animator: an aim taken in the per-frame step would be posed over.
        aim = &figure.addComponent<tanker::AimScript>();
        aim->Target = target->transform();
        platform::AnimationClip sway("Sway", true);
        // The clip swings the very bone that the aim turns, from 0 to 40 degrees and back within a
        // second. The path starts below the animator's object, so renaming or moving a bone breaks
        // the track.
        sway.addTrack("Hips/Chest/RightUpperArm/RightLowerArm", platform::AnimatedProperty::Rotation,
                      {{0.0f, {0, 0, 0}}, {0.5f, {0, 0, 40}}, {1.0f, {0, 0, 0}}});
        auto controller = std::make_shared<platform::AnimatorController>();
        controller->addState("Sway", sway);
        figure.addComponent<Animator>(controller);
    }

    tanker::AimScript* aim = nullptr;
};

// The expected rotation looks from the forearm to the target and then applies the offset on the
// right, that is in the frame of the look direction. With (0, 90, 0) the forearm therefore points
// sideways to the target whatever the direction.
TEST_F(AimScriptTest, TurnsTheRightForearmAtTheTargetAfterTheAnimationPosedIt) {
    const Vec3 offsets[] = {{0, 0, 0}, {0, 90, 0}, {30, 0, -15}};
    start();
    for (const Vec3& offset : offsets) {
        SCOPED_TRACE(testing::Message() << offset.x << "," << offset.y << "," << offset.z);
        aim->Offset = offset;
        for (const Vec3& at : {Vec3{3, 2, 5}, Vec3{-4, 1.5f, 2}}) {
            target->transform().setPosition(at);
            // Several frames pass before each check, so the clip has posed the forearm again and
            // the aim has had to win over it.
            frames(7);
            const Vec3 from = forearm->transform().position();
            expectSameRotation(forearm->transform().rotation(),
                               platform::lookRotation(at - from) * platform::fromEuler(offset), 1e-5f);
        }
    }
    // The aim turns the forearm alone; the bones above it must keep their pose.
    expectSameRotation(chest->transform().rotation(), platform::kIdentity, 1e-5f);
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

// The Target is filled in, so the missing Animator is the one empty reference the start can meet.
// It is reported once, in onStart, although a frame follows.
TEST_F(AimScriptTest, WithoutAnAnimatorTheStartIsAnAuthoringFault) {
    engine.beginScene("Bare");
    auto& bare = object("Bare");
    auto& lone = bare.addComponent<tanker::AimScript>();
    lone.Target = bare.transform();
    start();
    frame();
    EXPECT_EQ(engine.log().count("error: AimScript on 'Bare' in onStart: empty reference to Animator"), 1u)
        << testing::PrintToString(engine.log().texts());
}

class IKHandlingTest : public FigureFixture {
protected:
    // The animator gets no controller, so no clip moves the arm and the pose built by the fixture
    // is the one the reach blends from.
    IKHandlingTest() {
        animator = &figure.addComponent<Animator>();
        reach = &figure.addComponent<tanker::IKHandling>();
        reach->IKTarget = target->transform();
    }

    Animator* animator = nullptr;
    tanker::IKHandling* reach = nullptr;
};

TEST_F(IKHandlingTest, SetsTheRightHandGoalInEveryIkPass) {
    struct Case {
        float weight;
        Vec3 goal;
    };
    // Within the arm's reach of 0.6 from the shoulder.
    const Case cases[] = {{1.0f, {0.5f, 1.3f, 0.2f}}, {0.5f, {0.3f, 1.1f, 0.3f}}, {0.0f, {0.4f, 1.4f, 0.3f}}};
    start();
    // Where the hand hangs without a goal: shoulder (0.2, 1.5, 0), plus 0.3 to the right, minus
    // 0.3 down.
    const Vec3 rest{0.5f, 1.2f, 0.0f};
    // Each case is measured from the rest position, not from where the last one left the hand, so
    // the reach must not build up over frames. At weight 0.5 the goal (0.3, 1.1, 0.3) puts the
    // hand at (0.4, 1.15, 0.15). At weight 0 the goal is still stored but the hand stays at rest.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        reach->IKWeight = c.weight;
        target->transform().setPosition(c.goal);
        frame();
        EXPECT_FLOAT_EQ(animator->getIKPositionWeight(AvatarIKGoal::RightHand), c.weight);
        expectNear(animator->getIKPosition(AvatarIKGoal::RightHand), c.goal, 1e-6f);
        EXPECT_EQ(animator->getIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);
        EXPECT_EQ(animator->getIKPositionWeight(AvatarIKGoal::RightFoot), 0.0f);
        // The weight blends from the animated pose towards the goal.
        expectNear(hand->transform().position(), rest + (c.goal - rest) * c.weight, 2e-3f);
    }
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

}  // namespace

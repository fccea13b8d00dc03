/*
 * Checks how the animator picks a state from its parameters, plays that state's clip on child
 * objects and puts them back at rest afterwards. Parameters set by a test take effect in a later
 * frame, when transitions are tried and the current clip is sampled. Position keys are offsets
 * from the pose the object had at rest. One fixture uses a simple two-state switch, the other a
 * controller with a loop, a trigger and an exit time.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/engine_fixture.h"
#include "support/vec_expect.h"

namespace {

using testing_support::expectNear;

using platform::AnimatedProperty;
using platform::AnimationClip;
using platform::Animator;
using platform::AnimatorController;
using platform::Vec3;

// A clip without tracks moves nothing, so an object in such a state stands in its rest pose.
AnimationClip still(const char* name) {
    return AnimationClip(name);
}

// A barrier whose child "Pole" rises 2 units in 1 s while "goUp" is true.
class AnimatorTest : public testing_support::EngineFixture {
protected:
    // The members below are already built when this body runs. The switch takes the clip for false
    // first and the clip for true second, so the barrier starts in the still state.
    AnimatorTest() {
        AnimationClip rise("rise");
        rise.addTrack("Pole", AnimatedProperty::Position, {{0, {0, 0, 0}}, {1, {0, 2, 0}}});
        rise.addTrack("Pole", AnimatedProperty::Rotation, {{0, {0, 0, 0}}, {1, {0, 0, 80}}});
        barrier.addComponent<Animator>(AnimatorController::boolSwitch("goUp", still("down"), rise));
        // The rest pose that the keys are added to: at the last key the pole stands at (1, 0, 0) +
        // (0, 2, 0) = (1, 2, 0).
        pole.transform().setLocalPosition({1, 0, 0});
    }
    Animator& animator() { return *barrier.getComponent<Animator>(); }
    Vec3 polePosition() { return pole.transform().localPosition(); }

    // Must stay above pole, which takes this object as its parent when it is initialised.
    platform::GameObject& barrier = object("Barrier");
    platform::GameObject& pole = object("Pole", &barrier);
};

TEST_F(AnimatorTest, BoolsAreCreatedBySettingAndFalseWhenUnknown) {
    Animator& a = animator();
    EXPECT_FALSE(a.getBool("isTerrified"));
    a.setBool("isTerrified", true);
    EXPECT_TRUE(a.getBool("isTerrified"));
    a.setBool("isTerrified", false);
    EXPECT_FALSE(a.getBool("isTerrified"));
    EXPECT_FALSE(a.getBool("goUp")) << "declared by the controller, starting false";
    EXPECT_EQ(a.getFloat("speed"), 0.0f);
}

TEST_F(AnimatorTest, TrueBoolPlaysTheClipOnTheChildAndFalseReturnsToRest) {
    start();
    frame();
    EXPECT_EQ(animator().currentState(), "goUp false");
    expectNear(polePosition(), {1, 0, 0});

    animator().setBool("goUp", true);
    runFor(0.5);
    EXPECT_EQ(animator().currentState(), "goUp true");
    // The pole rises 2 units a second, about 0.033 in a frame, so the tolerance of 0.05 allows for
    // one frame more or less but not for two.
    expectNear(polePosition(), {1, 1, 0}, 0.05f);
    runFor(1.0);
    // A clip that does not loop holds its last key.
    expectNear(polePosition(), {1, 2, 0});
    EXPECT_NEAR(pole.transform().localEulerAngles().z, 80.0f, 1e-3);

    animator().setBool("goUp", false);
    // A single frame is enough: the state changes without a blend, and the pole's position and
    // turn both go back to rest.
    frame();
    expectNear(polePosition(), {1, 0, 0});
    // Wrapped first, since an angle just below zero may be read back as nearly 360.
    EXPECT_NEAR(platform::wrapAngle180(pole.transform().localEulerAngles().z), 0.0f, 1e-3);
}

TEST_F(AnimatorTest, StandsStillAtTimeScaleZero) {
    animator().setBool("goUp", true);
    start();
    runFor(0.25);
    const Vec3 at = polePosition();
    engine.time().setTimeScale(0.0f);
    // The change is kept while time stands still, but no transition is taken. The first frame
    // after the scale returns to 1 acts on it.
    animator().setBool("goUp", false);
    frames(30);
    EXPECT_EQ(polePosition(), at);
    EXPECT_EQ(animator().currentState(), "goUp true");
    engine.time().setTimeScale(1.0f);
    frame();
    EXPECT_EQ(animator().currentState(), "goUp false");
}

TEST_F(AnimatorTest, SwitchingTheObjectOffAndOnStartsOver) {
    start();
    animator().setBool("goUp", true);
    runFor(0.5);
    // No frame passes between the two calls. Parameters must be back at their starting values at
    // once, and the next frame begins again in the default state.
    barrier.setActive(false);
    barrier.setActive(true);
    EXPECT_FALSE(animator().getBool("goUp"));
    frame();
    EXPECT_EQ(animator().currentState(), "goUp false");
    expectNear(polePosition(), {1, 0, 0});
}

TEST_F(AnimatorTest, MissingTargetIsReportedOnce) {
    AnimationClip wave("wave", true);
    wave.addTrack("Flag", AnimatedProperty::Rotation, {{0, {0, 0, 0}}, {1, {0, 30, 0}}});
    auto& mast = object("Mast");
    // "on" is never set, so the looping wave, given as the clip for false, plays from the start
    // and looks for a child the mast does not have. Ten frames must still give only one error.
    mast.addComponent<Animator>(AnimatorController::boolSwitch("on", wave, still("off")));
    start();
    frames(10);
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_TRUE(
        engine.log().contains("error: Animator on 'Mast': a clip animates 'Flag', which is not there"));
}

TEST(AnimatorControllerBuild, MistakesAreRefusedWhereTheyAreMade) {
    AnimatorController c;
    c.addState("idle", AnimationClip("idle"));
    EXPECT_THROW(c.addState("idle", AnimationClip("again")), std::invalid_argument);
    // Both ends of a transition must be states already added: "run" fails here as the target, and
    // "walk" fails below as the source.
    EXPECT_THROW(c.addTransition({"idle", "run", {}, std::nullopt}), std::invalid_argument);
    EXPECT_THROW(c.addTransition({"walk", "idle", {}, std::nullopt}), std::invalid_argument);
    EXPECT_THROW(c.setDefaultState("run"), std::invalid_argument);
    c.addBool("complete");
    // Parameters share one set of names whatever their type, so a bool's name cannot be used again
    // for a float.
    EXPECT_THROW(c.addFloat("complete"), std::invalid_argument);
}

// Drill: a looping spin while "isTrue"; a trigger fires a one-off knock that returns after its clip.
class AnimatorStateMachineTest : public testing_support::EngineFixture {
protected:
    AnimatorStateMachineTest() {
        AnimationClip spin("spin", true);
        spin.addTrack("", AnimatedProperty::Rotation, {{0, {0, 0, 0}}, {1, {0, 120, 0}}});
        AnimationClip knock("knock");
        knock.addTrack("", AnimatedProperty::Position, {{0, {0, 0, 0}}, {0.5f, {0, 0, 1}}});
        auto c = std::make_shared<AnimatorController>();
        using Mode = AnimatorController::ConditionMode;
        // The way back from knock has no condition, only an exit time of 1, which counts in clip
        // lengths: the clip lasts 0.5 s, so the state is left after 0.5 s and not after a whole
        // second.
        c->addBool("isTrue")
            .addTrigger("knock")
            .addState("idle", AnimationClip("idle"))
            .addState("spin", spin)
            .addState("knock", knock)
            .addTransition({"", "knock", {{"knock", Mode::Trigger}}, std::nullopt})
            .addTransition({"knock", "idle", {}, 1.0f})
            .addTransition({"idle", "spin", {{"isTrue", Mode::IfTrue}}, std::nullopt})
            .addTransition({"spin", "idle", {{"isTrue", Mode::IfFalse}}, std::nullopt});
        animator = &drill.addComponent<Animator>(c);
        start();
    }
    platform::GameObject& drill = object("Drill");
    Animator* animator = nullptr;
};

TEST_F(AnimatorStateMachineTest, TriggerIsUsedOnceAndExitTimeReturns) {
    animator->setBool("isTrue", true);
    frame();
    EXPECT_EQ(animator->currentState(), "spin");
    animator->setTrigger("knock");
    frame();
    EXPECT_EQ(animator->currentState(), "knock");
    // Taking the transition uses the trigger up. If it stayed set, the knock would start again
    // after its return.
    EXPECT_FALSE(animator->getTrigger("knock"));
    runFor(0.4);
    EXPECT_EQ(animator->currentState(), "knock");
    // About 0.4 s into a clip of 0.5 s the offset is near 0.8, well past the limit.
    EXPECT_GT(drill.transform().localPosition().z, 0.5f);
    runFor(0.2);
    // Only leaving knock is checked here, as the way back leads through idle and takes one more
    // step to reach spin.
    EXPECT_NE(animator->currentState(), "knock");
    frame();
    EXPECT_EQ(animator->currentState(), "spin") << "back through idle while isTrue holds";
    EXPECT_EQ(drill.transform().localPosition(), (Vec3{0, 0, 0})) << "the knock's offset is gone";
}

TEST_F(AnimatorStateMachineTest, LoopingClipKeepsTurning) {
    animator->setBool("isTrue", true);
    runFor(1.5);
    // 1.5 s into a 1 s loop of 0..120 degrees: half-way, 60 degrees.
    EXPECT_NEAR(drill.transform().localEulerAngles().y, 60.0f, 3.0f);
}

}  // namespace

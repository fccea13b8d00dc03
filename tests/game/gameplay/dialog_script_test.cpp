/*
 * Checks the message box of the gameplay scene: the opening text for a mode and level, the close
 * button, a message that stays until closed, and a notice that goes away by itself. The notice
 * passes through two scheduled steps: scaleUp shows the box and schedules scaleDown, which flips a
 * flag on the animator and schedules hideDialog, which closes the box and brings back the main
 * canvas. Mode and level are global values, so each test sets them before the scene starts. Time
 * is stepped in frames short enough to look at the box just before and just after each step.
 */
#include "game/gameplay/dialog_script.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/gameplay/game_play_manager.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "game/state/game_constants.h"
#include "support/gameplay_scene.h"

namespace {

using platform::GameObject;
using tanker::GameConstants;

constexpr const char* kAuthoredText = "Objective";  // what the fixture's label says
// Compared letter by letter with the label, so the spelling has to match the component's text
// exactly.
constexpr const char* kFreeRoamText = "Free Mode Roam Whereever you want to !!";

class DialogScriptTest : public gameplay_testing::GameplayScene {
protected:
    // Frames of 1/64 s land exactly on the notice's 3.5 s.
    static constexpr double kFrame = 1.0 / 64.0;

    // 1/64 is exact in binary, so frame times add up without rounding: 3.5 s is 224 frames, and a
    // due time is met on a known frame.
    DialogScriptTest() { runner.setFrameTime(kFrame); }

    void choose(int mode, int level) {
        GameConstants::activeMode = mode;
        GameConstants::activeLevel = level;
    }

    // The state the box is in when it comes up after a cut-scene: driving screen hidden, truck frozen.
    void freezeUnderTheBox() {
        dialog->setActive(true);
        mainCanvas->setActive(false);
        miniMapCanvas->setActive(false);
        cash->setActive(false);
        truckBody->setKinematic(true);
    }

    // Gives the due time of the first waiting call with this name that belongs to the scene's own
    // box, or nothing if there is none. Calls scheduled by another DialogScript are passed over.
    std::optional<double> pendingDue(const std::string& operation) {
        for (const auto& p : engine.scheduler().pending()) {
            if (p.owner == dialogScript && p.name == operation) return p.due;
        }
        return std::nullopt;
    }
};

// ---- opening message ----------------------------------------------------------

struct Opening {
    const char* name;
    int mode;
    int level;
    const char* text;  // nullptr: the label keeps the scene's text
};

class DialogScriptOpeningTest : public DialogScriptTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(DialogScriptOpeningTest, WritesTheMessageOfTheLevelAndMode) {
    choose(GetParam().mode, GetParam().level);
    start();
    // The level loader shows the box for playable choices; here it is shown for every case.
    dialog->setActive(true);
    frame();
    EXPECT_EQ(dialogText->text, GetParam().text ? GetParam().text : kAuthoredText);
    EXPECT_EQ(errorLines(), 0u) << ::testing::PrintToString(engine.log().texts());
}

// In mode 1 only levels 1 to 8 have a text, and levels 0 and 9 on either side leave the label
// alone. Mode 2 gives one text whatever the level, even 0 and 9. Modes 0 and 3 write nothing.
INSTANTIATE_TEST_SUITE_P(
    Choices, DialogScriptOpeningTest,
    ::testing::Values(
        Opening{"Level1", 1, 1, "Go to Oil Refinery and fill-up your truck with Oil !!"},
        Opening{"Level2", 1, 2, "Deliver Oil to two Places !!"},
        Opening{"Level3", 1, 3, "Deliver Oil to three Places !!"},
        Opening{"Level4", 1, 4, "Go to Oil Station, fill-up your truck with Oil and deliver it to pump !!"},
        Opening{"Level5", 1, 5, "Go to small oil tanker fill drums and deliver to pump !!!!"},
        Opening{"Level6", 1, 6,
                "Go to Oil Refinery ,fill-up your truck with Oil and deliver to small tanker !!"},
        Opening{"Level7", 1, 7, "Deliver Oil to three Places !!"},
        Opening{"Level8", 1, 8, "Deliver Oil to Five Places !!"},
        Opening{"FreeRoamLevel1", 2, 1, kFreeRoamText}, Opening{"FreeRoamLevel6", 2, 6, kFreeRoamText},
        Opening{"FreeRoamLevel9", 2, 9, kFreeRoamText}, Opening{"FreeRoamLevel0", 2, 0, kFreeRoamText},
        Opening{"MissionLevel9", 1, 9, nullptr}, Opening{"MissionLevel0", 1, 0, nullptr},
        Opening{"ModeThree", 3, 2, nullptr}, Opening{"ModeZero", 0, 1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- closing the box ------------------------------------------------------------

struct Closing {
    const char* name;
    int mode;
    bool closes;
};

class DialogScriptClosingTest : public DialogScriptTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(DialogScriptClosingTest, CloseButtonHandsControlBackInMissionAndFreeRoamOnly) {
    choose(GetParam().mode, 2);
    start();
    frame();
    // Done after the first frame, so that the scene's own start-up cannot undo the frozen state
    // before the button is pressed.
    freezeUnderTheBox();
    // Time starts at a standstill, so a scale of 1 afterwards can only come from closing the box.
    // In the other two modes it must still be 0.
    engine.time().setTimeScale(0.0f);

    ASSERT_TRUE(click(*dialogClose));

    // The button does all of its work or none: in modes 0 and 3 the box stays up, the screens stay
    // hidden and the truck stays kinematic.
    const bool closes = GetParam().closes;
    EXPECT_EQ(dialog->activeSelf(), !closes);
    EXPECT_EQ(timeScale(), closes ? 1.0f : 0.0f);
    EXPECT_EQ(mainCanvas->activeSelf(), closes);
    EXPECT_EQ(miniMapCanvas->activeSelf(), closes);
    EXPECT_EQ(cash->activeSelf(), closes);
    EXPECT_EQ(truckBody->isKinematic(), !closes);
    // The vehicle takes up the change of its body while frames run, so its state is read two
    // frames later and not straight after the click.
    frames(2);
    EXPECT_EQ(vehicle->isSimulating(), closes) << "the truck is drivable once the box is closed";
    EXPECT_EQ(errorLines(), 0u) << ::testing::PrintToString(engine.log().texts());
}

INSTANTIATE_TEST_SUITE_P(Modes, DialogScriptClosingTest,
                         ::testing::Values(Closing{"Mission", 1, true}, Closing{"FreeRoam", 2, true},
                                           Closing{"ModeThree", 3, false}, Closing{"ModeZero", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogScriptTest, ShowObjBoxHidesTheHudAndShowsTheGivenMessage) {
    choose(1, 3);
    startDriving();
    ASSERT_FALSE(dialog->activeSelf());
    ASSERT_TRUE(mainCanvas->activeSelf());

    // Unlike scaleUp, this sets no timer. The ten seconds played below would be more than enough
    // for a notice to have closed itself.
    dialogScript->showObjBox("Now Deliver To Next Destination!!");

    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(dialogText->text, "Now Deliver To Next Destination!!");
    EXPECT_FALSE(mainCanvas->activeSelf());
    // Only the main layer goes; the time scale is not this box's business.
    EXPECT_TRUE(miniMapCanvas->activeSelf());
    EXPECT_TRUE(cash->activeSelf());
    EXPECT_EQ(timeScale(), 1.0f);
    // It stays up until the player closes it.
    runFor(10.0);
    EXPECT_TRUE(dialog->activeSelf());
    ASSERT_TRUE(click(*dialogClose));
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(mainCanvas->activeSelf());
}

// ---- the timed notice -------------------------------------------------------------

// The scene's box carries its own Animator; here it gets the appearing and disappearing scales.
class DialogScriptNoticeTest : public DialogScriptTest {
protected:
    DialogScriptNoticeTest() { dialogAnimator->setController(scalingBox()); }

    // Builds a state machine with one flag: false plays the half-second growth and true the
    // one-second shrinking. The shrinking is over before the box is hidden, as 1.2 s lie between
    // the two steps.
    static std::shared_ptr<platform::AnimatorController> scalingBox() {
        return platform::AnimatorController::boolSwitch(
            "complete", platform::AnimationClip::scaleRamp("appear", {0, 0, 0}, {1, 1, 1}, 0.5f),
            platform::AnimationClip::scaleRamp("disappear", {1, 1, 1}, {0, 0, 0}, 1.0f));
    }
};

TEST_F(DialogScriptNoticeTest, ScaleUpShowsANoticeThatAnimatesOutAfterThreeAndAHalfSecondsAndIsGoneAt4_7) {
    choose(1, 2);
    startDriving();
    // The box is up and a previous notice left it on "disappearing".
    dialog->setActive(true);
    frame();
    // Leaves the flag as a finished notice would. If scaleUp did not clear it, the new notice
    // would start out shrinking.
    dialogAnimator->setBool("complete", true);
    frame();
    ASSERT_EQ(dialogAnimator->currentState(), "complete true");

    const double t0 = now();
    dialogScript->scaleUp("Fill the drums!");

    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_FALSE(mainCanvas->activeSelf());
    EXPECT_EQ(dialogText->text, "Fill the drums!");
    // The flag changes within the call, but the state machine follows when a frame runs, which is
    // why its state is checked after the next frame.
    EXPECT_FALSE(dialogAnimator->getBool("complete"));
    ASSERT_TRUE(pendingDue("scaleDown").has_value());
    EXPECT_DOUBLE_EQ(*pendingDue("scaleDown"), t0 + 3.5);
    frame();
    EXPECT_EQ(dialogAnimator->currentState(), "complete false") << "the box appears";

    // Stops one frame before the step is due, so the single frame that follows must be the one
    // that runs it. This pins the moment to 1/64 s.
    runner.runUntilGameTime(t0 + 3.5 - kFrame);
    EXPECT_FALSE(dialogAnimator->getBool("complete"));
    frame();
    EXPECT_TRUE(dialogAnimator->getBool("complete"));
    EXPECT_TRUE(dialog->activeSelf()) << "the box stays while it animates out";
    ASSERT_TRUE(pendingDue("hideDialog").has_value());
    // The second delay is counted from the first step: 3.5 + 1.2 = 4.7 s. That is 300.8 frames, so
    // the box is still up at frame 300 and gone at frame 301.
    EXPECT_NEAR(*pendingDue("hideDialog"), t0 + 4.7, 1e-9);

    runner.runUntilGameTime(t0 + 4.7 - kFrame);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_FALSE(mainCanvas->activeSelf());
    frame();
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(mainCanvas->activeSelf());
    EXPECT_EQ(errorLines(), 0u) << ::testing::PrintToString(engine.log().texts());
}

TEST_F(DialogScriptNoticeTest, ClosedEarlyTheNoticeStillEndsOnItsOwnStateMachine) {
    choose(1, 2);
    startDriving();
    const double t0 = now();
    dialogScript->scaleUp("Careful!");
    runner.runUntilGameTime(t0 + 1.0);
    // Closing the box does not cancel the notice. Both steps still run on the inactive box, set
    // the flag and leave the box closed and the main canvas showing.
    ASSERT_TRUE(click(*dialogClose));
    ASSERT_FALSE(dialog->activeSelf());

    runner.runUntilGameTime(t0 + 5.0);
    EXPECT_TRUE(dialogAnimator->getBool("complete"));
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(mainCanvas->activeSelf());
    EXPECT_EQ(errorLines(), 0u) << ::testing::PrintToString(engine.log().texts());
}

// A second box built here, whose state machines sit on its children: an old one switched off, then
// the one in use.
class DialogScriptChildAnimatorTest : public DialogScriptNoticeTest {
protected:
    // This box has its own label but shares the scene's manager. It gets no Animator here, so a
    // test that skips animateChildren has a box without one.
    DialogScriptChildAnimatorTest() {
        box = &screenObject("NoticeBox", platform::Rect{660, 40, 600, 200}, nullptr);
        boxText = &label("NoticeText", platform::Rect{20, 20, 560, 160}, *box);
        notice = &box->addComponent<tanker::DialogScript>();
        notice->dialogText = *boxText;
        notice->gpm = *gpm;
    }
    void animateChildren() {
        // The old frame is added first and then switched off, so a search that took the first
        // child without looking at its state would pick the wrong animator.
        GameObject& old = object("OldFrame", box);
        oldAnimator = &old.addComponent<platform::Animator>(scalingBox());
        old.setActive(false);
        frameAnimator = &object("Frame", box).addComponent<platform::Animator>(scalingBox());
    }
    // Live, its set-up step done, closed.
    void openAndClose() {
        startDriving();
        box->setActive(false);
    }

    GameObject* box = nullptr;
    platform::Text* boxText = nullptr;
    tanker::DialogScript* notice = nullptr;
    // Both stay null until animateChildren has run.
    platform::Animator* oldAnimator = nullptr;
    platform::Animator* frameAnimator = nullptr;
};

TEST_F(DialogScriptChildAnimatorTest, UsesTheFirstStateMachineOnAnActiveChild) {
    animateChildren();
    choose(1, 2);
    openAndClose();
    // Both flags start as true, so the call shows which animator it uses: the one it clears. The
    // other must keep its value.
    oldAnimator->setBool("complete", true);
    frameAnimator->setBool("complete", true);

    const double t0 = now();
    notice->scaleUp("Drums loaded");
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(boxText->text, "Drums loaded");
    EXPECT_TRUE(oldAnimator->getBool("complete")) << "an inactive child's state machine is not the box's";

    runner.runUntilGameTime(t0 + 3.5 - kFrame);
    EXPECT_FALSE(frameAnimator->getBool("complete"));
    frame();
    EXPECT_TRUE(frameAnimator->getBool("complete"));
    runner.runUntilGameTime(t0 + 4.8);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(errorLines(), 0u) << ::testing::PrintToString(engine.log().texts());
}

TEST_F(DialogScriptChildAnimatorTest, ScaleUpOnABoxWithoutStateMachineIsOneAuthoringFault) {
    choose(1, 2);
    openAndClose();
    // The guard keeps the fault from ending the test and puts it in the log, where it must appear
    // as one error line.
    engine.guarded(notice, "scaleUp", [&] { notice->scaleUp("No animation"); });

    EXPECT_EQ(errorLines(), 1u);
    EXPECT_TRUE(logMentions("no Animator on 'NoticeBox'")) << ::testing::PrintToString(engine.log().texts());
    // Done before the fault.
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(boxText->text, "No animation");
    // The animator is looked for after the box is shown and the text is written, but before
    // scaleDown is scheduled. A box without one therefore stays open with its message and has no
    // timer to close it.
    EXPECT_EQ(engine.scheduler().countFor(*notice, "scaleDown"), 0u);
}

}  // namespace

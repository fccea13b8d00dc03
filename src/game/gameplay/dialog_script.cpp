/*
 * Runs the message box that covers the driving screen. A box shown by showObjBox stays until
 * hideObjBox closes it, while scaleUp starts a chain of delayed calls in which scaleDown plays the
 * closing animation and hideDialog then removes the box. Both ways of showing it hide the main
 * canvas, and both ways of closing it bring the canvas back.
 */
#include "game/gameplay/dialog_script.h"

#include <array>

#include "game/gameplay/game_play_manager.h"
#include "platform/animation/animator.h"
#include "platform/authoring_fault.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/rigidbody.h"
#include "game/state/game_constants.h"

namespace tanker {

namespace {

constexpr int kMissionMode = 1;
constexpr int kFreeRoamMode = 2;
constexpr double kNoticeSeconds = 3.5;
// The disappearing animation takes no longer than this.
constexpr double kDisappearSeconds = 1.2;
const char* const kCompleteParameter = "complete";

// Indexed by level number minus one: level 3 takes entry 2, the first of the two "three Places"
// texts.
const std::array<const char*, 8> kMissionTexts = {
    "Go to Oil Refinery and fill-up your truck with Oil !!",
    "Deliver Oil to two Places !!",
    "Deliver Oil to three Places !!",
    "Go to Oil Station, fill-up your truck with Oil and deliver it to pump !!",
    "Go to small oil tanker fill drums and deliver to pump !!!!",
    "Go to Oil Refinery ,fill-up your truck with Oil and deliver to small tanker !!",
    "Deliver Oil to three Places !!",
    "Deliver Oil to Five Places !!",
};
const char* const kFreeRoamText = "Free Mode Roam Whereever you want to !!";

}  // namespace

DialogScript::DialogScript() {
    defineOperation("scaleDown", &DialogScript::scaleDown);
    defineOperation("hideDialog", &DialogScript::hideDialog);
}

void DialogScript::onStart() {
    const int level = GameConstants::activeLevel;
    // The range check keeps a level such as 0 or 9 from reading outside the table; the text is
    // then left as it was.
    if (GameConstants::activeMode == kMissionMode && level >= 1 &&
        level <= static_cast<int>(kMissionTexts.size())) {
        dialogText->text = kMissionTexts[static_cast<std::size_t>(level - 1)];
    }
    if (GameConstants::activeMode == kFreeRoamMode) dialogText->text = kFreeRoamText;
}

void DialogScript::hideObjBox() {
    if (GameConstants::activeMode != kMissionMode && GameConstants::activeMode != kFreeRoamMode) return;
    gameObject().setActive(false);
    engine().time().setTimeScale(1.0f);
    gpm->mainCanvas->setActive(true);
    gpm->miniMapCanvas->setActive(true);
    gpm->Cash->setActive(true);
    // A kinematic body ignores forces, so the truck could not be driven without this.
    gpm->player->requireComponent<platform::Rigidbody>().setKinematic(false);
}

void DialogScript::showObjBox(std::string textToShow) {
    gpm->mainCanvas->setActive(false);
    dialogText->text = std::move(textToShow);
    gameObject().setActive(true);
}

void DialogScript::scaleUp(std::string textToDisplay) {
    gpm->mainCanvas->setActive(false);
    // The box is activated before boxAnimator searches it, because an Animator on an inactive
    // child is not found.
    gameObject().setActive(true);
    dialogText->text = std::move(textToDisplay);
    notice_ = boxAnimator();
    notice_->setBool(kCompleteParameter, false);
    // Counted from this call, scaleDown runs at 3.5 s and hideDialog at 4.7 s.
    invoke("scaleDown", kNoticeSeconds);
}

void DialogScript::scaleDown() {
    // Reached without a scaleUp (the scene may call it), it finds the box's state machine itself.
    if (!notice_) notice_ = boxAnimator();
    notice_->setBool(kCompleteParameter, true);
    // Hiding the box at once would cut its disappearing animation short.
    invoke("hideDialog", kDisappearSeconds);
}

void DialogScript::hideDialog() {
    gameObject().setActive(false);
    gpm->mainCanvas->setActive(true);
}

platform::Animator& DialogScript::boxAnimator() {
    if (auto* animator = gameObject().getComponentInChildren<platform::Animator>()) return *animator;
    throw platform::AuthoringFault("no Animator on '" + gameObject().name() + "' or its active children");
}

}  // namespace tanker

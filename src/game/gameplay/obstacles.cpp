/*
 * Runs the fuel stops and the checkpoint chain of a mission as a series of delayed steps. A truck
 * entering a checkpoint either advances the chain, which leads through a fade and a cut-scene back
 * to driving, or finishes it, which leads to the win camera and the completion call. Which of the
 * two happens depends on the active level and the shared objective flags, so a zone does not know
 * its own place in the chain. The flag is set before the cut-scene is chosen, because startScene()
 * reads the flags again to pick the scene.
 */
#include "game/gameplay/obstacles.h"

#include <initializer_list>
#include <utility>

#include "game/gameplay/dialog_script.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/my_look_at.h"
#include "platform/engine.h"
#include "platform/minimap/mini_map.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "game/state/game_constants.h"

namespace tanker {

namespace {

constexpr int kMissionMode = 1;
constexpr float kFadeSpeed = 30.0f;
constexpr double kCutsceneDelay = 2.0;
constexpr double kWinSequenceDelay = 2.0;
// Level 1 goes from its cut-scene straight to the win camera.
constexpr double kLevel1CutsceneSeconds = 10.0;
// Back to driving while the closing fade has the screen black.
constexpr double kReturnAfterFade = 1.5;
constexpr double kCompletionDelay = 3.5;
constexpr int kTruckCount = 4;
const char* const kNextDestinationText = "Now Deliver To Next Destination!!";

// Of two or more cut-scenes, the one of the highest objective set: the checkpoint just reached.
platform::GameObject* latestCutscene(
    std::initializer_list<std::pair<bool, platform::Ref<platform::GameObject>*>> byFlag) {
    // The pairs are given from first objective to last and a later true flag overwrites an earlier
    // one. With first and second set and third clear, the second cut-scene is left.
    platform::Ref<platform::GameObject>* shown = nullptr;
    for (const auto& [flag, cutscene] : byFlag) {
        if (flag) shown = cutscene;
    }
    // Null when no flag is set, which playCutscene() accepts.
    return shown ? &**shown : nullptr;
}

}  // namespace

// Delayed calls find their method by these names, so each string must match the one given to
// invoke().
Obstacles::Obstacles() {
    defineOperation("startScene", &Obstacles::startScene);
    defineOperation("FadeOut", &Obstacles::FadeOut);
    defineOperation("reActivteBtn", &Obstacles::reActivteBtn);
    defineOperation("WiningScene", &Obstacles::WiningScene);
    defineOperation("LevelComplete", &Obstacles::LevelComplete);
}

void Obstacles::onStart() {
    // The next checkpoint is activated when this one is reached, so this runs just in time.
    for (auto& arrow : gpm->arrows) arrow->requireComponent<MyLookAt>().target = transform();
}

void Obstacles::onTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // The flag stays set until onTriggerExit() sees the truck leave, so closing the dialog while
    // still inside the zone does not open it again.
    if (gameObject().compareTag("Fuel") && !oneTimeCheck) {
        oneTimeCheck = true;
        gpm->fuelDialog->setActive(true);
        gpm->miniMapCanvas->setActive(false);
        engine().time().setTimeScale(0.0f);
    }
    if (gameObject().compareTag("CheckPoint")) checkpointReached();
}

void Obstacles::onTriggerExit(platform::Collider& other) {
    if (gameObject().compareTag("Fuel") && other.gameObject().compareTag("Player")) oneTimeCheck = false;
}

// Each branch tests the last flag its level uses: while that is clear the chain advances, and once
// it is set this checkpoint is the final one. Levels 2, 4, 5 and 6 use one flag, levels 3 and 7
// two, and level 8 four.
void Obstacles::checkpointReached() {
    bool& first = GameConstants::firstObjectiveCleared;
    bool& second = GameConstants::secondObjectiveCleared;
    bool& third = GameConstants::thirdObjectiveCleared;
    bool& fourth = GameConstants::fourthObjectiveCleared;
    switch (GameConstants::activeLevel) {
        case 1:
            // Level 1 has a single checkpoint, so no flag is set and no next zone is switched on.
            // The cut-scene starts after 2 seconds, the win camera follows 10 seconds later and
            // completion 3.5 seconds after that, 15.5 seconds from entry in all.
            gpm->startFadeToBlack(kFadeSpeed);
            freezeTruck();
            gpm->Cash->setActive(false);
            gpm->miniMapCanvas->setActive(false);
            invoke("startScene", kCutsceneDelay);
            break;
        case 2:
        case 4:
        case 5:
        case 6:
            if (!first) {
                advance(first);
            } else {
                finish();
            }
            break;
        case 3:
        case 7:
            if (!second) {
                // Passes on the lowest flag still clear: first if nothing is done yet, otherwise
                // second.
                advance(first ? second : first);
            } else {
                finish();
                if (GameConstants::activeLevel == 3) gpm->Cash->setActive(false);
            }
            break;
        case 8:
            if (!fourth) {
                // Reads from the highest flag down to find the lowest one still clear. With first
                // and second set and third clear, third is passed on and becomes true.
                advance(third ? fourth : second ? third : first ? second : first);
            } else {
                finish();
            }
            break;
        default:
            break;
    }
}

// Takes the flag by reference so that the shared progress itself changes. By the time startScene()
// runs, 2 seconds later, the flag already names the checkpoint just reached.
void Obstacles::advance(bool& objective) {
    objective = true;
    gameObject().setActive(false);
    // Activating the next zone for the first time runs its onStart(), which turns the guidance
    // arrows to it.
    nextObj->setActive(true);
    gpm->mainCanvas->setActive(false);
    gpm->startFadeToBlack(kFadeSpeed);
    invoke("startScene", kCutsceneDelay);
    platform::MiniMap::hideItemMarker(gameObject());
    gpm->miniMapCanvas->setActive(false);
    gpm->Cash->setActive(false);
    freezeTruck();
}

// Unlike advance(), this leaves the zone active and the truck free to move during the fade;
// WiningScene() freezes it 2 seconds later.
void Obstacles::finish() {
    gpm->startFadeToBlack(kFadeSpeed);
    invoke("WiningScene", kWinSequenceDelay);
}

void Obstacles::freezeTruck() {
    // A kinematic body is no longer moved by forces or gravity, so the truck holds its place while
    // the screen fades.
    gpm->player->requireComponent<platform::Rigidbody>().setKinematic(true);
}

void Obstacles::startScene() {
    // In free roam a checkpoint still fades and freezes on entry, but no cut-scene follows from
    // here.
    if (GameConstants::activeMode != kMissionMode) return;
    gpm->TrafficObj->setActive(false);
    LevelManager& lm = *gpm->lm;
    const bool first = GameConstants::firstObjectiveCleared;
    const bool second = GameConstants::secondObjectiveCleared;
    const bool third = GameConstants::thirdObjectiveCleared;
    const bool fourth = GameConstants::fourthObjectiveCleared;
    switch (GameConstants::activeLevel) {
        case 1:
            // The second argument is the number of model blocks, one for each of the level's
            // cut-scenes: 1 here, 2 for levels 3 and 7, and 4 for level 8.
            showTruckModels(lm.level1Player, 1);
            lm.level1Cutscene->setActive(true);
            gpm->mainCam->setActive(false);
            gpm->player->setActive(false);
            gpm->mainCanvas->setActive(false);
            // Does not go through playCutscene(), since that would schedule the return to driving,
            // and level 1 ends here.
            invoke("WiningScene", kLevel1CutsceneSeconds);
            break;
        case 2:
            showTruckModels(lm.level2Player, 1);
            playCutscene(&*lm.level2Cutscene, 5.0);
            break;
        case 3:
            showTruckModels(lm.level3Player, 2);
            playCutscene(latestCutscene({{first, &lm.level3Cutscene1}, {second, &lm.level3Cutscene2}}), 6.0);
            break;
        case 4:
            showTruckModels(lm.level4Player, 1);
            playCutscene(&*lm.level4Cutscene, 13.0);
            break;
        case 5:
            showTruckModels(lm.level5Player, 1);
            playCutscene(&*lm.level5Cutscene, 5.0);
            break;
        case 6:
            showTruckModels(lm.level6Player, 1);
            playCutscene(&*lm.level6Cutscene, 14.0);
            break;
        case 7:
            showTruckModels(lm.level7Player, 2);
            playCutscene(latestCutscene({{first, &lm.level7Cutscene1}, {second, &lm.level7Cutscene2}}), 5.0);
            break;
        case 8:
            showTruckModels(lm.level8Player, 4);
            playCutscene(latestCutscene({{first, &lm.level8Cutscene1},
                                         {second, &lm.level8Cutscene2},
                                         {third, &lm.level8Cutscene3},
                                         {fourth, &lm.level8Cutscene4}}),
                         5.0);
            break;
        default:
            break;
    }
}

void Obstacles::showTruckModels(platform::CheckedArray<platform::Ref<platform::GameObject>>& models,
                                int blocks) {
    const int c = GameConstants::activeCharacter;
    // Another truck number would land on a model of a different truck.
    if (c < 1 || c > kTruckCount) return;
    // Models lie in blocks of four, one per truck. Truck 3 with two blocks switches on entries 2
    // and 6, so its model is ready in whichever cut-scene plays.
    for (int block = 0; block < blocks; ++block) models.at(c - 1 + kTruckCount * block)->setActive(true);
}

// With a null cutscene the driving view is still hidden and the return still scheduled, so play
// resumes either way. A fadeOutAfter of 5 starts the closing fade at 5 seconds and brings driving
// back at 6.5.
void Obstacles::playCutscene(platform::GameObject* cutscene, double fadeOutAfter) {
    if (cutscene) cutscene->setActive(true);
    gpm->mainCam->setActive(false);
    gpm->player->setActive(false);
    gpm->mainCanvas->setActive(false);
    invoke("FadeOut", fadeOutAfter);
    invoke("reActivteBtn", fadeOutAfter + kReturnAfterFade);
}

void Obstacles::FadeOut() {
    gpm->startFadeToBlack(kFadeSpeed);
}

void Obstacles::reActivteBtn() {
    // Switches off the cut-scenes of all levels, so it need not work out which one was playing.
    LevelManager& lm = *gpm->lm;
    for (platform::Ref<platform::GameObject>* cutscene :
         {&lm.level1Cutscene, &lm.level2Cutscene, &lm.level3Cutscene1, &lm.level3Cutscene2,
          &lm.level4Cutscene, &lm.level5Cutscene, &lm.level6Cutscene, &lm.level7Cutscene1,
          &lm.level7Cutscene2, &lm.level8Cutscene1, &lm.level8Cutscene2, &lm.level8Cutscene3,
          &lm.level8Cutscene4}) {
        (*cutscene)->setActive(false);
    }
    // From here on the hiding done by advance(), startScene() and playCutscene() is undone;
    // anything newly hidden there needs its counterpart here.
    gpm->TrafficObj->setActive(true);
    gpm->mainCanvas->setActive(true);
    gpm->mainCam->setActive(true);
    // Still kinematic: the truck is released when the player closes the message.
    gpm->player->setActive(true);
    gpm->miniMapCanvas->setActive(true);
    gpm->Cash->setActive(true);
    DialogScript& dialog = *gpm->dialogScript;
    dialog.dialogText->text = kNextDestinationText;
    dialog.gameObject().setActive(true);
}

void Obstacles::WiningScene() {
    // LevelManager chose this camera to match the truck. While it is active, GamePlayMusic plays
    // the win cue unless the level counts as failed.
    gpm->winCam->setActive(true);
    // When reached from finish(), the HUD, main camera and truck are still as they were for
    // driving, so they are put away here. After level 1's cut-scene most of this is already done
    // and is simply repeated.
    gpm->Cash->setActive(false);
    gpm->miniMapCanvas->setActive(false);
    gpm->mainCam->setActive(false);
    gpm->mainCanvas->setActive(false);
    freezeTruck();
    invoke("LevelComplete", kCompletionDelay);
}

// A final zone stays active and can be entered again before the win sequence ends, which schedules
// this call again. The flag lets only the first one reach the gameplay manager.
void Obstacles::LevelComplete() {
    if (oneTimeCheck) return;
    gpm->LevelComplete();
    oneTimeCheck = true;
}

}  // namespace tanker

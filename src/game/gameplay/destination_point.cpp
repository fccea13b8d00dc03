/*
 * Turns physical contacts and scene events into level outcomes on the gameplay manager. A contact
 * is sorted by the tags of the two objects and ends in failLevel or in a new hit count on the HUD.
 * startScene stages an accident first and reaches failLevel later, through the delayed "failed"
 * operation. The outcomes all go through gpm, so onStart must have found the manager before one of
 * them is reported.
 */
#include "game/gameplay/destination_point.h"

#include <limits>
#include <string>

#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/state/game_constants.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collision.h"

namespace tanker {

namespace {

constexpr double kAccidentSeconds = 3.0;
// The HUD shows the hits against this many; reaching it ends nothing.
constexpr int kShownHits = 3;
// Trucks 1 to 3 have a wrecked model; truck 4 has none.
constexpr int kTrucksWithWreck = 3;

}  // namespace

DestinationPoint::DestinationPoint() {
    defineOperation("startScene", &DestinationPoint::startScene);
    defineOperation("failed", &DestinationPoint::failed);
    defineOperation("LevelComplete", &DestinationPoint::LevelComplete);
}

void DestinationPoint::onStart() {
    gpm = engine().findObjectOfType<GamePlayManager>();
}

void DestinationPoint::onCollisionEnter(const platform::Collision& collision) {
    const platform::GameObject& other = collision.gameObject;
    log().info("Script : " + other.name());
    const platform::GameObject& self = gameObject();
    if (self.compareTag("box") && other.compareTag("Ground") && !oneTimeCheck) {
        gpm->failLevel(FailureCause::CargoBox);
        // Keeps a box that bounces or rolls on the ground from reporting its fall again.
        oneTimeCheck = true;
    }
    // No guard here: the manager fails a level only once.
    if (self.compareTag("End") && other.compareTag("Player")) gpm->failLevel(FailureCause::Accident);
    if (self.compareTag("Env") && other.compareTag("Player")) {
        // Counted up to the largest int and kept there rather than wrapping.
        if (GameConstants::hitCount < std::numeric_limits<int>::max()) GameConstants::hitCount += 1;
        gpm->hitCountText->text = std::to_string(GameConstants::hitCount) + "/" + std::to_string(kShownHits);
        if (GameConstants::hitCount >= kShownHits) oneTimeCheck = true;
    }
}

void DestinationPoint::startScene() {
    platform::GameObject& truck = *gpm->player;
    platform::Transform& camera = gpm->accidentCam->transform();
    // The accident camera starts from the truck's last position and rotation, whatever the main
    // camera was showing.
    camera.setPosition(truck.transform().position());
    camera.setRotation(truck.transform().rotation());
    gpm->mainCam->setActive(false);
    truck.setActive(false);
    const int c = GameConstants::activeCharacter;
    // Truck numbers start at 1 and the list at 0, so truck 2 shows entry 1. Truck 4 is hidden with
    // no wreck in its place.
    if (c >= 1 && c <= kTrucksWithWreck) gpm->lm->accidentTrucks.at(c - 1)->setActive(true);
    gpm->accidentCam->setActive(true);
    gpm->mainCanvas->setActive(false);
    invoke("failed", kAccidentSeconds);
}

void DestinationPoint::failed() {
    gpm->failLevel(FailureCause::Accident);
}

void DestinationPoint::LevelComplete() {
    // The manager pays its reward on every call, so this flag keeps one object from completing the
    // level twice.
    if (oneTimeCheck) return;
    gpm->LevelComplete();
    oneTimeCheck = true;
}

}  // namespace tanker

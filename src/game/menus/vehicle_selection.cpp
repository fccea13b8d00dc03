/*
 * The process-wide choice is copied in at start, the buttons change only that copy, and each
 * update redraws the models and the name from it, so the button handlers never touch the display
 * themselves. The copy goes back to GameConstants::activeCharacter only in toLevelSelection;
 * leaving through toMainMenu drops the change.
 */
#include "game/menus/vehicle_selection.h"

#include <limits>
#include <string>

#include "platform/engine.h"
#include "game/state/game_constants.h"

namespace tanker {

void VehicleSelection::onStart() {
    currentCar = GameConstants::activeCharacter;
}

void VehicleSelection::onUpdate() {
    log().info("currentCar: " + std::to_string(currentCar));
    if (currentCar == 1) {
        largeCar->setActive(true);
        smallCar->setActive(false);
        carName->text = "Luxury Saloon";
    } else if (currentCar == 2) {
        largeCar->setActive(false);
        smallCar->setActive(true);
        carName->text = "HunchBack Coupe";
    }
}

void VehicleSelection::nextCar() {
    // Compared first so that no value of the field can overflow.
    currentCar = currentCar >= 2 ? 1 : currentCar + 1;
}

void VehicleSelection::prevCar() {
    // Stops at the first choice instead of wrapping.
    if (currentCar == 1) return;
    // The smallest int is left as it is, because subtracting from it would overflow.
    if (currentCar > std::numeric_limits<int>::min()) currentCar -= 1;
}

void VehicleSelection::toLevelSelection() {
    GameConstants::activeCharacter = currentCar;
    btnSound->play();
    engine().loadScene("LevelSelection");
}

void VehicleSelection::toMainMenu() {
    btnSound->play();
    engine().loadScene("MainMenu");
}

}  // namespace tanker

/*
 * On start, shows largeCar when activeCharacter is 1 and smallCar for any other number, hiding its
 * counterpart.
 */
#include "game/menus/select_vehicle.h"

#include "game/state/game_constants.h"

namespace tanker {

void SelectVehicle::onStart() {
    if (GameConstants::activeCharacter == 1) {
        largeCar->setActive(true);
        smallCar->setActive(false);
    } else {
        largeCar->setActive(false);
        smallCar->setActive(true);
    }
}

}  // namespace tanker

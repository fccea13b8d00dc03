/*
 * Maps the shared hit count to one icon, from health5 at 1 down to health1 at 5. A call hides one
 * icon at most, so it has to follow each hit: going straight from 1 to 3 would leave health4
 * showing.
 */
#include "game/world/user_health.h"

#include "game/state/game_constants.h"

namespace tanker {

UserHealth::UserHealth() {
    defineOperation("changeHealth", &UserHealth::changeHealth);
}

void UserHealth::changeHealth() {
    switch (GameConstants::hitCount) {
        case 1:
            health5->setActive(false);
            break;
        case 2:
            health4->setActive(false);
            break;
        case 3:
            health3->setActive(false);
            break;
        case 4:
            health2->setActive(false);
            break;
        case 5:
            health1->setActive(false);
            break;
        default:
            break;
    }
}

}  // namespace tanker

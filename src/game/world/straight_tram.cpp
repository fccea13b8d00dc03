/*
 * Overwrites the local rotation each update, whatever turned it in between.
 */
#include "game/world/straight_tram.h"

#include "platform/transform.h"

namespace tanker {

void StraightTram::onUpdate() {
    transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
}

}  // namespace tanker

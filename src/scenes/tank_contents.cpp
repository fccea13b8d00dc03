/*
 * Sets the active player vehicle's load to `share`, at start or on each entry of a "Player"
 * collider, as `when` selects.
 */
#include "scenes/tank_contents.h"

#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"

namespace tanker {

void TankContents::onStart() {
    if (when == When::LevelStart) apply();
}

void TankContents::onTriggerEnter(platform::Collider& other) {
    if (when != When::CheckpointReached || !other.gameObject().compareTag("Player")) return;
    apply();
}

void TankContents::apply() {
    // The load is replaced, not added to; without an active player vehicle nothing happens.
    if (platform::VehicleController* truck = platform::activePlayerVehicle(engine())) truck->setLoad(share);
}

}  // namespace tanker

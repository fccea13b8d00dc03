/*
 * Holds plain pointers without owning them, so a controller has to be removed before it is
 * destroyed.
 */
#include "platform/vehicle/vehicle_registry.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/vehicle/vehicle_controller.h"

namespace platform {

void VehicleRegistry::add(VehicleController& vehicle) {
    // Removing first keeps one entry per controller; one added again moves to the end, where
    // activePlayer looks first.
    remove(vehicle);
    enabled_.push_back(&vehicle);
}

void VehicleRegistry::remove(VehicleController& vehicle) {
    std::erase(enabled_, &vehicle);
}

VehicleController* VehicleRegistry::activePlayer() const {
    for (auto it = enabled_.rbegin(); it != enabled_.rend(); ++it) {
        if ((*it)->isPlayer) return *it;
    }
    return nullptr;
}

VehicleController* activePlayerVehicle(Engine& engine) {
    const VehicleRegistry* registry = engine.findService<VehicleRegistry>();
    return registry ? registry->activePlayer() : nullptr;
}

}  // namespace platform

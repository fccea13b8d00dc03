#pragma once
// The vehicle controllers that are enabled, in the order they were enabled,
// one list per engine (`engine.service<VehicleRegistry>()`).

#include <vector>

namespace platform {

class Engine;
class VehicleController;

class VehicleRegistry {
public:
    explicit VehicleRegistry(Engine& /*engine*/) {}

    void add(VehicleController& vehicle);
    void remove(VehicleController& vehicle);
    // The last enabled controller marked as the player's, or nullptr.
    VehicleController* activePlayer() const;
    const std::vector<VehicleController*>& enabled() const { return enabled_; }

private:
    std::vector<VehicleController*> enabled_;
};

// The player's vehicle that the game's fuel operations and the input feed reach:
// the last enabled VehicleController with `isPlayer` set, or nullptr.
VehicleController* activePlayerVehicle(Engine& engine);

}  // namespace platform

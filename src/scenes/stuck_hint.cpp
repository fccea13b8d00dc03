#include "scenes/stuck_hint.h"

#include <cmath>

#include "game/gameplay/game_play_manager.h"
#include "platform/time.h"
#include "platform/vehicle/vehicle_controller.h"

namespace tanker {

namespace {
// Throttle (either way) that counts as trying to drive.
constexpr float kTrying = 0.3f;
}  // namespace

void StuckHint::onStart() {
    hint->setActive(false);
}

void StuckHint::restart(platform::Vec3 at) {
    from_ = at;
    held_ = 0.0f;
}

void StuckHint::onUpdate() {
    platform::GameObject* truck = gpm->player.rawIfAlive();
    const auto* vehicle = truck ? truck->getComponent<platform::VehicleController>() : nullptr;
    const float dt = time().deltaTime();
    if (!vehicle || !vehicle->isSimulating() || !(dt > 0.0f)) {
        // Paused, in a cut-scene or frozen: nothing to tell; a paused hint stays as it was.
        if (!vehicle || !vehicle->isSimulating()) hint->setActive(false);
        if (truck) restart(truck->transform().position());
        return;
    }
    const platform::Vec3 at = truck->transform().position();
    const bool trying = std::fabs(vehicle->appliedInput().throttle) >= kTrying;
    const platform::Vec3 moved = at - from_;
    if (!trying || std::hypot(moved.x, moved.z) > barely) {
        restart(at);
        hint->setActive(false);
        return;
    }
    held_ += dt;
    if (held_ >= after && !hint->activeSelf()) hint->setActive(true);
}

}  // namespace tanker

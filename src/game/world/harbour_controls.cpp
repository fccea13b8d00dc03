#include "game/world/harbour_controls.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "platform/engine.h"
#include "platform/time.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "game/state/game_constants.h"
#include "game/world/crane_animations.h"
#include "game/world/fork_lifter_controller.h"

namespace tanker {

namespace {

const char* const kStoppedText = "CRANE STOPPED - HOLD THE FORK TO RUN IT";

// What each truck number's rig is called and which of the four controls move a part of it.
struct Rig {
    const char* name;
    std::array<const char*, 4> parts;
};

const Rig kRigs[] = {
    {"CUTTER", {"BODY", "HAND", "TOOL", nullptr}},
    {"HAMMER", {"BODY", "HAND", "TOOL", nullptr}},
    {"EXCAVATOR", {"BODY", "HAND", "TOOL", "SCOOP"}},
    // The basket follows the body's control.
    {"BASKET TRUCK", {"BASKET", nullptr, nullptr, nullptr}},
};

const Rig* rigOf(int character) {
    return character >= 1 && character <= 4 ? &kRigs[character - 1] : nullptr;
}

float groundDistance(platform::Vec3 a, platform::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

void HarbourControls::onUpdate() {
    platform::VehicleController* truck = truckInControl();
    const bool craneNear = truck && reaches(*truck, crane->transform());
    const bool forkNear = truck && reaches(*truck, forkLifter->transform());
    // A truck number without a rig leaves the crane nothing to offer.
    const bool craneShown = craneNear && rigOf(GameConstants::activeCharacter) != nullptr;
    showCrane(craneShown);
    showFork(forkNear);
    show(*panel, craneShown || forkNear);
}

void HarbourControls::onDisable() {
    showCrane(false);
    showFork(false);
    show(*panel, false);
}

platform::VehicleController* HarbourControls::truckInControl() {
    if (engine().time().timeScale() <= 0.0f) return nullptr;
    if (!screen->activeInHierarchy()) return nullptr;
    platform::VehicleController* truck = platform::activePlayerVehicle(engine());
    if (!truck || !truck->gameObject().activeInHierarchy()) return nullptr;
    return truck;
}

bool HarbourControls::reaches(const platform::VehicleController& truck,
                              const platform::Transform& machine) const {
    // Written so that a distance that is not a number is out of reach.
    return groundDistance(truck.transform().position(), machine.position()) <= range;
}

void HarbourControls::showCrane(bool shown) {
    const Rig* rig = shown ? rigOf(GameConstants::activeCharacter) : nullptr;
    show(*craneControls, rig != nullptr);
    if (rig && rigName->text != rig->name) rigName->text = rig->name;
    for (std::size_t i = 0; i < craneRows.size(); ++i) {
        Row& r = craneRows[i];
        const char* part = rig && i < rig->parts.size() ? rig->parts[i] : nullptr;
        if (!part) letGo(*r.slider);
        show(*r.row, part != nullptr);
        if (part && r.label->text != part) r.label->text = part;
    }
    stoppedHint->text = rig && GameConstants::entryCheck ? kStoppedText : "";
}

void HarbourControls::showFork(bool shown) {
    if (!shown) letGo(*forkLifter->forkSlider);
    show(*forkControls, shown);
}

void HarbourControls::show(platform::GameObject& o, bool shown) {
    if (o.activeSelf() != shown) o.setActive(shown);
}

void HarbourControls::letGo(platform::Slider& slider) {
    // Through the value's own event, so the machine hears its control go back to rest.
    slider.setValue(0.0f);
}

}  // namespace tanker

/*
 * Watches three keys on every update and turns a press into a click on one of the screen's
 * buttons. The buttons are looked up by name when the component is built, so they must exist in
 * the scene by then.
 */
#include "scenes/driving_keys.h"

#include <string>

#include "platform/authoring_fault.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui/ui_system.h"
#include "scenes/gameplay_names.h"

namespace tanker {

namespace {

// Presses `b` when a pointer could; true when it did.
bool pressIfReachable(platform::UiSystem& ui, const platform::Ref<platform::Button>& b) {
    platform::Button* button = b.rawIfAlive();
    return button && ui.canReach(*button) && ui.clickForKey(*button);
}

platform::Button& buttonNamed(platform::Scene& scene, const char* name) {
    platform::GameObject* o = scene.findByName(name);
    platform::Button* b = o ? o->getComponent<platform::Button>() : nullptr;
    // A missing button stops the scene's build here, with its name, instead of leaving a key that
    // does nothing.
    if (!b) throw platform::AuthoringFault(std::string("the driving keys need the button '") + name + "'");
    return *b;
}

}  // namespace

void DrivingKeys::onUpdate() {
    platform::Input& input = engine().input();
    platform::UiSystem& ui = engine().service<platform::UiSystem>();
    if (input.getKeyDown(platform::Key::P) || input.getKeyDown(platform::Key::Escape)) {
        // Resume goes first: if its click succeeds, pause is not tried, so one key press cannot
        // resume the level and pause it again.
        if (!pressIfReachable(ui, resumeButton)) pressIfReachable(ui, pauseButton);
    }
    if (input.getKeyDown(platform::Key::R)) pressIfReachable(ui, resetButton);
}

void buildDrivingKeys(platform::Scene& scene) {
    auto& keys = scene.createObject("DrivingKeys").addComponent<DrivingKeys>();
    keys.pauseButton = buttonNamed(scene, gameplay_names::kPause);
    keys.resumeButton = buttonNamed(scene, gameplay_names::kResume);
    keys.resetButton = buttonNamed(scene, gameplay_names::kResetCar);
}

}  // namespace tanker

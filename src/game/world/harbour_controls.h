#pragma once
// The harbour machines' controls on the driving screen. While the player's
// truck is in control (the driving screen up, the game running) and within
// reach of the crane or the forklift, the panel shows that machine's controls:
// the crane's rows name the parts of the chosen truck's rig, the forklift's
// slider holds the fork. Controls that go out of sight are let go, so that no
// machine keeps moving with nobody at it.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace platform {
class VehicleController;
}  // namespace platform

namespace tanker {

class CraneAnimations;
class ForkLifterController;

class HarbourControls : public platform::Component {
public:
    // One hold-to-move control of the crane; its slider goes back to 0 when let go.
    struct Row {
        platform::Ref<platform::GameObject> row;
        platform::Ref<platform::Text> label;
        platform::Ref<platform::Slider> slider;
    };

    // The driving screen's layer: the player is in control only while it is up.
    platform::Ref<platform::GameObject> screen;
    platform::Ref<platform::GameObject> panel;
    platform::Ref<CraneAnimations> crane;
    platform::Ref<platform::GameObject> craneControls;
    platform::Ref<platform::Text> rigName;
    // Body, hand, tool and scoop, in that order.
    platform::CheckedArray<Row> craneRows;
    // Says why the crane stands still while the forklift's release holds both machines.
    platform::Ref<platform::Text> stoppedHint;
    platform::Ref<ForkLifterController> forkLifter;
    platform::Ref<platform::GameObject> forkControls;
    // Ground metres from the truck to a machine it can work.
    float range = 35.0f;

    void onUpdate() override;
    void onDisable() override;

private:
    // The player's truck while the player is in control of it; nullptr otherwise.
    platform::VehicleController* truckInControl();
    bool reaches(const platform::VehicleController& truck, const platform::Transform& machine) const;
    void showCrane(bool shown);
    void showFork(bool shown);
    static void show(platform::GameObject& o, bool shown);
    static void letGo(platform::Slider& slider);
};

}  // namespace tanker

#pragma once
// The truck's roof cannon, for the fires of a level. While the player's truck
// is within reach of a fire that still burns, and the driving screen is up,
// the spray button shows; the button (or the F key) turns the water on and
// off. The water comes from that fire's own jet, which is carried to the
// nozzle above the cab and aimed at the flames, so its drops strike the fire
// and the jet's counter puts it out. The water stops when turned off, when
// the truck leaves reach, when the fire is out, and whenever the player is
// not in control: no truck shown, the driving screen hidden, the game paused.
//
// One cannon per level, on the level's own object, so only the level being
// played answers the button that all of them share.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/transform.h"
#include "platform/ui/text.h"

namespace platform {
class ParticleEmitter;
class VehicleController;
}  // namespace platform

namespace tanker {

class GamePlayManager;
class MyParticleSystem;

class WaterCannon : public platform::Component {
public:
    struct Fire {
        // The fire's water jet: its emitter, and the counter that names the three stages of flames.
        platform::Ref<MyParticleSystem> jet;
        // Where the fire stands, on the ground.
        platform::Ref<platform::Transform> base;
    };

    platform::Ref<GamePlayManager> gpm;
    platform::CheckedArray<Fire> fires;
    platform::Ref<platform::GameObject> sprayButton;
    platform::Ref<platform::Text> sprayLabel;
    // Ground metres from the truck to a fire it can reach.
    float range = 24.0f;
    // The nozzle above the cab, in the truck's frame.
    platform::Vec3 nozzle{0.0f, 2.4f, 3.1f};
    // Height above a fire's base that the water is aimed at.
    float aimHeight = 2.0f;

    // The button and the key: water on at the nearest burning fire in reach, or off.
    void toggleSpray();

    bool spraying() const { return target_ >= 0; }
    // The fire being sprayed, or else the one the button would spray; nullptr when there is none.
    const Fire* fireInReach();

    void onUpdate() override;
    void onFixedUpdate() override;
    void onDisable() override;

private:
    // The player's truck while the player is in control of it; nullptr otherwise.
    platform::VehicleController* truckInControl();
    int nearestBurning(const platform::VehicleController& truck);
    bool reaches(const platform::VehicleController& truck, const Fire& fire) const;
    void aim(const platform::VehicleController& truck, const Fire& fire);
    void stop();
    void showButton(bool shown);

    int target_ = -1;  // index into fires while spraying
};

}  // namespace tanker

#pragma once
// What a truck sounds like, from what its VehicleController on the same object
// does: the engine note through the gears (EngineNote), the air brakes' hiss
// when a hard stop comes to rest, the beeper while it backs, the tyres
// squealing on the limit, the horn while the driver holds it, and a slosh
// when the load surges against the tank.
//
// Every source is optional: a truck without a beeper simply has none. The
// engine's sound mode chooses how the note is voiced: the single-source mode
// pitches and swells one loop; the several-source mode fades the load layer
// in over the idle one as the engine works. Nothing moves while the game time
// stands still.

#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/vehicle/engine_note.h"

namespace platform {

class VehicleController;

class VehicleSounds : public Component {
public:
    Ref<AudioSource> engineNote;
    Ref<AudioSource> engineLoad;
    Ref<AudioSource> airBrake;
    Ref<AudioSource> reverseBeeper;
    Ref<AudioSource> tyreSqueal;
    Ref<AudioSource> horn;
    Ref<AudioSource> slosh;

    // The gearbox and revs of this truck's note; read at start.
    EngineNoteSettings note;
    // Engine volume at idle; it swells to 1 with revs and load.
    float idleVolume = 0.45f;
    // A stop under the brakes from at least this speed (km/h) hisses once it comes to rest below
    // stoppedBelow.
    float hardStopFrom = 15.0f;
    float stoppedBelow = 2.0f;
    // The tyre squeal starts at this slip and is at full volume at slipFull; below squealSpeed km/h it is
    // quieter.
    float slipStart = 0.2f;
    float slipFull = 0.7f;
    float squealSpeed = 20.0f;
    // A surge of the load above this (0..1) sloshes, once per surge.
    float surgeThreshold = 0.2f;

    const EngineNote& engineModel() const { return model_; }
    // The squeal's loudness now, 0..1.
    float squeal() const { return squeal_; }

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

private:
    void voiceEngine(const VehicleController& truck);
    void brakes(const VehicleController& truck, float speed);
    void tyres(const VehicleController& truck, float speed, float dt);
    void hornAndBeeper(const VehicleController& truck, float speed, float dt);
    void load(const VehicleController& truck);

    Ref<VehicleController> truck_;
    EngineNote model_;
    float brakingFrom_ = 0.0f;
    float squeal_ = 0.0f;
    float hornLevel_ = 0.0f;
    float lastSurge_ = 0.0f;
};

}  // namespace platform

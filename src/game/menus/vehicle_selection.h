#pragma once
// The two-vehicle chooser of the "VehicleSelection" scene: shows choice 1 or 2
// with its name and writes the choice into activeCharacter on the way to the
// level selection. A choice outside 1..2 (entered with a higher truck number)
// shows nothing new until the buttons bring it into range.

#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/ui/text.h"

namespace tanker {

class VehicleSelection : public platform::Component {
public:
    platform::Ref<platform::AudioSource> btnSound;
    // Shown for choice 2.
    platform::Ref<platform::GameObject> smallCar;
    // Shown for choice 1.
    platform::Ref<platform::GameObject> largeCar;
    platform::Ref<platform::Text> carName;
    // Set by code: the choice shown.
    int currentCar = 0;

    void onStart() override;
    void onUpdate() override;

    void nextCar();
    void prevCar();
    void toLevelSelection();
    void toMainMenu();
};

}  // namespace tanker

#pragma once
// Shows the large model for truck 1 and the small one for any other truck.
// Reads activeCharacter once, at start.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"

namespace tanker {

class SelectVehicle : public platform::Component {
public:
    platform::Ref<platform::GameObject> largeCar;
    platform::Ref<platform::GameObject> smallCar;

    void onStart() override;
};

}  // namespace tanker

#pragma once
// Makes a traffic car yield: while the truck, or a car that is itself held,
// comes into the car's trigger volume the car is held (path paused, wheels
// stopped); a few seconds after that object leaves, the car drives on. Held
// cars thereby queue behind the truck and set off front to back.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"

namespace tanker {

class Traffic : public platform::Component {
public:
    Traffic();

    // True while the car is held; cars behind read it to decide whether to queue.
    bool isStopped = false;

    // Target of the delayed calls the exit rule schedules; judges by the last object to hold the car
    // or to leave its volume, not by what is inside the volume now.
    void resumeMove();

    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

private:
    static constexpr double kAfterTruck = 5.0;
    static constexpr double kAfterCar = 3.0;

    void hold(platform::GameObject& incoming);
    void release();
    void setWheelsTurning(bool on);
    static bool isHeldCar(const platform::GameObject& o);

    platform::Ref<platform::GameObject> otherObj;
};

}  // namespace tanker

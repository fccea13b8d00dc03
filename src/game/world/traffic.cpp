#include "game/world/traffic.h"

#include "platform/paths/constant_rate_mover.h"
#include "platform/paths/path_follower.h"
#include "platform/physics/collider.h"

namespace tanker {

Traffic::Traffic() {
    defineOperation("resumeMove", &Traffic::resumeMove);
}

// Every car that can come into another's volume carries a Traffic; one without is an authoring fault.
bool Traffic::isHeldCar(const platform::GameObject& o) {
    return o.requireComponent<Traffic>().isStopped;
}

void Traffic::onTriggerEnter(platform::Collider& other) {
    if (!gameObject().compareTag("traffic")) return;
    platform::GameObject& incoming = other.gameObject();
    if (incoming.compareTag("Player")) hold(incoming);
    if (incoming.compareTag("traffic") && isHeldCar(incoming)) hold(incoming);
}

void Traffic::onTriggerExit(platform::Collider& other) {
    // Looks at no tag of its own: a car that is not "traffic" still schedules, and its resume does nothing.
    platform::GameObject& leaving = other.gameObject();
    if (leaving.compareTag("Player")) {
        otherObj = leaving;
        invoke("resumeMove", kAfterTruck);
    }
    if (leaving.compareTag("traffic") && !isHeldCar(leaving)) {
        otherObj = leaving;
        invoke("resumeMove", kAfterCar);
    }
}

void Traffic::resumeMove() {
    if (!gameObject().compareTag("traffic")) return;
    platform::GameObject& last = *otherObj;
    if (last.compareTag("Player")) release();
    if (last.compareTag("traffic") && !isHeldCar(last)) release();
}

void Traffic::hold(platform::GameObject& incoming) {
    gameObject().requireComponent<platform::PathFollower>().pause(0.0f);
    otherObj = incoming;
    isStopped = true;
    setWheelsTurning(false);
}

void Traffic::release() {
    gameObject().requireComponent<platform::PathFollower>().resume();
    isStopped = false;
    setWheelsTurning(true);
}

void Traffic::setWheelsTurning(bool on) {
    // Movers in inactive sub-trees are left as the scene has them.
    for (auto* mover : gameObject().getComponentsInChildren<platform::ConstantRateMover>(false)) {
        mover->setEnabled(on);
    }
}

}  // namespace tanker

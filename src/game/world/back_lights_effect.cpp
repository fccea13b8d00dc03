/*
 * Two operations switch the groups and schedule each other, starting at once with the first group
 * lit. The field frequency is the wait between switches, not a rate: at 0.5 a full blink takes one
 * second.
 */
#include "game/world/back_lights_effect.h"

#include "platform/game_object.h"

namespace tanker {

BackLightsEffect::BackLightsEffect() {
    defineOperation("showFirstLight", &BackLightsEffect::showFirstLight);
    defineOperation("showSecondLight", &BackLightsEffect::showSecondLight);
}

void BackLightsEffect::onStart() {
    showFirstLight();
}

void BackLightsEffect::showFirstLight() {
    show(true);
    invoke("showSecondLight", frequency);
}

void BackLightsEffect::showSecondLight() {
    show(false);
    invoke("showFirstLight", frequency);
}

void BackLightsEffect::show(bool firstOn) {
    for (std::size_t i = 0; i < firstLights.size(); ++i) {
        firstLights[i]->gameObject().setActive(firstOn);
        secondLights[i]->gameObject().setActive(!firstOn);
    }
}

}  // namespace tanker

/*
 * Runs as a ring of delayed calls: each step sets the lights and schedules the next by name, so
 * the names registered in the constructor must match those given to invoke.
 */
#include "game/world/siren_script.h"

namespace tanker {

SirenScript::SirenScript() {
    defineOperation("first", &SirenScript::first);
    defineOperation("second", &SirenScript::second);
    defineOperation("third", &SirenScript::third);
    defineOperation("fourth", &SirenScript::fourth);
}

void SirenScript::onStart() {
    first();
}

void SirenScript::first() {
    show(true, false, false, false);
    invoke("second", kStep);
}

void SirenScript::second() {
    show(true, true, false, false);
    invoke("third", kStep);
}

void SirenScript::third() {
    show(false, false, true, false);
    invoke("fourth", kStep);
}

void SirenScript::fourth() {
    show(false, false, true, true);
    invoke("first", kStep);
}

// Sets all four lights, lit or dark, so no step depends on what the one before left on.
void SirenScript::show(bool light0, bool light1, bool light2, bool light3) {
    siren[0]->setActive(light0);
    siren[1]->setActive(light1);
    siren[2]->setActive(light2);
    siren[3]->setActive(light3);
}

}  // namespace tanker

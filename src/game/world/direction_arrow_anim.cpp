/*
 * Registers the three steps by name because each one schedules the next through invoke by that
 * string; onStart enters the ring, which then keeps itself going.
 */
#include "game/world/direction_arrow_anim.h"

namespace tanker {

DirectionArrowAnim::DirectionArrowAnim() {
    defineOperation("one", &DirectionArrowAnim::one);
    defineOperation("two", &DirectionArrowAnim::two);
    defineOperation("three", &DirectionArrowAnim::three);
}

void DirectionArrowAnim::onStart() {
    one();
}

void DirectionArrowAnim::one() {
    invoke("two", interval);
}

void DirectionArrowAnim::two() {
    invoke("three", interval);
}

void DirectionArrowAnim::three() {
    invoke("one", interval);
}

}  // namespace tanker

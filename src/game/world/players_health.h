#pragma once
// The hostile kit's health volume. The levels keep no health of the truck, so
// an entry into it (even the truck's into an "Action" zone) has no effect; it
// only carries the amount a scene author may set.

#include "platform/component.h"

namespace tanker {

class PlayersHealth : public platform::Component {
public:
    float hitAmount = 5.0f;
};

}  // namespace tanker

#pragma once
// Fails the level when a joint on its object breaks (the hanging load's chain).

#include "platform/component.h"

namespace tanker {

class ChainBreak : public platform::Component {
public:
    void onJointBreak(float breakForce) override;
};

}  // namespace tanker

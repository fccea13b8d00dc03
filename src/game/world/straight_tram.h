#pragma once
// Pins a tram's local orientation to a yaw of 90 degrees every frame.

#include "platform/component.h"

namespace tanker {

class StraightTram : public platform::Component {
public:
    void onUpdate() override;
};

}  // namespace tanker

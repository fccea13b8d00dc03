#pragma once
// Keeps a car upright: every frame its local pitch and roll are cleared and its heading kept.

#include "platform/component.h"

namespace tanker {

class StraightTraffic : public platform::Component {
public:
    void onUpdate() override;
};

}  // namespace tanker

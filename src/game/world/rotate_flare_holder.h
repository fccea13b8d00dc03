#pragma once
// Tumbles the refinery's flare about three of its own axes at fixed rates.

#include "platform/component.h"

namespace tanker {

class RotateFlareHolder : public platform::Component {
public:
    void onUpdate() override;
};

}  // namespace tanker

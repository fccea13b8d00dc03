#pragma once
// A probe for screen panels: one log line whenever the object it sits on is
// switched on or off.

#include "platform/component.h"

namespace tanker {

class MyTest : public platform::Component {
public:
    // Also on creation of an active object; disable also comes with the component disabled or destroyed.
    void onEnable() override;
    void onDisable() override;
};

}  // namespace tanker

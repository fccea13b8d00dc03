#pragma once
// Five health icons; each collision counted in hitCount takes one away.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"

namespace tanker {

class UserHealth : public platform::Component {
public:
    UserHealth();

    platform::Ref<platform::GameObject> health1;
    platform::Ref<platform::GameObject> health2;
    platform::Ref<platform::GameObject> health3;
    platform::Ref<platform::GameObject> health4;
    platform::Ref<platform::GameObject> health5;

    // Hides the icon for the present hit count; the others stay as they are.
    void changeHealth();
};

}  // namespace tanker

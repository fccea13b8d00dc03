#pragma once
// Room for a radial loading indicator; it does nothing yet, so a scene may carry
// it with `loadingBar` unset.

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace tanker {

class RadialLoadingBar : public platform::Component {
public:
    platform::Ref<platform::Transform> loadingBar;

private:
    [[maybe_unused]] float currentAmount = 0.0f;
    [[maybe_unused]] float speed = 0.0f;
};

}  // namespace tanker

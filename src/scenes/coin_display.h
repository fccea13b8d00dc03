#pragma once
// A label that shows the player's saved coins, rounded as coins are wherever
// they are shown, and kept up to date every frame (a purchase shows at once).

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ui/text.h"

namespace tanker {

class CoinDisplay : public platform::Component {
public:
    platform::Ref<platform::Text> label;

    void onUpdate() override;
};

}  // namespace tanker

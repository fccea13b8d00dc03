#pragma once
// The consent panel over the main menu, and the only place that starts the ad
// service: accepting starts it with consent and is remembered, declining starts
// it without and is asked again on the next visit. Either answer brings the
// banner a moment later.

#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"

namespace tanker {

class PrivacyPolicy : public platform::Component {
public:
    PrivacyPolicy();

    // Scene data, in declaration order. The scene shows the panel; this component only hides it.
    platform::Ref<platform::GameObject> privacyPanel;
    std::string privacyLink;

    // Engine hooks.
    void onStart() override;

    // Buttons and the delayed banner.
    void acceptPolicy();
    void declinePolicy();
    void banner();
    void togglePrivacyPanel(bool val);
    void visitWebsite();
};

}  // namespace tanker

#pragma once
// A text label on the interface.

#include <string>

#include "platform/component.h"
#include "platform/render/colour.h"
#include "platform/ui/text_anchor.h"

namespace platform {

class Text : public Component {
public:
    Text() = default;
    explicit Text(std::string initial) : text(std::move(initial)) {}

    std::string text;
    int fontSize = 14;
    Colour colour = colours::black;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    // Labels let the pointer through unless asked otherwise.
    bool raycastTarget = false;
};

}  // namespace platform

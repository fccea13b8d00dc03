#pragma once
// How an immediate-mode label is written.

#include "platform/render/colour.h"
#include "platform/ui/text_anchor.h"

namespace platform {

struct LabelStyle {
    int fontSize = 14;
    Colour colour = colours::white;
    TextAnchor anchor = TextAnchor::UpperLeft;
};

}  // namespace platform

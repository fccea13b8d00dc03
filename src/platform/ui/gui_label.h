#pragma once
// One label drawn by the interface pass this frame, in screen pixels.

#include <string>

#include "platform/ui/label_style.h"
#include "platform/ui/rect.h"

namespace platform {

struct GuiLabel {
    Rect rect;
    std::string text;
    LabelStyle style;
};

}  // namespace platform

#pragma once
// Writes text into a rectangle: wrapped at its width, each line placed by the
// anchor (left, centre, right; top, middle, bottom).

#include <imgui.h>

#include <string>

#include "platform/render/colour.h"
#include "platform/ui/rect.h"
#include "platform/ui/text_anchor.h"

namespace platform::sdl_gl {

class TextLayout {
public:
    // `rect` and `pixelSize` in window pixels. A non-positive width writes on one line.
    static void draw(ImDrawList& list, ImFont* font, float pixelSize, const Rect& rect,
                     const std::string& text, const Colour& colour, TextAnchor anchor, bool shadow = false);
};

}  // namespace platform::sdl_gl

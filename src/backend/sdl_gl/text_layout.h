#pragma once
// Writes text into a rectangle: wrapped at its width, each line placed by the
// anchor (left, centre, right; top, middle, bottom). The same layout measures
// where the words land, for the checks that no label runs out of its place.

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
    // Where draw() puts the text: the box round its lines (each line as wide as its words, as high as
    // the line spacing), in window pixels. Empty (zero size at the rectangle's corner) for no text.
    static Rect extent(ImFont* font, float pixelSize, const Rect& rect, const std::string& text,
                       TextAnchor anchor);
};

}  // namespace platform::sdl_gl

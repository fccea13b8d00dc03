/*
 * Breaks a text into lines, places them in a box and either draws them or measures them. Both draw
 * and extent reject unusable input first and then go through the same layOut, so with the same
 * arguments the measured box matches the drawn lines. Nothing is clipped: text too large for the
 * box runs over its edges.
 */
#include "backend/sdl_gl/text_layout.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "backend/sdl_gl/imgui_colour.h"

namespace platform::sdl_gl {

namespace {

// Points into the caller's string, so it is valid only while that string lives unchanged. A blank
// line has begin equal to end.
struct Line {
    const char* begin;
    const char* end;
    float width;
    float x;
    float y;
};

bool usable(ImFont* font, float pixelSize) {
    // The comparison also fails for NaN; isfinite is there to turn away infinity.
    return font && pixelSize >= 1.0f && std::isfinite(pixelSize);
}

// The lines of `text` placed in `rect` by `anchor`.
std::vector<Line> layOut(ImFont* font, float pixelSize, const Rect& rect, const std::string& text,
                         TextAnchor anchor, float& lineHeight) {
    // A width that is zero, negative or not finite turns wrapping off, leaving only the breaks
    // written in the text.
    const float wrap = rect.width > 0.0f && std::isfinite(rect.width) ? rect.width : 0.0f;
    // The wrap call takes a scale relative to the font's own size, while the measuring call takes
    // pixels: a font of 16 drawn at 24 has scale 1.5.
    const float scale = pixelSize / font->FontSize;
    std::vector<Line> lines;
    const char* s = text.data();
    const char* end = text.data() + text.size();
    while (s < end) {
        const char* lineEnd = s;
        while (lineEnd < end && *lineEnd != '\n') ++lineEnd;
        const char* p = s;
        while (p < lineEnd) {
            const char* cut = wrap > 0.0f ? font->CalcWordWrapPositionA(scale, p, lineEnd, wrap) : lineEnd;
            if (cut == p) cut = p + 1;  // a glyph wider than the box still moves on
            const float w = font->CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, p, cut).x;
            lines.push_back({p, cut, w, 0.0f, 0.0f});
            // Spaces at a break are dropped so the next line starts with a word. If only spaces
            // remain, p reaches lineEnd and no extra line is added.
            p = cut;
            while (p < lineEnd && *p == ' ') ++p;
        }
        // An empty line still takes up height. A single newline at the very end adds none: "a\n"
        // gives one line, "a\n\nb" three.
        if (s == lineEnd) lines.push_back({s, s, 0.0f, 0.0f, 0.0f});
        s = lineEnd < end ? lineEnd + 1 : end;
    }
    lineHeight = pixelSize * 1.15f;
    const float total = lineHeight * static_cast<float>(lines.size());
    // Relies on the anchors being numbered row by row from the upper left: 5 gives column 2 and
    // row 1, the middle right.
    const int a = static_cast<int>(anchor);
    const int column = a % 3;  // left, centre, right
    const int row = a / 3;     // upper, middle, lower
    float y = rect.y;
    // Two lines at 20 pixels take 46, so in a box 100 high they start 27 below its top. A taller
    // text spills equally above and below.
    if (row == 1) y = rect.y + (rect.height - total) * 0.5f;
    if (row == 2) y = rect.y + rect.height - total;
    for (Line& line : lines) {
        line.x = rect.x;
        if (column == 1) line.x = rect.x + (rect.width - line.width) * 0.5f;
        if (column == 2) line.x = rect.x + rect.width - line.width;
        line.y = y;
        y += lineHeight;
    }
    return lines;
}

}  // namespace

void TextLayout::draw(ImDrawList& list, ImFont* font, float pixelSize, const Rect& rect,
                      const std::string& text, const Colour& colour, TextAnchor anchor, bool shadow) {
    if (!usable(font, pixelSize) || text.empty()) return;
    float lineHeight = 0.0f;
    const std::vector<Line> lines = layOut(font, pixelSize, rect, text, anchor, lineHeight);
    const ImU32 fill = toImColour(colour);
    // The shadow's alpha follows the text's, so both fade together.
    const ImU32 dark = toImColour(Colour{0.0f, 0.0f, 0.0f, colour.w * 0.6f});
    for (const Line& line : lines) {
        if (line.begin == line.end) continue;
        // One pixel up to size 18, then growing with the text: 2 at size 36. The shadow is added
        // first so that the text lies over it.
        const float off = std::fmax(1.0f, pixelSize / 18.0f);
        if (shadow)
            list.AddText(font, pixelSize, ImVec2(line.x + off, line.y + off), dark, line.begin, line.end);
        list.AddText(font, pixelSize, ImVec2(line.x, line.y), fill, line.begin, line.end);
    }
}

// The shadow's offset is not counted in the box.
Rect TextLayout::extent(ImFont* font, float pixelSize, const Rect& rect, const std::string& text,
                        TextAnchor anchor) {
    if (!usable(font, pixelSize) || text.empty()) return Rect{rect.x, rect.y, 0.0f, 0.0f};
    float lineHeight = 0.0f;
    const std::vector<Line> lines = layOut(font, pixelSize, rect, text, anchor, lineHeight);
    float left = FLT_MAX, right = -FLT_MAX, top = FLT_MAX, bottom = -FLT_MAX;
    for (const Line& line : lines) {
        // Blank lines do not stretch the box themselves, though they have already shifted the
        // lines after them.
        if (line.begin == line.end) continue;
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
        top = std::min(top, line.y);
        bottom = std::max(bottom, line.y + lineHeight);
    }
    // Holds when every line was blank, as with "\n", and left and right kept their starting
    // values.
    if (left > right) return Rect{rect.x, rect.y, 0.0f, 0.0f};
    return Rect{left, top, right - left, bottom - top};
}

}  // namespace platform::sdl_gl

/*
 * Turns a sprite's name into one of a fixed set of shapes and draws it with ImGui primitives.
 * Drawing by name goes through shapeOf and on to drawing by shape, so a caller that already has a
 * shape skips the search through the name. Nothing is kept between calls: the measures come from
 * the rectangle and the colour handed in.
 */
#include "backend/sdl_gl/sprite_painter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "backend/sdl_gl/imgui_colour.h"

namespace platform::sdl_gl {

namespace {

constexpr float kPi = 3.14159265f;

bool contains(const std::string& s, const char* word) {
    return s.find(word) != std::string::npos;
}

// The words of a name: split at anything not a letter and where lower case turns upper ("ArrowUp").
std::string words(const std::string& name) {
    // The spaces at both ends let a whole word be searched with its borders: "ArrowUp" becomes "
    // arrow up ", which holds " up ", while "cup" becomes " cup ", which does not.
    std::string out = " ";
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto ch = static_cast<unsigned char>(name[i]);
        if (!std::isalpha(ch)) {
            out += ' ';
            continue;
        }
        // A run of capitals stays one word: "HUDUp" gives " hudup ".
        if (i > 0 && std::isupper(ch) && std::islower(static_cast<unsigned char>(name[i - 1]))) out += ' ';
        out += static_cast<char>(std::tolower(ch));
    }
    return out + " ";
}

Colour shade(const Colour& c, float f) {
    return Colour{c.x * f, c.y * f, c.z * f, c.w};
}

}  // namespace

// The first match wins, so the order of the tests is part of the result: "SteerLeft" is a wheel
// because the wheel is asked for before the arrows.
SpritePainter::Shape SpritePainter::shapeOf(const Sprite& sprite) {
    if (sprite.empty()) return Shape::Rectangle;
    const std::string w = words(sprite);
    std::string s = sprite;
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (contains(s, "wheel") || contains(s, "steer")) return Shape::Wheel;
    if (contains(s, "left")) return Shape::ArrowLeft;
    if (contains(s, "right") || contains(s, "next") || contains(s, "play")) return Shape::ArrowRight;
    // "up" and "down" are short enough to sit inside other words, so they are looked for in the
    // split name; the other words may stand anywhere in the lowered one.
    if (contains(w, " up ") || contains(s, "gas") || contains(s, "accel")) return Shape::ArrowUp;
    if (contains(w, " down ") || contains(s, "brake")) return Shape::ArrowDown;
    if (contains(s, "star")) return Shape::Star;
    if (contains(s, "heart") || contains(s, "life")) return Shape::Heart;
    if (contains(s, "check") || contains(s, "tick")) return Shape::Check;
    if (contains(s, "fuel") || contains(s, "oil")) return Shape::Fuel;
    if (contains(s, "coin") || contains(s, "money")) return Shape::Coin;
    if (contains(s, "pause")) return Shape::Pause;
    if (contains(s, "gear") || contains(s, "setting") || contains(s, "option")) return Shape::Gear;
    if (contains(s, "circle") || contains(s, "round") || contains(s, "knob") || contains(s, "dot")) {
        return Shape::Circle;
    }
    return Shape::Panel;
}

void SpritePainter::draw(ImDrawList& list, const Rect& rect, const Sprite& sprite, const Colour& colour) {
    draw(list, rect, shapeOf(sprite), colour);
}

void SpritePainter::draw(ImDrawList& list, const Rect& r, Shape shape, const Colour& colour) {
    // Written as a negated comparison so that a NaN side is turned away too.
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return;
    const ImVec2 a(r.x, r.y), b(r.x + r.width, r.y + r.height);
    const ImVec2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    // Half the shorter side keeps round shapes round in a long rectangle: 200 by 50 gives 25, a
    // circle 50 across in the middle.
    const float half = std::min(r.width, r.height) * 0.5f;
    const ImU32 fill = toImColour(colour);
    const ImU32 edge = toImColour(shade(colour, 0.6f));
    const float line = std::max(1.5f, half * 0.12f);
    switch (shape) {
        case Shape::Rectangle:
            list.AddRectFilled(a, b, fill);
            break;
        case Shape::Panel: {
            const float radius = std::min(half * 0.35f, 18.0f);
            list.AddRectFilled(a, b, fill, radius);
            // A white sheen fading out at 45% of the height; its strength is multiplied by the
            // panel's alpha, so a fading panel takes it along.
            list.AddRectFilledMultiColor(a, ImVec2(b.x, a.y + r.height * 0.45f),
                                         toImColour(Colour{1, 1, 1, 0.12f * colour.w}),
                                         toImColour(Colour{1, 1, 1, 0.12f * colour.w}),
                                         toImColour(Colour{1, 1, 1, 0}), toImColour(Colour{1, 1, 1, 0}));
            list.AddRect(a, b, edge, radius, 0, std::max(1.0f, half * 0.04f));
            break;
        }
        case Shape::Circle:
            list.AddCircleFilled(c, half, fill, 40);
            break;
        case Shape::ArrowLeft:
        case Shape::ArrowRight:
        case Shape::ArrowUp:
        case Shape::ArrowDown: {
            list.AddCircleFilled(c, half, toImColour(shade(colour, 0.35f), 0.6f), 40);
            const float k = half * 0.55f;
            ImVec2 p1, p2, p3;
            if (shape == Shape::ArrowLeft) {
                // Corners run clockwise on screen in all four arrows, as ImGui's smoothed edges
                // expect of filled shapes. With a half of 20, k is 11: the tip lies 11 pixels from
                // the middle and the base 6.6 on the other side.
                p1 = ImVec2(c.x - k, c.y), p2 = ImVec2(c.x + k * 0.6f, c.y - k),
                p3 = ImVec2(c.x + k * 0.6f, c.y + k);
            } else if (shape == Shape::ArrowRight) {
                p1 = ImVec2(c.x + k, c.y), p2 = ImVec2(c.x - k * 0.6f, c.y + k),
                p3 = ImVec2(c.x - k * 0.6f, c.y - k);
            } else if (shape == Shape::ArrowUp) {
                p1 = ImVec2(c.x, c.y - k), p2 = ImVec2(c.x + k, c.y + k * 0.6f),
                p3 = ImVec2(c.x - k, c.y + k * 0.6f);
            } else {
                p1 = ImVec2(c.x, c.y + k), p2 = ImVec2(c.x - k, c.y - k * 0.6f),
                p3 = ImVec2(c.x + k, c.y - k * 0.6f);
            }
            list.AddTriangleFilled(p1, p2, p3, fill);
            break;
        }
        case Shape::Star: {
            ImVec2 pts[10];
            for (int i = 0; i < 10; ++i) {
                // Ten points 36 degrees apart, starting at -90 degrees, which is the top because y
                // grows downwards; the even ones are tips, the odd ones notches.
                const float ang = -kPi * 0.5f + kPi * static_cast<float>(i) / 5.0f;
                const float rad = (i % 2 == 0) ? half : half * 0.45f;
                pts[i] = ImVec2(c.x + std::cos(ang) * rad, c.y + std::sin(ang) * rad);
            }
            // A star is not convex, so it is filled as a fan of triangles round the middle; the
            // remainder joins the last point to the first.
            for (int i = 0; i < 10; ++i) list.AddTriangleFilled(c, pts[i], pts[(i + 1) % 10], fill);
            break;
        }
        case Shape::Heart: {
            const float k = half * 0.5f;
            // Two discs and a triangle share the fill. With a half of 20 the discs have radius 10
            // and stand 9 to each side, so they overlap at the middle and reach 19 out; the
            // triangle's top corners, at 18.5, stay within that.
            list.AddCircleFilled(ImVec2(c.x - k * 0.9f, c.y - k * 0.4f), k, fill, 24);
            list.AddCircleFilled(ImVec2(c.x + k * 0.9f, c.y - k * 0.4f), k, fill, 24);
            list.AddTriangleFilled(ImVec2(c.x - k * 1.85f, c.y - k * 0.1f),
                                   ImVec2(c.x + k * 1.85f, c.y - k * 0.1f), ImVec2(c.x, c.y + half * 0.95f),
                                   fill);
            break;
        }
        case Shape::Wheel: {
            list.AddCircle(c, half * 0.86f, fill, 48, half * 0.22f);
            list.AddCircleFilled(c, half * 0.2f, fill, 24);
            for (int i = 0; i < 3; ++i) {
                // Spokes at 90, 210 and 330 degrees; y is subtracted, so the first points up. They
                // end at 0.8 of the half, inside the ring, which spans 0.75 to 0.97.
                const float ang = kPi * 0.5f + 2.0f * kPi * static_cast<float>(i) / 3.0f;
                list.AddLine(c, ImVec2(c.x + std::cos(ang) * half * 0.8f, c.y - std::sin(ang) * half * 0.8f),
                             fill, half * 0.12f);
            }
            break;
        }
        case Shape::Check:
            list.AddRectFilled(a, b, toImColour(shade(colour, 0.3f), 0.5f), half * 0.2f);
            list.AddLine(ImVec2(c.x - half * 0.55f, c.y), ImVec2(c.x - half * 0.15f, c.y + half * 0.45f),
                         fill, line * 1.5f);
            list.AddLine(ImVec2(c.x - half * 0.15f, c.y + half * 0.45f),
                         ImVec2(c.x + half * 0.6f, c.y - half * 0.5f), fill, line * 1.5f);
            break;
        case Shape::Fuel: {
            const ImVec2 ta(c.x - half * 0.55f, c.y - half * 0.7f),
                tb(c.x + half * 0.35f, c.y + half * 0.85f);
            list.AddRectFilled(ta, tb, fill, half * 0.12f);
            list.AddRectFilled(ImVec2(ta.x + half * 0.15f, ta.y + half * 0.15f),
                               ImVec2(tb.x - half * 0.15f, ta.y + half * 0.55f),
                               toImColour(shade(colour, 0.4f)));
            list.AddLine(ImVec2(tb.x, ta.y + half * 0.4f), ImVec2(c.x + half * 0.7f, ta.y + half * 0.2f),
                         fill, line);
            break;
        }
        case Shape::Coin:
            list.AddCircleFilled(c, half, fill, 40);
            list.AddCircle(c, half * 0.75f, edge, 40, line);
            break;
        case Shape::Pause:
            list.AddRectFilled(ImVec2(c.x - half * 0.55f, c.y - half * 0.7f),
                               ImVec2(c.x - half * 0.15f, c.y + half * 0.7f), fill);
            list.AddRectFilled(ImVec2(c.x + half * 0.15f, c.y - half * 0.7f),
                               ImVec2(c.x + half * 0.55f, c.y + half * 0.7f), fill);
            break;
        case Shape::Gear: {
            for (int i = 0; i < 8; ++i) {
                const float ang = 2.0f * kPi * static_cast<float>(i) / 8.0f;
                const ImVec2 d(std::cos(ang), std::sin(ang));
                list.AddLine(ImVec2(c.x + d.x * half * 0.5f, c.y + d.y * half * 0.5f),
                             ImVec2(c.x + d.x * half * 0.95f, c.y + d.y * half * 0.95f), fill, half * 0.25f);
            }
            // The ring covers 0.425 to 0.675 of the half and so hides the inner ends of the teeth,
            // which start at 0.5; the middle stays open.
            list.AddCircle(c, half * 0.55f, fill, 32, half * 0.25f);
            break;
        }
    }
}

}  // namespace platform::sdl_gl

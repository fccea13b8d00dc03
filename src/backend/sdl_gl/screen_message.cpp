/*
 * Shows one text message for a limited time on a strip anchored to the top of the screen. An empty
 * text means there is no message, and both the countdown and the drawing test for that. The strip
 * is laid out in canvas pixels and turned into window pixels for measuring and drawing.
 */
#include "backend/sdl_gl/screen_message.h"

#include <algorithm>
#include <cmath>

#include "backend/sdl_gl/imgui_colour.h"
#include "backend/sdl_gl/text_layout.h"

namespace platform::sdl_gl {

namespace {

constexpr float kMargin = 24.0f;  // canvas pixels round the words

Rect toWindow(const CanvasViewport& view, const Rect& r) {
    const Vec2 p = view.toWindow({r.x, r.y});
    return {p.x, p.y, r.width * view.scale(), r.height * view.scale()};
}

}  // namespace

void ScreenMessage::show(std::string text) {
    // Replaces a message still showing and restarts its time.
    text_ = std::move(text);
    left_ = kShownSeconds;
}

void ScreenMessage::update(double realSeconds) {
    // A NaN step would make left_ NaN, which never compares as <= 0, and the message would stay
    // up.
    if (text_.empty() || !std::isfinite(realSeconds) || realSeconds <= 0.0) return;
    left_ -= realSeconds;
    if (left_ <= 0.0) text_.clear();
}

Rect ScreenMessage::area(const FontSet& fonts, const CanvasViewport& view) const {
    const Vec2 shift = view.anchorShift(ScreenAnchor::Top);
    Rect r{kStrip.x + shift.x, kStrip.y + shift.y, kStrip.width, kStrip.height};
    if (text_.empty()) return r;
    const float size = kTextSize * view.scale();
    // Measured with the same font, size and side margins as draw uses, so the lines wrap alike in
    // both.
    const Rect words =
        TextLayout::extent(fonts.pick(size, false), size,
                           toWindow(view, Rect{r.x + kMargin, r.y, r.width - 2 * kMargin, r.height}), text_,
                           TextAnchor::UpperCenter);
    // A path too long for the strip's two lines wraps onto more, and the strip grows down to hold them.
    r.height = std::max(r.height, words.height / view.scale() + kMargin);
    // Still canvas pixels: at scale 0.5, words 60 window pixels high need 60 / 0.5 + 24 = 144.
    return r;
}

void ScreenMessage::draw(ImDrawList& list, const FontSet& fonts, const CanvasViewport& view) const {
    if (text_.empty()) return;
    const Rect r = toWindow(view, area(fonts, view));
    list.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height),
                       toImColour(Colour{0.05f, 0.07f, 0.12f, 0.92f}), 10.0f * view.scale());
    const float size = kTextSize * view.scale();
    const float margin = kMargin * view.scale();
    TextLayout::draw(list, fonts.pick(size, false), size,
                     Rect{r.x + margin, r.y, r.width - 2 * margin, r.height}, text_, colours::white,
                     TextAnchor::MiddleCenter);
}

}  // namespace platform::sdl_gl

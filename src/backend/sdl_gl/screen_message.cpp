#include "backend/sdl_gl/screen_message.h"

#include <cmath>

#include "backend/sdl_gl/imgui_colour.h"
#include "backend/sdl_gl/text_layout.h"

namespace platform::sdl_gl {

void ScreenMessage::show(std::string text) {
    text_ = std::move(text);
    left_ = kShownSeconds;
}

void ScreenMessage::update(double realSeconds) {
    if (text_.empty() || !std::isfinite(realSeconds) || realSeconds <= 0.0) return;
    left_ -= realSeconds;
    if (left_ <= 0.0) text_.clear();
}

void ScreenMessage::draw(ImDrawList& list, const FontSet& fonts, const CanvasViewport& view) const {
    if (text_.empty()) return;
    const Vec2 corner = view.toWindow({kStrip.x, kStrip.y});
    const Rect r{corner.x, corner.y, kStrip.width * view.scale(), kStrip.height * view.scale()};
    list.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height),
                       toImColour(Colour{0.05f, 0.07f, 0.12f, 0.92f}), 10.0f * view.scale());
    const float size = 30.0f * view.scale();
    const float margin = 24.0f * view.scale();
    TextLayout::draw(list, fonts.pick(size, false), size,
                     Rect{r.x + margin, r.y, r.width - 2 * margin, r.height}, text_, colours::white,
                     TextAnchor::MiddleCenter);
}

}  // namespace platform::sdl_gl

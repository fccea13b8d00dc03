/*
 * Keeps at most one notice on screen and counts down its time. Each update first ages the current
 * notice, then compares the list's length with the count already seen to find new ones. Drawing
 * changes no state, so the countdown depends on update alone.
 */
#include "backend/sdl_gl/save_notice_strip.h"

#include <cmath>

#include "backend/sdl_gl/imgui_colour.h"
#include "backend/sdl_gl/text_layout.h"

namespace platform::sdl_gl {

void SaveNoticeStrip::update(const std::vector<SaveNotice>& notices, double realSeconds) {
    if (current_ && std::isfinite(realSeconds) && realSeconds > 0.0) {
        left_ -= realSeconds;
        if (left_ <= 0.0) current_.reset();
    }
    // Relies on the list only growing. Going from 2 notices to 5 shows the fifth, with its full 8
    // seconds because the ageing above is already done.
    if (notices.size() > seen_) {
        // Only the newest matters: an older one it replaced no longer holds.
        current_ = notices.back();
        left_ = kShownSeconds;
        seen_ = notices.size();
    }
}

void SaveNoticeStrip::draw(ImDrawList& list, const FontSet& fonts, const CanvasViewport& view) const {
    if (!current_) return;
    const bool good = current_->kind == SaveNotice::Kind::SavedAgain;
    const Colour fill = good ? Colour{0.10f, 0.42f, 0.20f, 0.95f} : Colour{0.62f, 0.16f, 0.10f, 0.95f};
    const Vec2 corner = view.toWindow({kStrip.x, kStrip.y});
    const Rect r{corner.x, corner.y, kStrip.width * view.scale(), kStrip.height * view.scale()};
    list.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), toImColour(fill),
                       10.0f * view.scale());
    const float size = 34.0f * view.scale();
    // Taken off both sides: words get 1600 - 48 = 1552 canvas pixels.
    const float margin = 24.0f * view.scale();
    TextLayout::draw(list, fonts.pick(size, false), size,
                     Rect{r.x + margin, r.y, r.width - 2 * margin, r.height}, current_->text, colours::white,
                     TextAnchor::MiddleCenter);
}

}  // namespace platform::sdl_gl

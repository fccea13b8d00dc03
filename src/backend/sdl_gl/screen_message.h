#pragma once
// A short message on screen for a few seconds of real time (where a
// screenshot went), over everything but the saved progress's notices; a newer
// message takes the strip at once. Its strip lies under the driving screen's
// top row, between the readings on the left and the mini-map on the right,
// and keeps to the top of the window with them, so it covers none of them at
// any window shape; a message too long for two lines makes it taller.

#include <imgui.h>

#include <string>

#include "backend/sdl_gl/font_set.h"
#include "platform/ui/canvas_viewport.h"
#include "platform/ui/rect.h"

namespace platform::sdl_gl {

class ScreenMessage {
public:
    static constexpr double kShownSeconds = 4.0;
    static constexpr Rect kStrip{510.0f, 120.0f, 900.0f, 80.0f};  // canvas pixels, kept to the top
    static constexpr float kTextSize = 26.0f;                     // canvas pixels

    void show(std::string text);
    void update(double realSeconds);
    const std::string& showing() const { return text_; }
    // Where the strip lies in this window, in canvas pixels, grown to the lines of the message.
    Rect area(const FontSet& fonts, const CanvasViewport& view) const;
    void draw(ImDrawList& list, const FontSet& fonts, const CanvasViewport& view) const;

private:
    std::string text_;
    double left_ = 0.0;
};

}  // namespace platform::sdl_gl

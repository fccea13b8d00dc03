#pragma once
// A short message on screen for a few seconds of real time (where a
// screenshot went), in a strip under the top of the screen over everything
// but the saved progress's notices; a newer message takes the strip at once.

#include <imgui.h>

#include <string>

#include "backend/sdl_gl/font_set.h"
#include "platform/ui/canvas_viewport.h"
#include "platform/ui/rect.h"

namespace platform::sdl_gl {

class ScreenMessage {
public:
    static constexpr double kShownSeconds = 4.0;
    static constexpr Rect kStrip{160.0f, 132.0f, 1600.0f, 72.0f};  // canvas pixels, under the notices' strip

    void show(std::string text);
    void update(double realSeconds);
    const std::string& showing() const { return text_; }
    void draw(ImDrawList& list, const FontSet& fonts, const CanvasViewport& view) const;

private:
    std::string text_;
    double left_ = 0.0;
};

}  // namespace platform::sdl_gl

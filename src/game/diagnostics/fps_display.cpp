/*
 * Counts late updates until the interval has passed, turns the count into a whole rate and starts
 * a new window. The GUI pass draws the last finished reading, which is 0 until the first window
 * closes.
 */
#include "game/diagnostics/fps_display.h"

#include <climits>
#include <string>

#include "platform/engine.h"
#include "platform/ui/gui.h"

namespace tanker {

namespace {

// Cut towards zero, held inside int: frames counted through a very long pause can make the
// quotient larger than any int.
int truncatedReading(int frames, float seconds) {
    const double rate = static_cast<double>(frames) / static_cast<double>(seconds);
    // The negated test also catches NaN, which must not reach the integer cast.
    if (!(rate < static_cast<double>(INT_MAX))) return INT_MAX;
    if (rate <= 0.0) return 0;
    return static_cast<int>(rate);
}

}  // namespace

void FpsDisplay::onLateUpdate() {
    const double now = time().time();
    dt = static_cast<float>(now - static_cast<double>(startTime));
    // Stops at the top because signed overflow is undefined.
    if (flameCnt < INT_MAX) ++flameCnt;
    if (dt >= interval) {
        // Divides by the time really elapsed, not the interval: 13 frames in 0.21 s read 61.
        fps = truncatedReading(flameCnt, dt);
        flameCnt = 0;
        startTime = static_cast<float>(now);
    }
}

void FpsDisplay::onGui() {
    const platform::Screen& screen = engine().screen();
    const int w = screen.width();
    const int h = screen.height();
    // A tenth of the height serves as both band and font size.
    const int b = h / 10;
    const platform::Rect band{0.0f, static_cast<float>(h - b), static_cast<float>(w), static_cast<float>(b)};
    platform::LabelStyle style;
    style.anchor = platform::TextAnchor::UpperLeft;
    style.fontSize = b;
    style.colour = platform::colours::white;
    platform::Gui::label(engine(), band, "FPS:" + std::to_string(fps), style);
}

}  // namespace tanker

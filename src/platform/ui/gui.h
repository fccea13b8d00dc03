#pragma once
// Immediate-mode drawing for the interface pass (onGui). Each call records a
// command for this frame; the window backend draws them, tests read them from
// UiSystem::labels(). Rectangles are in screen pixels (Engine::screen()), not
// canvas pixels.

#include <string>

#include "platform/ui/label_style.h"
#include "platform/ui/rect.h"

namespace platform {

class Engine;

class Gui {
public:
    // On the running engine (Engine::current()).
    static void label(const Rect& screenPixels, std::string text, const LabelStyle& style = {});
    static void label(Engine& engine, const Rect& screenPixels, std::string text,
                      const LabelStyle& style = {});
};

}  // namespace platform

/*
 * Turns a label call into a GuiLabel stored in an engine's UiSystem; the overload without an
 * engine forwards to the other with Engine::current().
 */
#include "platform/ui/gui.h"

#include "platform/engine.h"
#include "platform/ui/ui_system.h"

namespace platform {

void Gui::label(const Rect& screenPixels, std::string text, const LabelStyle& style) {
    label(Engine::current(), screenPixels, std::move(text), style);
}

void Gui::label(Engine& engine, const Rect& screenPixels, std::string text, const LabelStyle& style) {
    engine.service<UiSystem>().addLabel(GuiLabel{screenPixels, std::move(text), style});
}

}  // namespace platform

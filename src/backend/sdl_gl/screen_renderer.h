#pragma once
// Draws the interface model: every visible screen object in the UI system's
// draw order (panels and images with their colour and sprite, texts with their
// size, colour and anchor, sliders, toggles, buttons with their pressed and
// hovered looks), laid out on the 1920 x 1080 canvas and scaled to the window;
// then the ring round the element that has the keyboard's focus, and the
// immediate-mode labels of the frame in screen pixels.

#include <imgui.h>

#include "backend/sdl_gl/font_set.h"
#include "platform/ui/canvas_viewport.h"

namespace platform {
class Engine;
class GameObject;
class Selectable;
}  // namespace platform

namespace platform::sdl_gl {

class ScreenRenderer {
public:
    // Window size in points (what ImGui draws in).
    void drawScreens(Engine& engine, ImDrawList& list, const FontSet& fonts, int windowWidth,
                     int windowHeight);
    void drawLabels(Engine& engine, ImDrawList& list, const FontSet& fonts);

private:
    void drawObject(GameObject& object, ImDrawList& list, const FontSet& fonts, const CanvasViewport& view);
    void drawFocusRing(const Selectable& focused, ImDrawList& list, const CanvasViewport& view);
};

}  // namespace platform::sdl_gl

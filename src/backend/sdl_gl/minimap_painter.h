#pragma once
// Draws every active mini-map in its canvas rectangle: a dark disc of ground,
// the map's roads, the route along them, the markers of its items (those
// outside the map pinned to its edge, so a far checkpoint still shows its
// way) and an arrow for the followed target when it has no marker of its own.

#include <imgui.h>

#include "backend/sdl_gl/render_frame.h"
#include "platform/ui/canvas_viewport.h"

namespace platform {
class Engine;
class MiniMap;
}  // namespace platform

namespace platform::sdl_gl {

class MinimapPainter {
public:
    void draw(Engine& engine, ImDrawList& list, const CanvasViewport& view, const RenderFrame& frame) const;

private:
    void drawMap(const MiniMap& map, ImDrawList& list, const CanvasViewport& view,
                 const RenderFrame& frame) const;
    void drawRoads(const MiniMap& map, ImDrawList& list, const CanvasViewport& view) const;
    void drawRoute(const MiniMap& map, ImDrawList& list, const CanvasViewport& view) const;
};

}  // namespace platform::sdl_gl

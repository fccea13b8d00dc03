#include "backend/sdl_gl/minimap_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "backend/sdl_gl/imgui_colour.h"
#include "platform/engine.h"
#include "platform/minimap/mini_map.h"
#include "platform/minimap/mini_map_item.h"

namespace platform::sdl_gl {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

ImVec2 win(const CanvasViewport& view, Vec2 canvas) {
    const Vec2 p = view.toWindow(canvas);
    return ImVec2(p.x, p.y);
}

// Brings a point outside the rectangle back onto its edge, along the line from the middle.
Vec2 pinned(const Rect& r, Vec2 p, float margin) {
    const Vec2 c = r.center();
    const Vec2 d = p - c;
    const float hx = std::max(1.0f, r.width * 0.5f - margin), hy = std::max(1.0f, r.height * 0.5f - margin);
    const float k = std::max(std::fabs(d.x) / hx, std::fabs(d.y) / hy);
    if (!(k > 1.0f) || !std::isfinite(k)) return p;
    return c + d / k;
}

void marker(ImDrawList& list, ImVec2 c, float size, float rotationDegrees, MarkerShape shape, ImU32 fill,
            bool turned) {
    const float r = size * 0.5f;
    const float a = rotationDegrees * kDegToRad;
    auto rot = [&](float x, float y) {
        // Clockwise on screen (y down) for a positive rotation.
        return ImVec2(c.x + x * std::cos(a) - y * std::sin(a), c.y + x * std::sin(a) + y * std::cos(a));
    };
    const ImU32 edge = IM_COL32(0, 0, 0, 200);
    switch (shape) {
        case MarkerShape::Circle:
            list.AddCircleFilled(c, r, fill, 20);
            list.AddCircle(c, r, edge, 20, 1.5f);
            if (turned)
                list.AddTriangleFilled(rot(0, -r * 1.6f), rot(r * 0.6f, -r * 0.7f), rot(-r * 0.6f, -r * 0.7f),
                                       fill);
            break;
        case MarkerShape::Square:
            list.AddQuadFilled(rot(-r, -r), rot(r, -r), rot(r, r), rot(-r, r), fill);
            list.AddQuad(rot(-r, -r), rot(r, -r), rot(r, r), rot(-r, r), edge, 1.5f);
            break;
        case MarkerShape::Triangle:
            list.AddTriangleFilled(rot(0, -r * 1.2f), rot(r, r * 0.8f), rot(-r, r * 0.8f), fill);
            list.AddTriangle(rot(0, -r * 1.2f), rot(r, r * 0.8f), rot(-r, r * 0.8f), edge, 1.5f);
            break;
        case MarkerShape::Diamond:
            list.AddQuadFilled(rot(0, -r), rot(r, 0), rot(0, r), rot(-r, 0), fill);
            list.AddQuad(rot(0, -r), rot(r, 0), rot(0, r), rot(-r, 0), edge, 1.5f);
            break;
    }
}

float headingOf(const GameObject& o) {
    const Vec3 f = o.transform().forward();
    if (std::fabs(f.x) < 1e-6f && std::fabs(f.z) < 1e-6f) return 0.0f;
    return std::atan2(f.x, f.z) / kDegToRad;
}

constexpr float kRoadWidening = 1.6f;
constexpr ImU32 kRoadEdge = IM_COL32(40, 44, 48, 255);
constexpr ImU32 kRoad = IM_COL32(190, 192, 200, 255);
constexpr ImU32 kClosedRoad = IM_COL32(110, 90, 90, 200);
constexpr ImU32 kRouteEdge = IM_COL32(10, 40, 70, 255);
constexpr ImU32 kRoute = IM_COL32(40, 200, 255, 255);

// The clip rectangle the list draws in now (the map's own while its roads are drawn).
ImVec4 clipOf(const ImDrawList& list) {
    const ImVec2 a = list.GetClipRectMin(), b = list.GetClipRectMax();
    return ImVec4(a.x, a.y, b.x, b.y);
}

// Whether anything drawn within `reach` of the box from p to q can land inside the map's clip
// rectangle. What lies wholly outside leaves no pixel there, so it is not handed to the driver at all
// (a town's roads run far past the small map, and each is a line and two discs, twice over); the two
// pixels spare cover the soft edges and the clip's rounding to whole pixels.
bool reaches(const ImVec4& clip, ImVec2 p, ImVec2 q, float reach) {
    const float spare = reach + 2.0f;
    return std::min(p.x, q.x) - spare < clip.z && std::max(p.x, q.x) + spare > clip.x &&
           std::min(p.y, q.y) - spare < clip.w && std::max(p.y, q.y) + spare > clip.y;
}

}  // namespace

// Every road as a light band with a dark edge, so the street plan reads at a glance on the dark ground;
// the joins are rounded off with discs so corners do not show gaps.
void MinimapPainter::drawRoads(const MiniMap& map, ImDrawList& list, const CanvasViewport& view) const {
    const float perMetre = map.pixelsPerMetre() * view.scale();
    if (!(perMetre > 0.0f)) return;
    const ImVec4 clip = clipOf(list);
    for (int pass = 0; pass < 2; ++pass) {
        for (const MiniMapRoad& road : map.roads) {
            const float width = std::clamp(std::isfinite(road.width) ? road.width : 8.0f, 1.0f, 100.0f);
            // A little wider than to scale, so a street reads on a small map.
            const float thick = std::max(4.0f, width * perMetre * kRoadWidening) + (pass == 0 ? 2.0f : 0.0f);
            const ImU32 colour = pass == 0 ? kRoadEdge : (road.closed ? kClosedRoad : kRoad);
            const ImVec2 p = win(view, map.worldToMap(road.from)), q = win(view, map.worldToMap(road.to));
            if (!reaches(clip, p, q, thick)) continue;
            list.AddLine(p, q, colour, thick);
            if (reaches(clip, p, p, thick)) list.AddCircleFilled(p, thick * 0.5f, colour, 12);
            if (reaches(clip, q, q, thick)) list.AddCircleFilled(q, thick * 0.5f, colour, 12);
        }
    }
}

// The way to the checkpoint along the roads, bright over them.
void MinimapPainter::drawRoute(const MiniMap& map, ImDrawList& list, const CanvasViewport& view) const {
    if (map.route.size() < 2) return;
    std::vector<ImVec2> points;
    points.reserve(map.route.size());
    for (const Vec3& p : map.route) points.push_back(win(view, map.worldToMap(p)));
    const float thick = std::max(3.0f, 5.0f * view.scale() * 1.6f);
    const int n = static_cast<int>(points.size());
    list.AddPolyline(points.data(), n, kRouteEdge, ImDrawFlags_None, thick + 3.0f);
    list.AddPolyline(points.data(), n, kRoute, ImDrawFlags_None, thick);
    const ImVec4 clip = clipOf(list);
    for (const ImVec2& p : points) {
        if (reaches(clip, p, p, thick)) list.AddCircleFilled(p, thick * 0.5f, kRoute, 10);
    }
}

void MinimapPainter::draw(Engine& engine, ImDrawList& list, const CanvasViewport& view,
                          const RenderFrame& frame) const {
    for (const MiniMap* map : engine.findObjectsOfType<MiniMap>()) {
        if (map->enabled()) drawMap(*map, list, view, frame);
    }
}

void MinimapPainter::drawMap(const MiniMap& map, ImDrawList& list, const CanvasViewport& view,
                             const RenderFrame& /*frame*/) const {
    const Rect r = map.shownRect();
    if (!(r.width > 0.0f) || !(r.height > 0.0f) || !std::isfinite(r.x + r.y + r.width + r.height)) return;
    const ImVec2 a = win(view, {r.x, r.y}), b = win(view, {r.x + r.width, r.y + r.height});
    const float rounding = std::min(b.x - a.x, b.y - a.y) * 0.12f;
    list.AddRectFilled(a, b, IM_COL32(20, 28, 24, 210), rounding);
    list.PushClipRect(a, b, true);
    drawRoads(map, list, view);
    drawRoute(map, list, view);
    list.PopClipRect();
    const float scale = view.scale();
    bool targetMarked = false;
    const GameObject* target = map.target.rawIfAlive();
    for (const MiniMapMarker& m : map.items()) {
        if (!m.markerVisible || !m.item) continue;
        if (m.object == target) targetMarked = true;
        const float size = std::clamp(std::isfinite(m.item->size) ? m.item->size : 16.0f, 2.0f, 200.0f);
        const Vec2 where = m.insideMap ? m.mapPosition : pinned(r, m.mapPosition, size * 0.6f);
        const bool turned = m.item->rotateWithObject;
        marker(list, win(view, where), size * scale, turned ? m.rotation : 0.0f, m.item->shape,
               toImColour(m.item->colour), turned);
    }
    if (target && !targetMarked && target->activeInHierarchy()) {
        const ImVec2 c = win(view, map.worldToMap(target->transform().position()));
        const float heading = headingOf(*target) - map.mapRotation();
        marker(list, c, 18.0f * scale, heading, MarkerShape::Triangle, IM_COL32(255, 230, 40, 255), true);
    }
    list.AddRect(a, b, IM_COL32(230, 230, 230, 200), rounding, 0, std::max(1.5f, 3.0f * scale));
}

}  // namespace platform::sdl_gl

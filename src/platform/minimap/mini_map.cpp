/*
 * Projects world positions onto the map's rectangle and lists a marker for each active, enabled
 * item. Queries work from the current target, anchor and scale, with no cached positions, so a
 * moved target shows at once. Size, zoom and rectangle are checked before anything is divided by
 * them; the only state kept between calls is whether a bad scale has been reported.
 */
#include "platform/minimap/mini_map.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/minimap/mini_map_item.h"
#include "platform/transform.h"
#include "platform/ui/canvas_viewport.h"

namespace platform {

namespace {

constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;

// Heading about the vertical, degrees clockwise seen from above (towards +x from +z).
float headingOf(const Transform& t) {
    const Vec3 f = t.forward();
    // Facing straight up or down leaves no heading; 0 stands in, since atan2 of two near-zero
    // values would give a jittery angle.
    if (std::fabs(f.x) < 1e-6f && std::fabs(f.z) < 1e-6f) return 0.0f;
    return wrapAngle360(std::atan2(f.x, f.z) * kRadToDeg);
}

bool positiveFinite(float v) {
    return std::isfinite(v) && v > 0.0f;
}

}  // namespace

void MiniMap::hideItemMarker(GameObject& object) {
    for (MiniMapItem* item : object.getComponents<MiniMapItem>()) item->markerVisible = false;
}

void MiniMap::showItemMarker(GameObject& object) {
    for (MiniMapItem* item : object.getComponents<MiniMapItem>()) item->markerVisible = true;
}

Rect MiniMap::shownRect() const {
    if (anchor == ScreenAnchor::Centre) return mapRect;
    const Vec2 shift = CanvasViewport(engine().screen()).anchorShift(anchor);
    return {mapRect.x + shift.x, mapRect.y + shift.y, mapRect.width, mapRect.height};
}

Vec3 MiniMap::viewCentre() const {
    if (GameObject* t = target.rawIfAlive()) return t->transform().position();
    return centre;
}

float MiniMap::mapRotation() const {
    if (!rotateWithTarget) return 0.0f;
    if (GameObject* t = target.rawIfAlive()) return headingOf(t->transform());
    return 0.0f;
}

bool MiniMap::validScale() const {
    return positiveFinite(worldSize.x) && positiveFinite(worldSize.y) && positiveFinite(zoom) &&
           positiveFinite(mapRect.width) && positiveFinite(mapRect.height);
}

float MiniMap::pixelsPerMetre() const {
    if (!validScale()) return 0.0f;
    // Taken from the width alone: 240 pixels over 200 metres at zoom 2 gives 2.4.
    return mapRect.width / worldSize.x * zoom;
}

Vec2 MiniMap::worldToMap(Vec3 world) const {
    const Rect shown = shownRect();
    const Vec2 middle = shown.center();
    if (!validScale()) return middle;
    const Vec3 c = viewCentre();
    const float dx = world.x - c.x;
    const float dz = world.z - c.z;
    // Map axes in world terms: turning the map by the target's heading puts that heading up.
    const float a = mapRotation() * kDegToRad;
    // With a heading of 90 degrees, a point 10 metres towards +x gives right 0 and ahead 10, so at
    // 1.2 pixels per metre it lands 12 pixels above the middle.
    const float right = dx * std::cos(a) - dz * std::sin(a);
    const float ahead = dx * std::sin(a) + dz * std::cos(a);
    const float sx = shown.width / worldSize.x * zoom;
    const float sy = shown.height / worldSize.y * zoom;
    // Canvas y grows downwards.
    return {middle.x + right * sx, middle.y - ahead * sy};
}

std::vector<MiniMapMarker> MiniMap::items() const {
    std::vector<MiniMapMarker> out;
    if (!validScale()) {
        // One error per spell of bad values: the flag holds back repeats and is cleared by the
        // next call that finds the scale good.
        if (!reportedBadScale_) {
            log().error("MiniMap on '" + gameObject().name() +
                        "': world size, zoom and map rectangle must be positive numbers; no markers shown");
            reportedBadScale_ = true;
        }
        return out;
    }
    reportedBadScale_ = false;
    const float turned = mapRotation();
    const Rect shown = shownRect();
    for (MiniMapItem* item : engine().findObjectsOfType<MiniMapItem>()) {
        if (!item->isActiveAndEnabled()) continue;
        MiniMapMarker m;
        m.item = item;
        m.object = &item->gameObject();
        m.mapPosition = worldToMap(item->transform().position());
        // The map's own turn is taken off: an object heading 90 on a map turned by 90 points
        // straight up.
        m.rotation = item->rotateWithObject ? wrapAngle360(headingOf(item->transform()) - turned) : 0.0f;
        m.markerVisible = item->markerVisible;
        m.insideMap = shown.contains(m.mapPosition);
        // Hidden and outside markers are listed too, with their flags for the reader to judge by.
        out.push_back(m);
    }
    return out;
}

}  // namespace platform

#pragma once
// A top-down map centred on a followed object. World +z is the map's up and
// +x its right, unless the map turns with its target so that the target's
// heading points up. At zoom 1 the map's rectangle shows `worldSize` world
// units (x across, z up); a higher zoom shows less. Anchored to an edge or a
// corner of the window, the map keeps to it as a screen rectangle does.

#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/minimap/mini_map_marker.h"
#include "platform/minimap/mini_map_road.h"
#include "platform/ref.h"
#include "platform/ui/rect.h"
#include "platform/ui/screen_anchor.h"

namespace platform {

class MiniMap : public Component {
public:
    // The followed object; without one the map stays on `centre`.
    Ref<GameObject> target;
    Vec3 centre{0.0f};
    Vec2 worldSize{200.0f, 200.0f};
    // Where the map lies on the canvas, in canvas pixels, and the window's edge it keeps to.
    Rect mapRect{1640.0f, 40.0f, 240.0f, 240.0f};
    ScreenAnchor anchor = ScreenAnchor::Centre;
    float zoom = 1.0f;
    bool rotateWithTarget = false;
    // The town's roads, drawn under the markers, and the way to go along them (ground points from the
    // followed object to where it is going), drawn over the roads; both set by the scene.
    std::vector<MiniMapRoad> roads;
    std::vector<Vec3> route;

    // Hides (or shows again) the marker of every map item on `object`; an object without one is
    // left alone. Works on inactive objects too: a checkpoint hides its marker after switching off.
    static void hideItemMarker(GameObject& object);
    static void showItemMarker(GameObject& object);

    // Where the map is drawn in the engine's screen now, in canvas pixels: mapRect moved with its anchor.
    Rect shownRect() const;
    // The world point at the middle of the map.
    Vec3 viewCentre() const;
    // Degrees the map is turned: the target's heading when it turns with the target, else 0.
    float mapRotation() const;
    // Canvas pixels of a world point (its height is ignored).
    Vec2 worldToMap(Vec3 world) const;
    // Canvas pixels per world metre (0 for a map with no usable scale).
    float pixelsPerMetre() const;
    // The items on active objects, in scene order, where the map shows them.
    std::vector<MiniMapMarker> items() const;

private:
    bool validScale() const;

    mutable bool reportedBadScale_ = false;
};

}  // namespace platform

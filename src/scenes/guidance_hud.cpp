#include "scenes/guidance_hud.h"

#include <memory>

#include "game/gameplay/game_play_manager.h"
#include "level_data/map_queries.h"
#include "level_data/route_planner.h"
#include "platform/minimap/mini_map.h"
#include "scenes/driving_readout.h"
#include "scenes/gameplay_names.h"
#include "scenes/route_guide.h"
#include "scenes/stuck_hint.h"
#include "scenes/ui_kit.h"

namespace tanker {
namespace {

namespace kit = ui_kit;
using platform::Rect;
using platform::ScreenAnchor;

void roadsOnTheMap(platform::MiniMap& map, const level_data::MapData& data) {
    map.roads.clear();
    for (const level_data::RoadSegment& s : data.segments) {
        const auto from = level_data::nodePosition(data, s.from);
        const auto to = level_data::nodePosition(data, s.to);
        if (from && to) map.roads.push_back({*from, *to, s.width, s.closed});
    }
}

RouteGuide& routeOnTheMap(platform::Scene& scene, GamePlayManager& gpm, platform::MiniMap& map,
                          const level_data::MapData& data) {
    auto& guide = scene.createObject("RouteGuide").addComponent<RouteGuide>();
    guide.gpm = gpm;
    guide.map = map;
    guide.planner = std::make_shared<const level_data::RoutePlanner>(data);
    return guide;
}

// Top middle, right of the countdown in one low row at the top of the window, where the harbour panel
// and the pedals never come; low and light, so the view ahead over the truck (the crane's top, the guiding
// arrow) stays clear.
DrivingReadout& gauges(platform::Scene& scene, GamePlayManager& gpm, RouteGuide& guide,
                       platform::GameObject& hud, Rect miniMapArea) {
    auto& readout = scene.createObject("DrivingReadout").addComponent<DrivingReadout>();
    readout.gpm = gpm;
    readout.route = guide;
    auto& speed = kit::keepTo(
        kit::image(gameplay_names::kSpeedometer, Rect{916, 30, 340, 80}, hud, kit::look::glass, {}, false),
        ScreenAnchor::Top);
    readout.speedText =
        kit::text("SpeedText", Rect{84, 0, 246, 80}, speed.gameObject(), "0 km/h",
                  {kit::look::buttonSize, kit::look::text, platform::TextAnchor::MiddleLeft, true});
    auto& reverse = kit::image(gameplay_names::kReverseSign, Rect{10, 10, 60, 60}, speed.gameObject(),
                               platform::Colour{0.85f, 0.2f, 0.15f, 1.0f}, {}, false);
    kit::text("ReverseLabel", Rect{0, 0, 60, 60}, reverse.gameObject(), "R",
              {kit::look::bodySize, kit::look::text, platform::TextAnchor::MiddleCenter, true});
    readout.reverseSign = reverse.gameObject();
    reverse.gameObject().setActive(false);
    // On a dark strip of its own under the map (in the window's corner with it), so it reads over a bright
    // sky or a pale wall.
    auto& distanceBack = kit::keepTo(
        kit::image("CheckpointDistanceBacking",
                   Rect{miniMapArea.x, miniMapArea.y + miniMapArea.height + 6.0f, miniMapArea.width, 44}, hud,
                   kit::look::shade, {}, false),
        ScreenAnchor::TopRight);
    readout.distanceText = kit::text(gameplay_names::kCheckpointDistance, Rect{0, 0, miniMapArea.width, 44},
                                     distanceBack.gameObject(), "",
                                     {28, kit::look::gold, platform::TextAnchor::MiddleCenter, true});
    readout.distanceBacking = distanceBack.gameObject();
    return readout;
}

// Under the top row, between the readings on the left and the mini-map, below the strip where a screenshot
// says where it went: over the sky rather than over the road ahead and the guiding arrow.
void stuckHint(platform::Scene& scene, GamePlayManager& gpm, platform::GameObject& hud) {
    auto& panel = kit::keepTo(kit::panel(gameplay_names::kStuckHint, Rect{510, 220, 900, 96}, hud, true),
                              ScreenAnchor::Top);
    kit::text("StuckHintText", Rect{20, 0, 860, 96}, panel,
              "STUCK? Back up (S or the red pedal) and steer out, or press RESET",
              {30, kit::look::gold, platform::TextAnchor::MiddleCenter, true});
    auto& watcher = scene.createObject("StuckWatcher").addComponent<StuckHint>();
    watcher.gpm = gpm;
    watcher.hint = panel;
}

}  // namespace

void buildGuidance(platform::Scene& scene, GamePlayManager& gpm, const level_data::MapData& map) {
    auto& miniMap = gpm.miniMap->requireComponent<platform::MiniMap>();
    roadsOnTheMap(miniMap, map);
    RouteGuide& guide = routeOnTheMap(scene, gpm, miniMap, map);
    gauges(scene, gpm, guide, *gpm.mainCanvas, miniMap.mapRect);
    stuckHint(scene, gpm, *gpm.mainCanvas);
}

}  // namespace tanker

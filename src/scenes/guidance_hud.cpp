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

// Top middle, under the countdown, where the harbour panel and the pedals never come.
DrivingReadout& gauges(platform::Scene& scene, GamePlayManager& gpm, RouteGuide& guide,
                       platform::GameObject& hud, Rect miniMapArea) {
    auto& readout = scene.createObject("DrivingReadout").addComponent<DrivingReadout>();
    readout.gpm = gpm;
    readout.route = guide;
    auto& speed =
        kit::image(gameplay_names::kSpeedometer, Rect{785, 120, 350, 96}, hud, kit::look::shade, {}, false);
    readout.speedText =
        kit::text("SpeedText", Rect{90, 0, 260, 96}, speed.gameObject(), "0 km/h",
                  {kit::look::titleSize - 20, kit::look::text, platform::TextAnchor::MiddleLeft, true});
    auto& reverse = kit::image(gameplay_names::kReverseSign, Rect{10, 13, 70, 70}, speed.gameObject(),
                               platform::Colour{0.85f, 0.2f, 0.15f, 1.0f}, {}, false);
    kit::text("ReverseLabel", Rect{0, 0, 70, 70}, reverse.gameObject(), "R",
              {kit::look::buttonSize, kit::look::text, platform::TextAnchor::MiddleCenter, true});
    readout.reverseSign = reverse.gameObject();
    reverse.gameObject().setActive(false);
    // On a dark strip of its own under the map, so it reads over a bright sky or a pale wall.
    auto& distanceBack =
        kit::image("CheckpointDistanceBacking",
                   Rect{miniMapArea.x, miniMapArea.y + miniMapArea.height + 6.0f, miniMapArea.width, 44}, hud,
                   kit::look::shade, {}, false);
    readout.distanceText = kit::text(gameplay_names::kCheckpointDistance, Rect{0, 0, miniMapArea.width, 44},
                                     distanceBack.gameObject(), "",
                                     {28, kit::look::gold, platform::TextAnchor::MiddleCenter, true});
    readout.distanceBacking = distanceBack.gameObject();
    return readout;
}

void stuckHint(platform::Scene& scene, GamePlayManager& gpm, platform::GameObject& hud) {
    auto& panel = kit::panel(gameplay_names::kStuckHint, Rect{480, 240, 900, 120}, hud, true);
    kit::text("StuckHintText", Rect{20, 0, 860, 120}, panel,
              "STUCK? Back up (S or the red pedal) and steer out, or press RESET",
              {34, kit::look::gold, platform::TextAnchor::MiddleCenter, true});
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

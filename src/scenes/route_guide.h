#pragma once
// Draws the way to the active checkpoint on the mini-map: the route along the
// town's open roads from the truck to the chain's active checkpoint, planned
// again when the checkpoint changes or the truck strays from it
// (a wrong turn), and shortened behind the truck as it drives. Plans with the
// same planner the autoplay bot uses.

#include <memory>
#include <vector>

#include "level_data/route_planner.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/minimap/mini_map.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace tanker {

class GamePlayManager;

class RouteGuide : public platform::Component {
public:
    platform::Ref<GamePlayManager> gpm;
    platform::Ref<platform::MiniMap> map;
    std::shared_ptr<const level_data::RoutePlanner> planner;
    // Metres the truck may stray from the route before it is planned again.
    float offRoute = 12.0f;

    // Road metres left to the checkpoint, or the straight distance when no road leads there; negative
    // while there is no checkpoint to go to.
    float distanceLeft() const { return distanceLeft_; }
    // Times the route has been planned.
    int plans() const { return plans_; }

    void onStart() override;
    void onUpdate() override;

private:
    const platform::Transform* checkpoint() const;
    void plan(platform::Vec3 from, platform::Vec3 heading, platform::Vec3 to);
    // Drops the points the truck has gone by; false when it is off the route.
    bool follow(platform::Vec3 at);
    void show(platform::Vec3 at);

    // Every checkpoint zone of the scene in scene order, shown or not: the scene makes them all when it
    // loads, so they are gathered once rather than searched for every frame.
    std::vector<platform::Ref<platform::GameObject>> checkpoints_;
    const platform::Transform* planned_ = nullptr;
    std::vector<platform::Vec3> points_;  // from where the truck was, the checkpoint last
    std::size_t next_ = 1;
    float distanceLeft_ = -1.0f;
    int plans_ = 0;
};

}  // namespace tanker

#include "scenes/route_guide.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/game_play_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace tanker {

namespace {

using platform::Vec3;

Vec3 flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

float groundDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Ground distance from `p` to the segment a-b, and how far along it (0..1) the nearest point lies.
float toSegment(Vec3 p, Vec3 a, Vec3 b, float& along) {
    const Vec3 ab = flat(b - a);
    const float len2 = glm::dot(ab, ab);
    along = len2 > 1e-6f ? std::clamp(glm::dot(flat(p - a), ab) / len2, 0.0f, 1.0f) : 0.0f;
    return groundDistance(p, a + ab * along);
}

}  // namespace

void RouteGuide::onStart() {
    checkpoints_.clear();
    gameObject().scene().forEachObject([this](platform::GameObject& o) {
        if (o.compareTag("CheckPoint")) checkpoints_.emplace_back(o);
    });
}

const platform::Transform* RouteGuide::checkpoint() const {
    // The chain's active link (the first shown, as a search by tag would find it); a fuel stop the arrows
    // may point at as well is not the objective.
    for (const platform::Ref<platform::GameObject>& ref : checkpoints_) {
        platform::GameObject* zone = ref.rawIfAlive();
        if (zone && zone->activeInHierarchy()) return &zone->transform();
    }
    return nullptr;
}

void RouteGuide::plan(Vec3 from, Vec3 heading, Vec3 to) {
    ++plans_;
    points_.assign(1, flat(from));
    next_ = 1;
    const auto found = planner ? planner->plan(from, heading, to) : std::nullopt;
    if (found) {
        for (const Vec3& p : found->points) points_.push_back(flat(p));
    } else {
        points_.push_back(flat(to));
    }
}

bool RouteGuide::follow(Vec3 at) {
    // The nearest stretch ahead of the last one passed; everything before it is behind the truck.
    float best = 1e30f;
    std::size_t bestSegment = next_;
    for (std::size_t i = next_; i < points_.size(); ++i) {
        float along = 0.0f;
        const float d = toSegment(at, points_[i - 1], points_[i], along);
        if (d < best) {
            best = d;
            bestSegment = i;
        }
    }
    next_ = bestSegment;
    return best <= offRoute;
}

void RouteGuide::show(Vec3 at) {
    std::vector<Vec3>& route = map->route;
    route.clear();
    route.push_back(flat(at));
    float left = 0.0f;
    for (std::size_t i = next_; i < points_.size(); ++i) {
        left += groundDistance(route.back(), points_[i]);
        route.push_back(points_[i]);
    }
    distanceLeft_ = left;
}

void RouteGuide::onUpdate() {
    platform::GameObject* truck = gpm->player.rawIfAlive();
    const platform::Transform* goal = checkpoint();
    if (!truck || !truck->activeInHierarchy() || !goal) {
        map->route.clear();
        planned_ = nullptr;
        distanceLeft_ = -1.0f;
        return;
    }
    const Vec3 at = truck->transform().position();
    if (goal != planned_ || points_.size() < 2 || !follow(at)) {
        plan(at, truck->transform().forward(), goal->position());
        planned_ = goal;
    }
    show(at);
}

}  // namespace tanker

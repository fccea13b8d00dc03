#pragma once
// The real gameplay scene built from the shipped level data, for the tests
// that play a level through it: a fixture that builds the scene for one play
// (not yet live: add recorders, then start()), finds its objects by name, and
// the point on a road where a player would stop the truck.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "game/state/game_constants.h"
#include "level_data/shipped_world.h"
#include "platform/ads/ad_service.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "scenes/gameplay_scene.h"
#include "support/engine_fixture.h"

namespace scene_testing {

inline const tanker::level_data::GameWorldData& world() {
    return tanker::level_data::testing::shippedWorld();
}

class ShippedGamePlay : public testing_support::EngineFixture {
protected:
    ShippedGamePlay() { tanker::GameConstants::resetToInitialValues(); }

    // The gameplay scene as the level loader will open it for this mode (1 mission, 2 free roam),
    // level and truck, with the ad service started as an answered consent leaves it.
    void build(int mode, int level, int character) {
        tanker::GameConstants::activeMode = mode;
        tanker::GameConstants::activeLevel = level;
        tanker::GameConstants::activeCharacter = character;
        engine.service<platform::AdService>().initialize(true);
        engine.beginScene("GamePlay");
        tanker::buildGamePlayScene(scene(), world().map, tanker::level_data::testing::shippedLevels(),
                                   world().trucks);
    }

    platform::GameObject& named(const std::string& name) {
        platform::GameObject* o = scene().findByName(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    template <class T>
    T& named(const std::string& name) {
        return named(name).requireComponent<T>();
    }
};

struct RoadPoint {
    platform::Vec3 at{0.0f};
    platform::Vec3 along{0.0f, 0.0f, 1.0f};
};

// The point on an open road's centre line nearest to `p` (on the ground), and the road's direction there.
inline RoadPoint nearestRoadPoint(const tanker::level_data::MapData& map, platform::Vec3 p) {
    using platform::Vec3;
    RoadPoint best;
    float bestDistance = std::numeric_limits<float>::infinity();
    auto node = [&](const std::string& id) {
        return std::find_if(map.nodes.begin(), map.nodes.end(), [&](const auto& n) { return n.id == id; })
            ->position;
    };
    for (const auto& s : map.segments) {
        if (s.closed) continue;
        const Vec3 a = node(s.from);
        const Vec3 b = node(s.to);
        const Vec3 ab{b.x - a.x, 0.0f, b.z - a.z};
        const float t =
            std::clamp(glm::dot(Vec3{p.x - a.x, 0.0f, p.z - a.z}, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        const Vec3 q = a + ab * t;
        const float d = std::hypot(q.x - p.x, q.z - p.z);
        if (d < bestDistance) {
            bestDistance = d;
            best = {Vec3{q.x, 0.0f, q.z}, glm::normalize(ab)};
        }
    }
    return best;
}

}  // namespace scene_testing

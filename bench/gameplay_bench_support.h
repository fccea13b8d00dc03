#pragma once
// What the gameplay benchmarks share: entering a level of the shipped world (or a copy of it with
// more traffic and people), driving off, and a clock round the physics world's own step.

#include <chrono>
#include <string>

#include "game/state/game_constants.h"
#include "level_data/assets_dir.h"
#include "level_data/game_world_data.h"
#include "platform/engine.h"
#include "platform/engine_module.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_input_feed.h"
#include "scenes/game_scenes.h"
#include "scenes/gameplay_names.h"
#include "scenes/scene_names.h"

namespace bench_support {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline const tanker::level_data::GameWorldData& shippedWorld() {
    static const tanker::level_data::GameWorldData w =
        tanker::level_data::loadWorld(tanker::level_data::levelsDir());
    return w;
}

// The shipped world with `factor` times the traffic cars on every route and the people on every
// sidewalk loop, the extra ones spread evenly between the others.
inline tanker::level_data::GameWorldData crowdedWorld(int factor) {
    tanker::level_data::GameWorldData w = shippedWorld();
    for (auto& route : w.map.traffic) route.cars *= factor;
    for (auto& route : w.map.pedestrians) {
        const auto people = route.people;
        const std::size_t n = people.size();
        route.people.clear();
        for (int k = 0; k < factor; ++k) {
            for (std::size_t i = 0; i < n; ++i) {
                auto p = people[i];
                const float gap = n > 0 ? 1.0f / static_cast<float>(n) : 1.0f;
                p.offset += gap * static_cast<float>(k) / static_cast<float>(factor);
                if (p.offset >= 1.0f) p.offset -= 1.0f;
                route.people.push_back(p);
            }
        }
    }
    return w;
}

// Adds up the time the physics world spends in its fixed step: one module just before it in the
// frame loop, one just after. Make it before the first scene, so that the world comes between.
class PhysicsStepClock {
public:
    explicit PhysicsStepClock(platform::Engine& engine) : engine_(engine), open_(*this), close_(*this) {
        engine_.addModule(open_);
        platform::PhysicsWorld::of(engine_);
        engine_.addModule(close_);
    }
    ~PhysicsStepClock() {
        engine_.removeModule(close_);
        engine_.removeModule(open_);
    }
    PhysicsStepClock(const PhysicsStepClock&) = delete;
    PhysicsStepClock& operator=(const PhysicsStepClock&) = delete;

    // Seconds spent in the step since the last call, and the steps counted.
    double take() {
        const double s = total_;
        total_ = 0.0;
        return s;
    }
    long long steps() const { return steps_; }

private:
    struct Open : platform::EngineModule {
        explicit Open(PhysicsStepClock& c) : clock(c) {}
        void fixedStep(double) override { clock.start_ = Clock::now(); }
        PhysicsStepClock& clock;
    };
    struct Close : platform::EngineModule {
        explicit Close(PhysicsStepClock& c) : clock(c) {}
        void fixedStep(double) override {
            clock.total_ += secondsSince(clock.start_);
            ++clock.steps_;
        }
        PhysicsStepClock& clock;
    };

    platform::Engine& engine_;
    Open open_;
    Close close_;
    Clock::time_point start_{};
    double total_ = 0.0;
    long long steps_ = 0;
};

// Mode 1 with a level number, or free roam for level 0.
inline void enterLevel(platform::Engine& engine, const tanker::level_data::GameWorldData& world, int level) {
    tanker::GameConstants::resetToInitialValues();
    tanker::GameConstants::activeMode = level == 0 ? 2 : 1;
    tanker::GameConstants::activeLevel = level == 0 ? 1 : level;
    tanker::GameConstants::activeCharacter = 1;
    tanker::registerGameScenes(engine, world);
    engine.loadSceneNow(tanker::scene_names::kGamePlay);
}

inline std::string levelLabel(int level) {
    return level == 0 ? "free roam" : "level " + std::to_string(level);
}

// Half a second in, the objective dialog closed and the truck under way with a little steering, so
// that it keeps meeting traffic; then `frames` more frames.
inline void driveOff(platform::Engine& engine, double frameTime, int frames) {
    for (int i = 0; i < 30; ++i) engine.step(frameTime);
    if (platform::GameObject* close = engine.activeScene().findByName(tanker::gameplay_names::kDialogClose)) {
        if (auto* button = close->getComponent<platform::Button>())
            engine.service<platform::UiSystem>().click(*button);
    }
    auto& feed = engine.service<platform::VehicleInputFeed>();
    feed.setThrottle(0.6f);
    feed.setSteer(0.05f);
    for (int i = 0; i < frames; ++i) engine.step(frameTime);
}

}  // namespace bench_support

// One physics step of a busy level: the truck (a heavy box pushed along), 40 traffic cars (kinematic boxes
// driven round circles), 30 trigger volumes on the road, a ground slab; with car_volumes:1 every car also
// carries a volume ahead of it, as traffic does. One frame of exactly one step is measured, hooks included.

#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace {

using platform::Vec3;

constexpr double kStep = 0.02;

// Moves its kinematic car round a circle in the physics step, as a path follower moves traffic.
class CircleDriver : public platform::Component {
public:
    CircleDriver(Vec3 centre, float radius, float speed, float phase)
        : centre_(centre), radius_(radius), turnRate_(speed / radius), angle_(phase) {}

    void onFixedUpdate() override {
        angle_ += turnRate_ * time().deltaTime();
        transform().setPosition(centre_ + Vec3(std::cos(angle_), 0.0f, std::sin(angle_)) * radius_);
        transform().setRotation(platform::angleAxis(-glm::degrees(angle_), platform::axis::up));
    }

private:
    Vec3 centre_;
    float radius_;
    float turnRate_;
    float angle_;
};

// Pushes the truck forwards and steers it gently, so it keeps moving over the ground.
class Throttle : public platform::Component {
public:
    void onFixedUpdate() override {
        auto* body = gameObject().getComponent<platform::Rigidbody>();
        body->addForce(transform().forward() * 40000.0f);
        body->addTorque({0.0f, 15000.0f, 0.0f});
    }
};

platform::GameObject& boxObject(platform::Scene& s, const char* name, Vec3 at, Vec3 size) {
    auto& o = s.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<platform::BoxCollider>().setSize(size);
    return o;
}

void buildLevel(platform::Scene& s, bool carVolumes) {
    boxObject(s, "Ground", {0.0f, -0.5f, 0.0f}, {400.0f, 1.0f, 400.0f});

    auto& truck = boxObject(s, "Truck", {0.0f, 1.3f, 0.0f}, {2.5f, 2.5f, 8.0f});
    truck.addComponent<platform::Rigidbody>().setMass(8000.0f);
    truck.addComponent<Throttle>();

    for (int i = 0; i < 40; ++i) {
        const float ring = 20.0f + 10.0f * static_cast<float>(i % 4);
        auto& car = boxObject(s, "Car", {0.0f, 0.8f, 0.0f}, {1.8f, 1.5f, 4.2f});
        car.addComponent<platform::Rigidbody>().setKinematic(true);
        car.addComponent<CircleDriver>(Vec3(0.0f, 0.8f, 0.0f), ring, 8.0f, 0.157f * static_cast<float>(i));
        if (carVolumes) {
            auto& ahead = s.createObject("Ahead", &car);
            ahead.transform().setLocalPosition({0.0f, 0.0f, 4.0f});
            auto& v = ahead.addComponent<platform::BoxCollider>();
            v.setSize({2.0f, 2.0f, 4.0f});
            v.setTrigger(true);
        }
    }

    for (int i = 0; i < 30; ++i) {
        const float a = 0.2094f * static_cast<float>(i);
        const float ring = 20.0f + 10.0f * static_cast<float>(i % 4);
        auto& zone = boxObject(s, "Zone", {ring * std::cos(a), 1.0f, ring * std::sin(a)}, {6.0f, 2.0f, 6.0f});
        zone.getComponent<platform::BoxCollider>()->setTrigger(true);
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    platform::Engine engine;
    buildLevel(engine.beginScene("Bench"), state.range(0) != 0);
    engine.startBuiltScene();
    // Past the first contacts and pair set-up.
    for (int i = 0; i < 50; ++i) engine.step(kStep);
    const std::uint64_t before = platform::PhysicsWorld::of(engine).stepCount();

    for (auto _ : state) engine.step(kStep);

    if (platform::PhysicsWorld::of(engine).stepCount() - before !=
        static_cast<std::uint64_t>(state.iterations())) {
        state.SkipWithError("a frame did not run exactly one physics step");
    }
    // Time of one step over its 20 ms (0.004 reads "4m"), and how many steps would fit in 20 ms.
    state.counters["share_of_20ms"] = benchmark::Counter(
        kStep, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["steps_in_20ms"] =
        benchmark::Counter(kStep, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_PhysicsStep)->ArgName("car_volumes")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

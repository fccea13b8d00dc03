/*
 * Checks that the vehicle simulation is repeatable to the last bit. The same scripted drive runs
 * twice, each time in a newly built engine and scene, and the final poses, fuel and speed are
 * compared as raw bytes. Both runs share one process, so state carried over from the first into
 * the second would show up as a difference too.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "backend/headless/headless_runner.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

using platform::Quat;
using platform::Vec3;
using platform::VehicleInput;

// Plain copies of the results, which outlive the engine they came from. The member order must
// match the braced return in scriptedDrive.
struct Outcome {
    Vec3 position;
    Quat rotation;
    float fuel;
    float speed;
    Vec3 frontLeftWheel;
};

// A fresh engine each time: ground, truck, a scripted drive with throttle, steering, reverse and braking.
Outcome scriptedDrive() {
    platform::Engine engine;
    // Declared after the engine it refers to, so it is destroyed first.
    platform::headless::HeadlessRunner runner(engine);
    platform::Scene& scene = engine.beginScene("Drive");
    auto& ground = scene.createObject("Ground");
    // The slab is 2 m thick and centred at -1, which puts its top at y = 0.
    ground.transform().setPosition({0.0f, -1.0f, 0.0f});
    ground.addComponent<platform::BoxCollider>().setSize({4000.0f, 2.0f, 4000.0f});
    auto& truck = scene.createObject("Truck");
    truck.transform().setPosition({0.0f, 1.6f, 0.0f});
    truck.addComponent<platform::BoxCollider>().setSize({2.5f, 2.6f, 9.0f});
    truck.addComponent<platform::Rigidbody>();
    auto& v = truck.addComponent<platform::VehicleController>();
    // Comes after the whole scene has been built and before the first frame is run.
    engine.startBuiltScene();

    // Each input is held for its number of frames, 840 in total. The first entry leaves the
    // controls at rest so the truck can settle.
    const struct {
        int frames;
        VehicleInput input;
    } script[] = {
        {60, {}},
        {240, {1.0f, 0.0f, 0.0f, false}},
        {180, {0.8f, 0.0f, 0.7f, false}},
        {120, {0.0f, 1.0f, -0.3f, false}},
        {180, {-1.0f, 0.0f, -1.0f, false}},
        {60, {0.0f, 0.0f, 0.0f, true}},
    };
    for (const auto& step : script) {
        v.input = step.input;
        runner.runFrames(step.frames);
    }
    return {truck.transform().position(), truck.transform().rotation(), v.fuel(), v.speed(),
            v.wheelPoses().at(0).position};
}

template <class T>
bool sameBits(const T& a, const T& b) {
    // Stricter than ==, which treats 0.0 and -0.0 as equal. It needs types without padding, whose
    // bytes could differ between equal values; that is also why members are compared one by one.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST(TruckDeterminism, SameInputsGiveTheSamePoseBitForBit) {
    const Outcome first = scriptedDrive();
    const Outcome second = scriptedDrive();
    // The drive went somewhere: a stuck truck would match trivially.
    ASSERT_GT(glm::length(first.position), 20.0f);
    EXPECT_TRUE(sameBits(first.position, second.position));
    EXPECT_TRUE(sameBits(first.rotation, second.rotation));
    EXPECT_TRUE(sameBits(first.fuel, second.fuel));
    EXPECT_TRUE(sameBits(first.speed, second.speed));
    EXPECT_TRUE(sameBits(first.frontLeftWheel, second.frontLeftWheel));
}

}  // namespace

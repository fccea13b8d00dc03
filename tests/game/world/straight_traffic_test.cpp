// Cars kept upright and trams pinned to their heading, whatever turned them.

#include "game/world/straight_traffic.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "same_rotation.h"
#include "support/engine_fixture.h"
#include "game/world/straight_tram.h"

namespace {

using platform::Vec3;
using world_testing::sameRotation;

// The road is tilted on purpose: a component that wrote a world rotation instead of a local one
// would leave the child's local angles wrong and fail the checks here.
class UprightTest : public testing_support::EngineFixture {
protected:
    UprightTest() {
        auto& p = object("Road");
        // Under a tilted parent: the components work on local angles.
        p.transform().setLocalEulerAngles({10.0f, 30.0f, 5.0f});
        parent = &p;
    }
    platform::GameObject* parent = nullptr;
};

// One car: the local Euler angles it begins with, in degrees, and the heading that must be left
// once pitch and roll are gone.
struct Tilt {
    Vec3 start;
    float yaw;
};

TEST_F(UprightTest, StraightTrafficClearsPitchAndRollAndKeepsTheHeading) {
    const Tilt cases[] = {
        {{12.0f, 70.0f, -8.0f}, 70.0f},
        {{-30.0f, 200.0f, 15.0f}, 200.0f},
        {{0.0f, 315.0f, 40.0f}, 315.0f},
        {{5.0f, 0.0f, 0.0f}, 0.0f},
    };
    std::vector<platform::GameObject*> cars;
    for (const Tilt& t : cases) {
        auto& o = object("Car", parent);
        o.transform().setLocalEulerAngles(t.start);
        o.addComponent<tanker::StraightTraffic>();
        cars.push_back(&o);
    }
    start();
    frame();
    for (std::size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(sameRotation(cars[i]->transform().localRotation(),
                                 platform::fromEuler(0.0f, cases[i].yaw, 0.0f)));
    }
    // Tipped again by something else, it is straightened again on the next frame.
    cars[0]->transform().rotate({0.0f, 0.0f, 25.0f});
    // The roll went onto a car already upright at 70 degrees, so the heading to come back to is
    // still 70. This shows the correction is repeated and not made once at the start.
    frame();
    EXPECT_TRUE(sameRotation(cars[0]->transform().localRotation(), platform::fromEuler(0.0f, 70.0f, 0.0f)));
}

TEST_F(UprightTest, StraightTramPinsItsLocalOrientationToAYawOfNinety) {
    auto& tram = object("Tram", parent);
    tram.transform().setLocalEulerAngles({20.0f, 10.0f, -35.0f});
    tram.addComponent<tanker::StraightTram>();
    start();
    const platform::Quat pinned = platform::fromEuler(0.0f, 90.0f, 0.0f);
    // The zero turn leaves the first frame to bring the tram from its starting angles to 90 by
    // itself. The 45 degree yaw is a change of heading, which an upright car would keep and the
    // tram must drop.
    for (Vec3 turn : {Vec3{0.0f}, Vec3{0.0f, 45.0f, 0.0f}, Vec3{15.0f, 0.0f, 60.0f}}) {
        tram.transform().rotate(turn);
        frame();
        EXPECT_TRUE(sameRotation(tram.transform().localRotation(), pinned));
    }
}

}  // namespace

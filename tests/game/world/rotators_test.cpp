// The rotators: the orbit about the target's start position and the turning rates about own axes.

#include <gtest/gtest.h>

#include <cmath>

#include "kit_fixture.h"
#include "platform/engine.h"
#include "support/vec_expect.h"
#include "game/world/axis_rotator.h"
#include "game/world/rotate_around.h"
#include "game/world/rotate_flare_holder.h"

namespace {

using testing_support::expectNear;

using platform::Quat;
using platform::Vec3;
using world_testing::KitFixture;

// Degrees per second about the object's own x, y and z axes during one frame, from its rotation
// before and after.
Vec3 localRate(const Quat& before, const Quat& after, double seconds) {
    Quat delta = glm::inverse(before) * after;
    if (delta.w < 0.0f) delta = -delta;
    const float angle = glm::angle(delta);
    if (angle < 1e-7f) return Vec3(0.0f);
    return glm::axis(delta) * glm::degrees(angle) / static_cast<float>(seconds);
}

class RotatorsTest : public KitFixture {};

TEST_F(RotatorsTest, RotateAroundOrbitsTheTargetsStartPositionFacingIt) {
    struct Case {
        float speedMod;
        float degreesPerSecond;
    };
    for (const Case c : {Case{10.0f, 200.0f}, Case{2.5f, 50.0f}}) {
        SCOPED_TRACE(c.speedMod);
        engine.beginScene("Orbit");
        auto& centre = object("Helipad");
        centre.transform().setPosition({5, 0, 5});
        auto& heli = object("Helicopter");
        heli.transform().setPosition({15, 3, 5});
        auto& orbit = heli.addComponent<tanker::RotateAround>();
        orbit.target = centre;
        if (c.speedMod != 10.0f) orbit.speedMod = c.speedMod;
        start();
        frame();
        centre.transform().setPosition({100, 0, -40});  // the centre stays where it was
        frames(31);                                     // half a second in all
        // From the centre the helicopter started due +x (yaw 90); it turns towards increasing yaw.
        const float yaw = glm::radians(90.0f + c.degreesPerSecond * 0.5f);
        const Vec3 pos = heli.transform().position();
        expectNear(pos, Vec3{5 + 10 * std::sin(yaw), 3, 5 + 10 * std::cos(yaw)}, 1e-3f);
        // It looks at the centre point itself, below it.
        const Vec3 toCentre = glm::normalize(Vec3{5, 0, 5} - pos);
        expectNear(heli.transform().forward(), toCentre, 1e-4f);
    }
}

TEST_F(RotatorsTest, RotateFlareHolderTumblesAboutItsOwnAxesAtFixedRates) {
    auto& flare = object("Flare");
    flare.transform().setEulerAngles({20, 90, 0});  // turned, so own axes differ from the world's
    flare.addComponent<tanker::RotateFlareHolder>();
    start();
    for (int round = 0; round < 3; ++round) {
        frames(50);
        const Quat before = flare.transform().rotation();
        frame();
        // Three small turns per frame, so the measured rate matches them to first order.
        expectNear(localRate(before, flare.transform().rotation(), kFrame), {-30, -60, -12}, 0.5f);
    }
}

TEST_F(RotatorsTest, AxisRotatorTurnsAtAxisTimesSmooth) {
    struct Case {
        Vec3 axis;
        float smooth;
        Vec3 rate;
    };
    const Case cases[] = {{{0, 90, 0}, 1.0f, {0, 90, 0}},
                          {{0, 0, 45}, 0.5f, {0, 0, 22.5f}},
                          {{10, 20, 30}, 2.0f, {20, 40, 60}},
                          {{0, 0, 0}, 1.0f, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.axis.x << "," << c.axis.y << "," << c.axis.z << " x" << c.smooth);
        engine.beginScene("Fan");
        auto& fan = object("Fan");
        fan.transform().setEulerAngles({0, 0, 35});
        auto& r = fan.addComponent<tanker::AxisRotator>();
        r.Axis = c.axis;
        r.smooth = c.smooth;
        start();
        frames(10);
        const Quat before = fan.transform().rotation();
        frame();
        expectNear(localRate(before, fan.transform().rotation(), kFrame), c.rate, 0.5f);
    }
}

TEST_F(RotatorsTest, RotatorsStandStillWhilePaused) {
    auto& pad = object("Pad");
    auto& heli = object("Helicopter");
    heli.transform().setPosition({10, 0, 0});
    heli.addComponent<tanker::RotateAround>().target = pad;
    auto& flare = object("Flare");
    flare.addComponent<tanker::RotateFlareHolder>();
    auto& fan = object("Fan");
    fan.addComponent<tanker::AxisRotator>().Axis = {0, 90, 0};
    start();
    frames(5);
    engine.time().setTimeScale(0.0f);
    const Vec3 heliAt = heli.transform().position();
    const Quat flareAt = flare.transform().rotation();
    const Quat fanAt = fan.transform().rotation();
    frames(100);
    EXPECT_EQ(heli.transform().position(), heliAt);
    EXPECT_EQ(flare.transform().rotation(), flareAt);
    EXPECT_EQ(fan.transform().rotation(), fanAt);
}

}  // namespace

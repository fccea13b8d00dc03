// The constant-rate mover: fixed rates per second of game time.

#include "platform/paths/constant_rate_mover.h"

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "support/engine_fixture.h"
#include "support/vec_expect.h"

namespace {

using testing_support::expectNear;

using platform::ConstantRateMover;
using platform::Space;
using platform::Vec3;

// One row: a starting rotation, two rates with their spaces, and the pose expected after one
// second. No start position is given, so `positionAfter` is also the distance moved from the
// origin.
struct MoverCase {
    const char* name;
    Vec3 startEuler;
    Vec3 move;
    Space moveSpace;
    Vec3 rotate;
    // Picks the axes of the turn. From {90, 0, 0} the object's own up axis lies along world +z, so
    // 90 degrees about it takes forward from -y to +x.
    Space rotateSpace;
    Vec3 positionAfter;  // after one second
    // Shows yaw and pitch only; a roll about the forward axis leaves this vector unchanged.
    Vec3 forwardAfter;
};

class ConstantRateMoverTest : public testing_support::EngineFixture,
                              public ::testing::WithParamInterface<MoverCase> {
protected:
    // Has to be called before `start()`, so that the rates and spaces hold from the first frame.
    ConstantRateMover& mover(const MoverCase& c) {
        auto& o = object("Wheel");
        o.transform().setEulerAngles(c.startEuler);
        auto& m = o.addComponent<ConstantRateMover>();
        m.moveUnitsPerSecond = c.move;
        m.moveSpace = c.moveSpace;
        m.rotateDegreesPerSecond = c.rotate;
        m.rotateSpace = c.rotateSpace;
        return m;
    }
};

TEST_P(ConstantRateMoverTest, MovesAndTurnsAtItsRatesPerSecond) {
    const MoverCase c = GetParam();
    ConstantRateMover& m = mover(c);
    start();
    runFor(1.0);
    // At 60 frames a second the tolerance is far below one frame's travel, 2/60 = 0.033 units, so
    // a frame too many or too few fails.
    expectNear(m.transform().position(), c.positionAfter, 2e-3f, c.name);
    expectNear(m.transform().forward(), c.forwardAfter, 2e-3f, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, ConstantRateMoverTest,
    ::testing::Values(
        // Facing +x, "forward in its own space" is +x in the world.
        MoverCase{
            "self move", {0, 90, 0}, {0, 0, 2}, Space::Self, {0, 0, 0}, Space::Self, {2, 0, 0}, {1, 0, 0}},
        MoverCase{
            "world move", {0, 90, 0}, {0, 0, 2}, Space::World, {0, 0, 0}, Space::Self, {0, 0, 2}, {1, 0, 0}},
        MoverCase{"yaw", {0, 0, 0}, {0, 0, 0}, Space::Self, {0, 90, 0}, Space::Self, {0, 0, 0}, {1, 0, 0}},
        // Tipped forward 90 degrees (nose down), a turn about its own up axis swings the nose
        // sideways; about the world's up axis it stays pointing down.
        MoverCase{"self spin when tipped",
                  {90, 0, 0},
                  {0, 0, 0},
                  Space::Self,
                  {0, 90, 0},
                  Space::Self,
                  {0, 0, 0},
                  {1, 0, 0}},
        MoverCase{"world spin when tipped",
                  {90, 0, 0},
                  {0, 0, 0},
                  Space::World,
                  {0, 90, 0},
                  Space::World,
                  {0, 0, 0},
                  {0, -1, 0}}),
    [](const ::testing::TestParamInfo<MoverCase>& info) {
        // gtest allows only letters, digits and underscores here, and names must differ within the
        // suite: "self move" becomes "self_move".
        std::string n = info.param.name;
        for (char& ch : n) {
            if (ch == ' ') ch = '_';
        }
        return n;
    });

class ConstantRateMoverStandTest : public testing_support::EngineFixture {
protected:
    // Leaves both spaces at their defaults; the checks hold for either, as a spin about z leaves
    // the z axis where it is.
    ConstantRateMover& wheel() {
        auto& m = object("Wheel").addComponent<ConstantRateMover>();
        m.moveUnitsPerSecond = {0, 0, 3};
        // A wheel's spin about its own forward axis keeps it driving straight on.
        m.rotateDegreesPerSecond = {0, 0, 360};
        return m;
    }
};

TEST_F(ConstantRateMoverStandTest, StandsStillWhileDisabledAndGoesOnWhenEnabled) {
    ConstantRateMover& m = wheel();
    start();
    runFor(0.5);
    m.setEnabled(false);
    // Copied after disabling and then compared exactly, so even a tiny step while disabled would
    // fail.
    const Vec3 pos = m.transform().position();
    const platform::Quat rot = m.transform().rotation();
    runFor(2.0);
    EXPECT_EQ(m.transform().position(), pos);
    EXPECT_EQ(m.transform().rotation(), rot);
    m.setEnabled(true);
    runFor(1.0);
    // Allows for one frame's travel, 3/60 = 0.05. Making up for the two disabled seconds would add
    // 6 units and fail.
    EXPECT_NEAR(m.transform().position().z, pos.z + 3.0f, 0.06f);
}

TEST_F(ConstantRateMoverStandTest, StandsStillAtTimeScaleZero) {
    ConstantRateMover& m = wheel();
    start();
    // Frames still run but no game time passes, so rate times elapsed time is zero and the pose
    // must keep exactly its starting values.
    engine.time().setTimeScale(0.0f);
    frames(120);
    EXPECT_EQ(m.transform().position(), Vec3(0.0f));
    EXPECT_EQ(m.transform().rotation(), platform::kIdentity);
}

}  // namespace

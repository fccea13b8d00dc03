// The props of a cut-scene: shown, every motion starts from its part's rest
// pose, eases in and out, and reaches its full amount when the shot is over;
// hidden, every part is back at rest exactly, so the next cut-scene that moves
// the same prop starts from the same pose.

#include "game/world/prop_motion_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/math.h"
#include "support/engine_fixture.h"
#include "game/world/same_rotation.h"

namespace {

using platform::Vec3;
using tanker::PropMove;

// A rest pose that is not the identity, so that a motion applied from the identity or
// a rest that is not put back shows.
constexpr Vec3 kRestPosition{3.0f, 1.5f, -2.0f};
constexpr float kRestYaw = 30.0f;
constexpr Vec3 kRestScale{1.0f, 2.0f, 1.0f};

class PropMotionPlayerTest : public testing_support::EngineFixture {
protected:
    PropMotionPlayerTest() {
        part.transform().setLocalPosition(kRestPosition);
        part.transform().setLocalEulerAngles({0.0f, kRestYaw, 0.0f});
        part.transform().setLocalScale(kRestScale);
    }

    tanker::PropMotionPlayer& cutscene(const std::string& name, float duration) {
        auto& o = object(name);
        auto& player = o.addComponent<tanker::PropMotionPlayer>();
        player.duration = duration;
        o.setActive(false);
        return player;
    }
    void show(tanker::PropMotionPlayer& p) { p.gameObject().setActive(true); }
    void hide(tanker::PropMotionPlayer& p) { p.gameObject().setActive(false); }
    int framesFor(float seconds) { return static_cast<int>(std::lround(seconds / runner.frameTime())); }

    // How far the part has gone from rest in the way `move` moves it.
    float done(PropMove move) {
        const platform::Transform& t = part.transform();
        switch (move) {
            case PropMove::Swing:
                return platform::deltaAngle(kRestYaw, t.localEulerAngles().y);
            case PropMove::Rise:
                return t.localPosition().y - kRestPosition.y;
            case PropMove::Lower:
                return kRestPosition.y - t.localPosition().y;
            case PropMove::Fill:
                return part.activeSelf() ? t.localScale().y / kRestScale.y : 0.0f;
        }
        return 0.0f;
    }
    void expectAtRest(bool fillPart) {
        const platform::Transform& t = part.transform();
        EXPECT_EQ(t.localPosition(), kRestPosition);
        EXPECT_TRUE(
            world_testing::sameRotation(t.localRotation(), platform::fromEuler(0.0f, kRestYaw, 0.0f)));
        EXPECT_EQ(t.localScale(), kRestScale);
        if (fillPart) {
            EXPECT_FALSE(part.activeSelf()) << "an empty fill shows";
        }
    }

    platform::GameObject& prop = object("Prop");
    platform::GameObject& part = object("Moving", &prop);
};

struct Motion {
    const char* name;
    PropMove move;
    float amount;
};

void PrintTo(const Motion& m, std::ostream* os) {
    *os << m.name;
}

class EachMotion : public PropMotionPlayerTest, public testing::WithParamInterface<Motion> {};

TEST_P(EachMotion, EasesFromRestToItsAmountAndIsBackAtRestWhenHidden) {
    const Motion& m = GetParam();
    const bool fill = m.move == PropMove::Fill;
    if (fill) part.setActive(false);
    auto& player = cutscene("Cutscene", 8.0f);
    player.add(part.transform(), m.move, m.amount);
    start();

    show(player);
    EXPECT_NEAR(done(m.move), 0.0f, 1e-4f) << "shown";
    frames(framesFor(2.0f));
    const float quarter = done(m.move) / m.amount;
    frames(framesFor(2.0f));
    const float half = done(m.move) / m.amount;
    frames(framesFor(2.0f));
    const float threeQuarters = done(m.move) / m.amount;
    // Eased: slow at both ends, so a quarter of the time moves it less than a quarter of the way.
    EXPECT_GT(quarter, 0.05f);
    EXPECT_LT(quarter, 0.22f);
    EXPECT_NEAR(half, 0.5f, 0.01f);
    EXPECT_GT(threeQuarters, 0.78f);
    EXPECT_LT(threeQuarters, 0.95f);
    frames(framesFor(3.0f));
    EXPECT_NEAR(done(m.move), m.amount, std::abs(m.amount) * 1e-4f) << "over";
    frames(30);
    EXPECT_NEAR(done(m.move), m.amount, std::abs(m.amount) * 1e-4f) << "holds at the end";

    hide(player);
    expectAtRest(fill);
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, EachMotion,
    testing::Values(Motion{"SwingIn", PropMove::Swing, 75.0f}, Motion{"SwingBack", PropMove::Swing, -120.0f},
                    Motion{"Rise", PropMove::Rise, 4.0f}, Motion{"Lower", PropMove::Lower, 1.5f},
                    Motion{"FillAll", PropMove::Fill, 1.0f}, Motion{"FillPart", PropMove::Fill, 0.6f}),
    [](const testing::TestParamInfo<Motion>& info) { return std::string(info.param.name); });

TEST_F(PropMotionPlayerTest, CutscenesSharingAPropEachStartFromRestAndMotionsOfOnePartAddUp) {
    auto& first = cutscene("FirstCutscene", 5.0f);
    first.add(part.transform(), PropMove::Swing, 80.0f);
    first.add(part.transform(), PropMove::Rise, 2.0f);
    auto& second = cutscene("SecondCutscene", 14.0f);
    second.add(part.transform(), PropMove::Swing, 40.0f);
    start();

    show(first);
    runFor(6.0);
    EXPECT_NEAR(done(PropMove::Swing), 80.0f, 0.01f);
    EXPECT_NEAR(done(PropMove::Rise), 2.0f, 1e-4f);
    hide(first);
    expectAtRest(false);

    show(second);
    frames(framesFor(7.0f));
    EXPECT_NEAR(done(PropMove::Swing), 20.0f, 0.5f)
        << "the second starts from rest, not from the first's end";
    EXPECT_NEAR(done(PropMove::Rise), 0.0f, 1e-4f);
    runFor(8.0);
    EXPECT_NEAR(done(PropMove::Swing), 40.0f, 0.01f);
    hide(second);
    expectAtRest(false);

    // Shown again, it plays again from the start.
    show(first);
    EXPECT_FLOAT_EQ(first.progress(), 0.0f);
    expectAtRest(false);
    runFor(6.0);
    EXPECT_NEAR(done(PropMove::Swing), 80.0f, 0.01f);
}

}  // namespace

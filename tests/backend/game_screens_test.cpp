// The game in a window, reached the way a player reaches it: from the consent
// panel through Play, Career, level 1 and the shop into the level, its dialog
// closed with OK. What the window shows is read back: a picture and not a
// blank frame, the fuel gauge and the countdown drawn over the road, the truck's
// shadow there with shadows on and gone with them off, and the fuel dialog up
// once the truck has rolled into a fuel stop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "backend/sdl_gl/window_runner.h"
#include "game_window.h"

namespace {

using platform::Colour;
using platform::Rect;
using platform::Vec3;
using platform::sdl_gl::Pixels;
namespace play = tanker::gameplay_names;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Mean of |a - b| over the colour channels, pixel by pixel, inside `area`.
float meanDifference(const Pixels& a, const Pixels& b, const Rect& area) {
    double sum = 0.0;
    int count = 0;
    const int x0 = std::max(0, static_cast<int>(area.x)), y0 = std::max(0, static_cast<int>(area.y));
    const int x1 = std::min(a.width(), static_cast<int>(area.x + area.width));
    const int y1 = std::min(a.height(), static_cast<int>(area.y + area.height));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Colour p = a.at(x, y), q = b.at(x, y);
            sum += (std::fabs(p.x - q.x) + std::fabs(p.y - q.y) + std::fabs(p.z - q.z)) / 3.0;
            ++count;
        }
    }
    return count > 0 ? static_cast<float>(sum / count) : 0.0f;
}

// The share of the pixels inside `area` brighter than `level` (text on a dark plate).
float brightShare(const Pixels& p, const Rect& area, float level) {
    int bright = 0, count = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            const Colour c = p.at(x, y);
            if ((c.x + c.y + c.z) / 3.0f > level) ++bright;
            ++count;
        }
    }
    return count > 0 ? static_cast<float>(bright) / static_cast<float>(count) : 0.0f;
}

// The middle third of a rectangle, across its height: a slider's track runs there.
Rect middleBand(const Rect& r) {
    return {r.x + r.width * 0.1f, r.y + r.height * 0.4f, r.width * 0.6f, r.height * 0.2f};
}

class GameScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform::sdl_gl::displayAvailable()) GTEST_SKIP() << "no display; run under Xvfb";
    }
    window_testing::GameWindow game;
};

TEST_F(GameScreensTest, LevelOneShowsTheRoadWithTheFuelGaugeAndTheCountdownOverIt) {
    game.open(kWidth, kHeight);
    ASSERT_TRUE(game.drivingLevel(1));
    game.frames(20);
    const Pixels shot = game.capture("driving");
    ASSERT_EQ(shot.width(), kWidth);
    ASSERT_EQ(shot.height(), kHeight);
    EXPECT_GT(shot.brightnessSpread(), 0.08f) << "a picture of one colour is a blank frame";

    // The gauge: the amber fill of a full tank over the road, and gone when the gauge is.
    ASSERT_TRUE(game.shown(play::kFuelGauge));
    const Rect gauge = game.windowRect(play::kFuelGauge);
    const Pixels noGauge = game.captureWithout(game.named(play::kFuelGauge), "without-gauge");
    const float gaugeChange = meanDifference(shot, noGauge, gauge);
    const Colour fill = shot.mean(middleBand(gauge));
    EXPECT_GT(gaugeChange, 0.08f) << "the gauge's rectangle looks like the road behind it";
    EXPECT_GT(fill.x, fill.z + 0.15f)
        << "a full tank's fill is amber; seen " << fill.x << ", " << fill.y << ", " << fill.z;

    // The countdown: a dark plate with the time in white on it, over the road.
    ASSERT_TRUE(game.shown(play::kCountdown));
    const Rect plate = game.windowRect(play::kCountdown);
    platform::GameObject& timeMain = *game.named(play::kCountdown).parentObject();
    const Pixels noPlate = game.captureWithout(timeMain, "without-countdown");
    const float plateChange = meanDifference(shot, noPlate, plate);
    const float withText = brightShare(shot, plate, 0.85f);
    const float withoutText = brightShare(noPlate, plate, 0.85f);
    EXPECT_GT(plateChange, 0.08f) << "the countdown's rectangle looks like the scene behind it";
    EXPECT_GT(withText, withoutText + 0.02f) << "no white digits on the plate";
    EXPECT_LT(shot.meanBrightness(plate), noPlate.meanBrightness(plate)) << "the plate darkens the road";
    EXPECT_EQ(game.engine().log().errorCount(), 0u);
}

// One run of level 1 with the given saved graphics setting, at rest on the start point a moment
// after the dialog's OK: what the window showed and where the truck stood.
struct ShadowRun {
    Vec3 truckAt{0.0f};
    float shadowSide = 0.0f;  // the ground along the truck's left, where the sun throws its shadow
    float sunnySide = 0.0f;   // the ground along its right, in the sun either way
};

class ShadowSettingTest : public GameScreensTest {
protected:
    // Mean brightness of small squares on the ground `lateral` metres to the truck's right (left
    // when negative) of its centre line, from behind its middle to near its front.
    float groundStrip(const Pixels& shot, float lateral) {
        const platform::Transform& t = game.truck()->transform();
        const Vec3 centre{t.position().x, 0.0f, t.position().z};
        const float half = 1.5f * static_cast<float>(game.height()) / 360.0f;
        float sum = 0.0f;
        int count = 0;
        for (float along = -1.5f; along <= 2.5f; along += 1.0f) {
            const auto square = game.around(centre + t.right() * lateral + t.forward() * along, half);
            if (!square) continue;
            sum += shot.meanBrightness(*square);
            ++count;
        }
        if (count == 0) ADD_FAILURE() << "the ground beside the truck is not in view";
        return count > 0 ? sum / static_cast<float>(count) : 0.0f;
    }

    ShadowRun run(int isShadowActive) {
        ShadowRun r;
        game.open(kWidth, kHeight, [&](platform::SettingsStore& s) {
            s.setInt(tanker::GameConstants::isShadowActive, isShadowActive);
        });
        if (!game.drivingLevel(1) || !game.truck()) {
            ADD_FAILURE() << "level 1 did not start with a truck";
            return r;
        }
        game.frames(20);
        const Pixels shot = game.capture(isShadowActive == 0 ? "shadows-on" : "shadows-off");
        r.truckAt = game.truck()->transform().position();
        // Clear of the tank as the chase camera sees it from above and behind, still in its shadow.
        r.shadowSide = groundStrip(shot, -2.1f);
        r.sunnySide = groundStrip(shot, 2.1f);
        EXPECT_EQ(game.engine().log().errorCount(), 0u);
        game.close();
        return r;
    }
};

// The sun comes from behind on the right: with shadows on, the truck throws a dark strip along its
// left side; with them off that strip is as bright as the road on its right.
TEST_F(ShadowSettingTest, TheTrucksShadowIsThereWithShadowsOnAndGoneWithThemOff) {
    const ShadowRun on = run(0);
    const ShadowRun off = run(1);
    RecordProperty("shadowSideWithShadows", std::to_string(on.shadowSide));
    RecordProperty("sunnySideWithShadows", std::to_string(on.sunnySide));
    RecordProperty("shadowSideWithout", std::to_string(off.shadowSide));
    RecordProperty("sunnySideWithout", std::to_string(off.sunnySide));
    ASSERT_LT(glm::length(on.truckAt - off.truckAt), 0.01f) << "the two runs must show the same moment";
    ASSERT_GT(off.sunnySide, 0.1f) << "the road must be visible to compare against";
    EXPECT_LT(on.shadowSide, off.shadowSide * 0.6f) << "no shadow where the sun is blocked: " << on.shadowSide
                                                    << " with shadows, " << off.shadowSide << " without";
    EXPECT_LT(on.shadowSide, on.sunnySide * 0.6f) << "the shadowed side is not darker than the sunny one";
    EXPECT_GT(off.shadowSide, off.sunnySide * 0.85f) << "a shadow is drawn with shadows off";
}

TEST_F(GameScreensTest, RollingIntoAFuelStopOpensTheFuelDialogOverTheRoad) {
    game.open(kWidth, kHeight);
    ASSERT_TRUE(game.drivingLevel(1));
    // Mill Street's stop, the nearest to the start; its station building stands south of it.
    tanker::Obstacles* stop = game.named("fuel_south").getComponent<tanker::Obstacles>();
    ASSERT_TRUE(stop && stop->gameObject().activeInHierarchy() && stop->gameObject().compareTag("Fuel"));
    ASSERT_FALSE(game.shown(play::kFuelDialog));
    game.rollTruckInto(stop->transform().position(), Vec3{0.0f, 0.0f, 14.0f}, 5.0f);
    game.frames(2);
    const Vec3 placed = game.truck()->transform().position();
    ASSERT_FALSE(game.shown(play::kFuelDialog)) << "placed short of the stop, not in it";
    ASSERT_TRUE(game.waitFor([&] { return game.shown(play::kFuelDialog); }, 300))
        << "the truck did not get into the fuel stop; it is at " << game.truck()->transform().position().z
        << " from " << placed.z;
    EXPECT_GT(game.truck()->transform().position().y, 0.5f) << "the truck is on the road, not under it";
    game.frames(3);
    EXPECT_FLOAT_EQ(game.engine().time().timeScale(), 0.0f) << "the game waits for the player's answer";
    const Pixels shot = game.capture("fuel-dialog");
    const Rect panel = game.windowRect(play::kFuelDialog);
    const Pixels behind = game.captureWithout(game.named(play::kFuelDialog), "without-fuel-dialog");
    const float panelChange = meanDifference(shot, behind, panel);
    const Colour full = shot.mean(game.windowRect(play::kFullTank));
    const Colour half = shot.mean(game.windowRect(play::kHalfTank));
    const Colour no = shot.mean(game.windowRect(play::kFuelClose));
    EXPECT_GT(panelChange, 0.1f) << "the dialog's rectangle looks like the road behind it";
    EXPECT_GT(full.y, std::max(full.x, full.z) + 0.15f) << "FULL TANK is green";
    EXPECT_GT(half.z, std::max(half.x, half.y) + 0.15f) << "HALF TANK is blue";
    EXPECT_GT(no.x, std::max(no.y, no.z) + 0.15f) << "NO THANKS is red";
    EXPECT_EQ(game.engine().log().errorCount(), 0u);
}

}  // namespace

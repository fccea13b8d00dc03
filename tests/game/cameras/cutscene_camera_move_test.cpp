// The cut-scene camera: shown, it stands on the first point of its path; it
// travels at a steady pace, is at the middle of a symmetric path at half time
// and at the last point when the shot is over, looks at its point all the way,
// and starts over each time it is shown again.

#include "game/cameras/cutscene_camera_move.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "game/cameras/camera_fixture.h"

namespace {

using camera_testing::near;
using platform::Vec3;

class CutsceneCameraMoveTest : public camera_testing::CameraFixture {
protected:
    CutsceneCameraMoveTest() {
        cam.setActive(false);
        start();
    }

    void show(std::vector<Vec3> path, Vec3 lookAt, float duration) {
        move.path = std::move(path);
        move.lookAt = lookAt;
        move.duration = duration;
        cam.setActive(true);
    }
    Vec3 at() { return cam.transform().position(); }
    // Degrees between where the camera looks and where it should.
    float lookError() {
        const Vec3 wanted = glm::normalize(move.lookAt - at());
        const float d = std::clamp(glm::dot(cam.transform().forward(), wanted), -1.0f, 1.0f);
        return glm::degrees(std::acos(d));
    }
    int framesFor(float seconds) { return static_cast<int>(std::lround(seconds / runner.frameTime())); }
    // Runs frame by frame, checking the aim after each, and returns the worst aim seen.
    float runAiming(float seconds) {
        float worst = 0.0f;
        for (int i = 0; i < framesFor(seconds); ++i) {
            frame();
            worst = std::max(worst, lookError());
        }
        return worst;
    }

    platform::GameObject& cam = object("CutsceneCamera");
    tanker::CutsceneCameraMove& move = cam.addComponent<tanker::CutsceneCameraMove>();
};

struct Shot {
    const char* name;
    std::vector<Vec3> path;  // mirror-symmetric about its middle point
    Vec3 lookAt;
    float duration;
};

void PrintTo(const Shot& s, std::ostream* os) {
    *os << s.name;
}

class SymmetricShots : public CutsceneCameraMoveTest, public testing::WithParamInterface<Shot> {};

TEST_P(SymmetricShots, RunsFromFirstThroughMiddleToLastPointLookingAtThePoint) {
    const Shot& s = GetParam();
    show(s.path, s.lookAt, s.duration);
    EXPECT_TRUE(near(at(), s.path.front(), 1e-3f)) << "shown";
    EXPECT_LT(lookError(), 0.05f);

    EXPECT_LT(runAiming(s.duration * 0.5f), 0.05f);
    // Within a frame's travel of the middle point.
    EXPECT_TRUE(near(at(), s.path[s.path.size() / 2], 0.3f)) << "half time";

    EXPECT_LT(runAiming(s.duration * 0.5f + 1.0f), 0.05f);
    EXPECT_TRUE(near(at(), s.path.back(), 1e-3f)) << "over";
    EXPECT_FLOAT_EQ(move.progress(), 1.0f);
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SymmetricShots,
    testing::Values(Shot{"ThreePointArc", {{30, 8, -175}, {36, 8, -150}, {30, 8, -125}}, {11, 2, -150}, 5.0f},
                    Shot{"FivePointSweep",
                         {{-20, 4, 0}, {-12, 9, 10}, {0, 12, 14}, {12, 9, 10}, {20, 4, 0}},
                         {0, 1, -5},
                         8.0f},
                    Shot{"StraightDrop", {{5, 30, 5}, {5, 20, 5}, {5, 10, 5}}, {0, 0, 40}, 2.0f}),
    [](const testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

TEST_F(CutsceneCameraMoveTest, KeepsASteadyPaceOverUnevenlySpacedPoints) {
    // A 2 m step, then 28 m, then 36 m: paced by the curve's parameter the camera would crawl
    // through the first segment and rush the last.
    show({{0, 3, 0}, {2, 3, 1}, {30, 3, 4}, {31, 3, 40}}, {10, 0, 10}, 4.0f);
    std::vector<float> steps;
    Vec3 last = at();
    for (int i = 0; i < 8; ++i) {
        frames(framesFor(0.5f));
        steps.push_back(glm::length(at() - last));
        last = at();
    }
    const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_GT(*lo, 0.0f);
    EXPECT_LT(*hi / *lo, 1.1f) << "shortest step " << *lo << " m, longest " << *hi << " m";
}

TEST_F(CutsceneCameraMoveTest, ShownAgainItStartsOverFromTheFirstPoint) {
    const std::vector<Vec3> path{{-475, 8, -32}, {-450, 8, -40}, {-425, 8, -32}};
    show(path, {-450, 2, -11}, 6.0f);
    runFor(7.0);
    ASSERT_TRUE(near(at(), path.back(), 1e-3f));

    cam.setActive(false);
    runFor(2.0);
    cam.setActive(true);
    EXPECT_TRUE(near(at(), path.front(), 1e-3f)) << "shown again";
    EXPECT_LT(lookError(), 0.05f);
    EXPECT_FLOAT_EQ(move.progress(), 0.0f);
    frames(framesFor(3.0f));
    EXPECT_TRUE(near(at(), path[1], 0.3f)) << "half time of the second showing";
}

TEST_F(CutsceneCameraMoveTest, WithoutAPathItStaysAndWithoutADurationItIsThereAtOnce) {
    cam.transform().setPosition({4, 6, -9});
    show({}, {0, 1, 0}, 5.0f);
    frames(30);
    EXPECT_TRUE(near(at(), {4, 6, -9}, 1e-4f));
    EXPECT_LT(lookError(), 0.05f);

    cam.setActive(false);
    show({{0, 5, 0}, {10, 5, 10}}, {0, 0, 20}, 0.0f);
    EXPECT_TRUE(near(at(), {10, 5, 10}, 1e-3f));
    frame();
    EXPECT_TRUE(near(at(), {10, 5, 10}, 1e-3f));
    EXPECT_TRUE(errors().empty());
}

}  // namespace

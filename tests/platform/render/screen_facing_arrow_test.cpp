#include "platform/render/screen_facing_arrow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/engine_fixture.h"

namespace {

using platform::ScreenFacingArrow;
using platform::Vec3;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct View {
    const char* what;
    Vec3 way;
    Vec3 eye;
};

// A chase camera 12 m behind and 6 m above an arrow at the origin whose truck heads along +z.
const View kViews[] = {
    {"the way straight ahead", {0, 0, 1}, {0, 6, -12}},
    {"the way to the right", {-1, 0, 0}, {0, 6, -12}},
    {"the way to the left", {1, 0, 0}, {0, 6, -12}},
    {"the way back past the camera", {0, 0, -1}, {0, 6, -12}},
    {"the way half right", {-1, 0, 1}, {0, 6, -12}},
    {"a camera right above", {1, 0, 0}, {0, 20, 0}},
    {"a camera off to one side", {0, 0, 1}, {15, 2, 3}},
};

class ScreenFacingArrowViews : public testing::TestWithParam<View> {};

TEST_P(ScreenFacingArrowViews, FacesTheEyeAndPointsTheWayAsSeen) {
    const View& v = GetParam();
    const platform::Quat q = ScreenFacingArrow::rotationFor({0, 0, 0}, v.way, v.eye);
    const Vec3 face = q * platform::axis::up;
    const Vec3 pointing = q * platform::axis::forward;
    const Vec3 sight = glm::normalize(v.eye);
    // Face on: the flat side is square to the line of sight, never edge-on.
    EXPECT_NEAR(glm::dot(face, sight), 1.0f, 1e-4f) << v.what;
    // Seen from the eye it points where the way goes: the way and the arrow differ only along the
    // line of sight, and by less than a right angle.
    const Vec3 wayAcross = glm::normalize(v.way) - glm::dot(glm::normalize(v.way), sight) * sight;
    EXPECT_NEAR(glm::length(glm::cross(pointing, glm::normalize(wayAcross))), 0.0f, 1e-4f) << v.what;
    EXPECT_GT(glm::dot(pointing, v.way), 0.0f) << v.what;
}

INSTANTIATE_TEST_SUITE_P(ChaseViews, ScreenFacingArrowViews, testing::ValuesIn(kViews));

TEST(ScreenFacingArrowRotation, NothingToShowOnScreenKeepsTheWayWithTheFaceUp) {
    // The way straight at the eye: no direction across the screen.
    const platform::Quat atEye = ScreenFacingArrow::rotationFor({0, 0, 0}, {0, 0, -1}, {0, 0, -12});
    EXPECT_NEAR(glm::dot(atEye * platform::axis::forward, Vec3{0, 0, -1}), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(atEye * platform::axis::up, platform::axis::up), 1.0f, 1e-5f);
    // The eye inside the arrow.
    const platform::Quat inside = ScreenFacingArrow::rotationFor({1, 2, 3}, {1, 0, 0}, {1, 2, 3});
    EXPECT_NEAR(glm::dot(inside * platform::axis::forward, Vec3{1, 0, 0}), 1.0f, 1e-5f);
    // No way, or one that is not a number: the rotation stays a plain, finite one.
    for (const Vec3 way : {Vec3{0, 0, 0}, Vec3{kNaN, 0, 1}}) {
        const platform::Quat q = ScreenFacingArrow::rotationFor({0, 0, 0}, way, {0, 6, -12});
        EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
}

class ScreenFacingArrowTest : public testing_support::EngineFixture {};

TEST_F(ScreenFacingArrowTest, FollowsItsParentAndTheCameraEachFrame) {
    auto& camera = object("Camera");
    camera.transform().setPosition({0, 6, -12});
    auto& pointer = object("Arrow");
    auto& shape = object("Shape", &pointer);
    shape.addComponent<ScreenFacingArrow>().viewer = camera.transform();
    pointer.transform().lookAt(Vec3{-10, 0, 0});  // to the camera's right
    start();
    frame();
    const Vec3 sight = glm::normalize(Vec3{0, 6, -12});
    EXPECT_NEAR(glm::dot(shape.transform().up(), sight), 1.0f, 1e-4f);
    EXPECT_GT(glm::dot(shape.transform().forward(), Vec3{-1, 0, 0}), 0.9f);

    // The checkpoint moves ahead and the camera swings round: the next frame follows both.
    pointer.transform().lookAt(Vec3{0, 0, 10});
    camera.transform().setPosition({12, 6, 0});
    frame();
    const Vec3 newSight = glm::normalize(Vec3{12, 6, 0});
    EXPECT_NEAR(glm::dot(shape.transform().up(), newSight), 1.0f, 1e-4f);
    EXPECT_GT(glm::dot(shape.transform().forward(), Vec3{0, 0, 1}), 0.9f);
}

TEST_F(ScreenFacingArrowTest, WithoutACameraItIsLeftAsItWas) {
    auto& camera = object("Camera");
    camera.transform().setPosition({0, 6, -12});
    auto& pointer = object("Arrow");
    auto& shape = object("Shape", &pointer);
    auto& unset = object("Unset", &pointer);
    unset.transform().setLocalEulerAngles({-35.0f, 0.0f, 0.0f});
    unset.addComponent<ScreenFacingArrow>();
    shape.addComponent<ScreenFacingArrow>().viewer = camera.transform();
    start();
    frame();
    engine.destroy(camera);
    frame();
    const platform::Quat shapeBefore = shape.transform().localRotation();
    pointer.transform().lookAt(Vec3{-10, 0, 0});
    frame();
    const auto same = [](const platform::Quat& a, const platform::Quat& b) {
        return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
    };
    // The camera gone: the shape is turned no more and only goes round with its parent.
    EXPECT_TRUE(same(shape.transform().localRotation(), shapeBefore));
    // Never given a camera: its own tilt stays under the parent.
    EXPECT_TRUE(same(unset.transform().localRotation(), platform::fromEuler(-35.0f, 0.0f, 0.0f)));
}

}  // namespace

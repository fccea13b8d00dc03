// The view's bounding planes: a point in view is inside all six, a point just
// past any one edge of the view, or before its near or beyond its far plane,
// is outside that plane by the distance it strayed.

#include "backend/sdl_gl/camera_math.h"

#include <gtest/gtest.h>

namespace {

using platform::Vec3;
using platform::sdl_gl::CameraMath;
using platform::sdl_gl::CameraView;

struct PlaneCase {
    const char* name;
    Vec3 point;
    int outsidePlane;  // -1: inside all six
    float distanceIn;  // signed distance from that plane
};

class FrustumPlanes : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(FrustumPlanes, TellEachPointHowFarInsideItLies) {
    const PlaneCase& c = GetParam();
    // An eye at the origin looking along +z with a 90 degree view on a square screen: its side planes
    // run at 45 degrees, so a point at depth d is inside while |x| and |y| stay under d.
    CameraView view;
    view.position = Vec3{0.0f};
    view.fieldOfView = 90.0f;
    view.nearClip = 1.0f;
    view.farClip = 100.0f;
    const auto planes = CameraMath::frustumPlanes(CameraMath::viewProjection(view, 1.0f));
    for (std::size_t i = 0; i < planes.size(); ++i) {
        const Vec3 n(planes[i]);
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f) << c.name << " plane " << i;
        const float in = glm::dot(n, c.point) + planes[i].w;
        if (static_cast<int>(i) == c.outsidePlane) {
            EXPECT_NEAR(in, c.distanceIn, 0.02f) << c.name << " plane " << i;
        } else {
            EXPECT_GT(in, 0.0f) << c.name << " plane " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Points, FrustumPlanes,
                         ::testing::Values(PlaneCase{"InTheMiddle", {0.0f, 0.0f, 50.0f}, -1, 0.0f},
                                           PlaneCase{"PastTheLeftEdge", {-11.0f, 0.0f, 10.0f}, 0, -0.7071f},
                                           PlaneCase{"PastTheRightEdge", {11.0f, 0.0f, 10.0f}, 1, -0.7071f},
                                           PlaneCase{"BelowTheView", {0.0f, -11.0f, 10.0f}, 2, -0.7071f},
                                           PlaneCase{"AboveTheView", {0.0f, 11.0f, 10.0f}, 3, -0.7071f},
                                           PlaneCase{"BeforeTheNearPlane", {0.0f, 0.0f, 0.5f}, 4, -0.5f},
                                           PlaneCase{"BeyondTheFarPlane", {0.0f, 0.0f, 102.0f}, 5, -2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

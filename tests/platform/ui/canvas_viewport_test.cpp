#include "platform/ui/canvas_viewport.h"

#include <gtest/gtest.h>

namespace {

using platform::CanvasViewport;
using platform::Vec2;

struct WindowCase {
    int width, height;
    float scale;
    Vec2 offset;
};

class UiCanvasViewportTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(UiCanvasViewportTest, CanvasFitsWholeAndCentred) {
    const WindowCase& c = GetParam();
    const CanvasViewport v(c.width, c.height);
    EXPECT_FLOAT_EQ(v.scale(), c.scale);
    EXPECT_FLOAT_EQ(v.offset().x, c.offset.x);
    EXPECT_FLOAT_EQ(v.offset().y, c.offset.y);
    // The canvas corners land on the window where the fit puts them, and map back.
    const Vec2 far = v.toWindow({1920, 1080});
    EXPECT_FLOAT_EQ(far.x, c.offset.x + 1920 * c.scale);
    EXPECT_FLOAT_EQ(far.y, c.offset.y + 1080 * c.scale);
    const Vec2 back = v.toCanvas(v.toWindow({960, 540}));
    EXPECT_NEAR(back.x, 960, 1e-3);
    EXPECT_NEAR(back.y, 540, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, UiCanvasViewportTest,
    ::testing::Values(WindowCase{1920, 1080, 1.0f, {0, 0}}, WindowCase{3840, 2160, 2.0f, {0, 0}},
                      WindowCase{1280, 720, 2.0f / 3.0f, {0, 0}},
                      WindowCase{1920, 1200, 1.0f, {0, 60}},   // taller: bars above and below
                      WindowCase{2560, 1080, 1.0f, {320, 0}},  // wider: bars at the sides
                      WindowCase{0, -5, 1.0f / 1920.0f, {0, 0.21875f}}));

TEST(UiCanvasViewport, BarsAreOutsideTheCanvas) {
    const CanvasViewport v(1920, 1200);
    EXPECT_FALSE(v.insideCanvas({960, 30}));
    EXPECT_TRUE(v.insideCanvas({960, 61}));
    EXPECT_FALSE(v.insideCanvas({960, 1170}));
    const Vec2 top = v.toCanvas({0, 60});
    EXPECT_FLOAT_EQ(top.y, 0.0f);
}

}  // namespace

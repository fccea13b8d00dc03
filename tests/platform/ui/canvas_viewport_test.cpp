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

struct AnchorCase {
    int width, height;
    platform::ScreenAnchor anchor;
    Vec2 shift;
};

class UiCanvasAnchorTest : public ::testing::TestWithParam<AnchorCase> {};

// A rectangle anchored to an edge moves across the bar on that side, as far as the bar is wide, so it lies
// as far from the window's edge as it does from the canvas's.
TEST_P(UiCanvasAnchorTest, AnAnchoredRectangleMovesAcrossItsBar) {
    const AnchorCase& c = GetParam();
    const CanvasViewport v(c.width, c.height);
    const Vec2 s = v.anchorShift(c.anchor);
    EXPECT_NEAR(s.x, c.shift.x, 1e-3);
    EXPECT_NEAR(s.y, c.shift.y, 1e-3);
}

using A = platform::ScreenAnchor;
INSTANTIATE_TEST_SUITE_P(
    Windows, UiCanvasAnchorTest,
    ::testing::Values(AnchorCase{2560, 1080, A::TopLeft, {-320, 0}},
                      AnchorCase{2560, 1080, A::TopRight, {320, 0}}, AnchorCase{2560, 1080, A::Top, {0, 0}},
                      AnchorCase{2560, 1080, A::BottomRight, {320, 0}},
                      AnchorCase{2560, 1080, A::Centre, {0, 0}},
                      AnchorCase{800, 600, A::TopLeft, {0, -180}},  // 4:3: bars above and below
                      AnchorCase{800, 600, A::Bottom, {0, 180}}, AnchorCase{800, 600, A::Left, {0, 0}},
                      AnchorCase{800, 600, A::BottomRight, {0, 180}},
                      AnchorCase{1920, 1080, A::TopRight, {0, 0}},
                      AnchorCase{1280, 720, A::BottomLeft, {0, 0}}));

TEST(UiCanvasViewport, TheWindowInCanvasPixelsTakesInTheBars) {
    EXPECT_EQ(CanvasViewport(2560, 1080).windowInCanvas(), (platform::Rect{-320, 0, 2560, 1080}));
    EXPECT_EQ(CanvasViewport(800, 600).windowInCanvas(), (platform::Rect{0, -180, 1920, 1440}));
    EXPECT_EQ(CanvasViewport(1280, 720).windowInCanvas(), (platform::Rect{0, 0, 1920, 1080}));
}

}  // namespace

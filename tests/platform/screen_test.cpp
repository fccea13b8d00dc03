// The screen: size in pixels, orientation and the sleep time-out the game asks for.

#include "platform/screen.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace {

using platform::Screen;
using platform::ScreenOrientation;

// Each side is raised to 1 on its own: 0x720 becomes 1x720, and -5x-5 becomes 1x1.
TEST(ScreenTest, SizeKeepsAtLeastOnePixelEachWay) {
    struct Case {
        int w, h, expectedW, expectedH;
    };
    const Case cases[] = {{1280, 720, 1280, 720}, {0, 720, 1, 720}, {-5, -5, 1, 1}, {1, 1, 1, 1}};
    for (const Case& c : cases) {
        Screen s;
        s.setSize(c.w, c.h);
        EXPECT_EQ(s.width(), c.expectedW) << c.w << "x" << c.h;
        EXPECT_EQ(s.height(), c.expectedH) << c.w << "x" << c.h;
    }
}

// Also fixes the defaults of a new engine: automatic rotation and the system's own sleep setting.
TEST(ScreenTest, OrientationAndSleepTimeoutAreWhatWasLastAskedFor) {
    platform::Engine engine;
    Screen& s = engine.screen();
    EXPECT_EQ(s.orientation(), ScreenOrientation::AutoRotation);
    EXPECT_EQ(s.sleepTimeout(), platform::sleep_timeout::kSystemSetting);
    s.setOrientation(ScreenOrientation::LandscapeLeft);
    s.setSleepTimeout(platform::sleep_timeout::kNeverSleep);
    // A frame must not reset what was asked for, so the values are read again after one step.
    engine.step(1.0 / 60.0);
    EXPECT_EQ(engine.screen().orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(engine.screen().sleepTimeout(), platform::sleep_timeout::kNeverSleep);
    // The size was not set in this test, so this checks that the default is usable, for instance
    // as a divisor.
    EXPECT_GT(s.width(), 0);
    EXPECT_GT(s.height(), 0);
}

}  // namespace

/*
 * Checks the frame-rate overlay by running frames of a fixed length and reading the single label
 * it draws in the interface pass. The overlay counts frames until enough game time has gone by,
 * shows the count divided by that time as a whole number, and starts again. The results therefore
 * depend on how many frames fit in a window and on the time scale. A last test resizes the screen
 * between frames and compares the label's rectangle and style.
 */
#include "game/diagnostics/fps_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui_system.h"
#include "game/state/game_constants.h"
#include "support/engine_fixture.h"

namespace {

using platform::Rect;

class FpsDisplayTest : public testing_support::EngineFixture {
protected:
    FpsDisplayTest() {
        tanker::GameConstants::resetToInitialValues();
        engine.setInterfacePass(true);
    }

    const std::vector<platform::GuiLabel>& labels() { return engine.service<platform::UiSystem>().labels(); }
    // The overlay's text this frame; empty when it drew nothing.
    std::string shown() { return labels().size() == 1 ? labels()[0].text : std::string(); }

    void addOverlay() { object("Overlay").addComponent<tanker::FpsDisplay>(); }
};

TEST_F(FpsDisplayTest, ReadingIsCutTowardsZero) {
    // 12 frames in 0.21 s of game time: 57.14 frames a second.
    runner.setFrameTime(0.21 / 12.0);
    addOverlay();
    start();
    // Eleven frames of 0.0175 s make 0.1925 s, which does not close the window; the twelfth brings
    // 0.21 s, which does.
    for (int i = 1; i <= 11; ++i) {
        frame();
        EXPECT_EQ(shown(), "FPS:0") << "frame " << i << ": the first window is still open";
    }
    frame();
    EXPECT_EQ(shown(), "FPS:57");
}

TEST_F(FpsDisplayTest, ReadingFreezesWhilePausedAndReadsTooHighOnceAfter) {
    // Frames of 1/16 s: a window closes every 4 frames, at 0.25 s, reading 16.
    runner.setFrameTime(0.0625);
    addOverlay();
    start();
    frames(4);
    ASSERT_EQ(shown(), "FPS:16");

    engine.time().setTimeScale(0.0f);
    for (int i = 0; i < 100; ++i) {
        frame();
        ASSERT_EQ(shown(), "FPS:16") << "paused frame " << i;
    }

    engine.time().setTimeScale(1.0f);
    // Three frames add 0.1875 s, still too little to close the window, so the reading from before
    // the pause stays.
    frames(3);
    EXPECT_EQ(shown(), "FPS:16");
    frame();
    // The 100 paused frames count, their time does not: 104 frames over 0.25 s.
    EXPECT_EQ(shown(), "FPS:416");
    frames(4);
    EXPECT_EQ(shown(), "FPS:16");
}

TEST_F(FpsDisplayTest, AnOverlayCreatedLateTakesItsFirstReadingAtOnce) {
    runner.setFrameTime(0.0625);
    start();
    runFor(30.0);
    addOverlay();
    // Its first window ran from game time 0: one frame over 30 s reads 0.
    frame();
    EXPECT_EQ(shown(), "FPS:0");
    frames(3);
    EXPECT_EQ(shown(), "FPS:0") << "the next window is still open";
    frame();
    EXPECT_EQ(shown(), "FPS:16");
}

TEST_F(FpsDisplayTest, DrawsABandOneTenthOfTheScreenHighAlongTheBottom) {
    struct Case {
        int width, height;
        Rect band;
    };
    // The height is cut to whole pixels and the top edge is what remains: 1081 gives 108 and 1081
    // - 108 = 973, while a height of 9 gives an empty band at 9.
    const Case cases[] = {
        {1920, 1080, {0, 972, 1920, 108}},
        {1920, 1081, {0, 973, 1920, 108}},
        {1280, 720, {0, 648, 1280, 72}},
        {800, 9, {0, 9, 800, 0}},
    };
    addOverlay();
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        engine.screen().setSize(c.width, c.height);
        frame();
        ASSERT_EQ(labels().size(), 1u);
        const platform::GuiLabel& label = labels()[0];
        EXPECT_EQ(label.rect, c.band);
        EXPECT_EQ(label.style.fontSize, static_cast<int>(c.band.height));
        EXPECT_EQ(label.style.colour, platform::colours::white);
        EXPECT_EQ(label.style.anchor, platform::TextAnchor::UpperLeft);
        EXPECT_EQ(label.text.rfind("FPS:", 0), 0u);
    }
}

}  // namespace

/*
 * Exercises the slider through pointer input and through its setters. Pointer calls on the UI
 * system only queue events, and the value and listeners follow when the next frame runs, whereas
 * setValue and setRange act at once. The listeners of the main fixture append to one shared list,
 * which lets a test check the order across different events. A second, parameterised fixture
 * covers clamping and rounding without listeners.
 */
#include "platform/ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/ui_test_scene.h"

namespace {

using platform::Slider;

// A slider from x 100 to 500 on the canvas, range 0..10, recording what it fires.
class SliderTest : public ui_testing::UiFixture {
protected:
    SliderTest() : layer(canvas("Canvas")), lift(slider("Lift", {100, 200, 400, 40}, layer)) {
        // The range is set before the listeners are attached, so nothing it changes can end up in
        // the recorded events.
        lift.setRange(0.0f, 10.0f);
        lift.onValueChanged.addListener([this](float v) { events.push_back("value " + std::to_string(v)); });
        lift.onPointerDown.addListener([this] { events.push_back("down"); });
        lift.onPointerUp.addListener([this] { events.push_back("up"); });
        start();
    }

    // Must stay declared before the slider: members are initialised in declaration order, and the
    // slider is created with this object as its parent.
    platform::GameObject& layer;
    Slider& lift;
    std::vector<std::string> events;
};

TEST_F(SliderTest, DragSetsTheValueThroughThePointerAndFiresInOrder) {
    // The drag is a queued press, move and release. Nothing has fired when it returns, and a
    // single frame then handles the whole gesture.
    ASSERT_TRUE(ui().dragSlider(lift, 7.5f));
    EXPECT_TRUE(events.empty());
    frame();
    EXPECT_FLOAT_EQ(lift.value(), 7.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "value 7.500000", "up"}));
}

TEST_F(SliderTest, DraggingAlongTheRectangleFollowsThePointerAndClampsAtTheEnds) {
    // x 200 is 100 into the 400 wide rectangle, so the value is 100 / 400 * 10 = 2.5.
    ui().pointerDown({200, 220});
    frame();
    EXPECT_FLOAT_EQ(lift.value(), 2.5f);
    ui().pointerMove({900, 220});  // far past the right end
    frame();
    EXPECT_FLOAT_EQ(lift.value(), 10.0f);
    // x 0 is left of the start at 100, which clamps to the minimum. y is outside the rectangle
    // too, yet the held slider still follows.
    ui().pointerMove({0, 0});  // dragged off the slider altogether
    frame();
    EXPECT_FLOAT_EQ(lift.value(), 0.0f);
    ui().pointerUp({0, 0});
    frame();
    EXPECT_EQ(events,
              (std::vector<std::string>{"down", "value 2.500000", "value 10.000000", "value 0.000000", "up"}))
        << "the slider that was pressed gets the release wherever it happens";
}

TEST_F(SliderTest, DragToTheFarEndGivesTheMaximum) {
    ASSERT_TRUE(ui().dragSlider(lift, 10.0f));
    frame();
    // Compared exactly, not within a tolerance: a drag to the end has to reach the maximum itself.
    EXPECT_EQ(lift.value(), 10.0f);
}

TEST_F(SliderTest, HeldSliderKeepsThePointerUntilReleased) {
    ASSERT_TRUE(ui().dragSlider(lift, 4.0f, /*release=*/false));
    frame();
    // Frames without new input must neither release the slider nor repeat its value event.
    frames(3);
    EXPECT_TRUE(ui().pointerHeld());
    EXPECT_TRUE(lift.pressed());
    EXPECT_EQ(events, (std::vector<std::string>{"down", "value 4.000000"}));
    // Releasing where the pointer already is keeps the value as it was, so "up" is the last event.
    ui().pointerUp(ui().pointerPosition());
    frame();
    EXPECT_FALSE(lift.pressed());
    EXPECT_EQ(events.back(), "up");
}

TEST_F(SliderTest, ReleaseListenerThatZeroesTheValueFiresValueChanged) {
    // Starts outside the range 0..10, so reading 0 later proves that the listener ran. The drag
    // alone would have left 6 here.
    float lastSeen = -1.0f;
    lift.onValueChanged.addListener([&](float v) { lastSeen = v; });
    lift.onPointerUp.addListener([&] { lift.setValue(0.0f); });
    ASSERT_TRUE(ui().dragSlider(lift, 6.0f));
    frame();
    EXPECT_EQ(lift.value(), 0.0f);
    EXPECT_EQ(lastSeen, 0.0f);
}

TEST_F(SliderTest, DragWorksAtTimeScaleZero) {
    engine.time().setTimeScale(0.0f);
    ASSERT_TRUE(ui().dragSlider(lift, 3.0f));
    frame();
    EXPECT_FLOAT_EQ(lift.value(), 3.0f);
}

TEST_F(SliderTest, NotInteractableSliderTakesNoDragButStillCovers) {
    lift.setInteractable(false);
    EXPECT_FALSE(ui().dragSlider(lift, 5.0f));
    // The same spot is also pressed with raw pointer calls, as dragSlider has already refused. The
    // press is taken by the slider but changes nothing.
    ui().pointerDown({300, 220});
    ui().pointerUp({300, 220});
    frame();
    EXPECT_EQ(lift.value(), 0.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ui().topmostAt({300, 220}), &lift.gameObject());
}

TEST_F(SliderTest, SettingTheSameValueOrWithoutNotifyFiresNothing) {
    lift.setValue(0.0f);
    // Stores 4 silently. The setValue(4) further down then finds no difference and stays silent as
    // well, while 5 fires at once without a frame.
    lift.setValueWithoutNotify(4.0f);
    EXPECT_EQ(lift.value(), 4.0f);
    lift.setValue(4.0f);
    EXPECT_TRUE(events.empty());
    lift.setValue(5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"value 5.000000"}));
}

TEST_F(SliderTest, ValueThatIsNotANumberIsRefused) {
    lift.setValue(3.0f);
    events.clear();
    // NaN compares false with every number, so ordinary clamping cannot be relied on to catch it.
    // The old value stays, no listener hears of it and one error is logged.
    lift.setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(lift.value(), 3.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(engine.log().errorCount(), 1u);
    // A range with an infinite end is refused as well, and the maximum of 10 stays.
    lift.setRange(0.0f, std::numeric_limits<float>::infinity());
    EXPECT_EQ(lift.maxValue(), 10.0f);
}

TEST_F(SliderTest, VerticalSliderGrowsUpwards) {
    lift.setDirection(platform::SliderDirection::BottomToTop);
    // Canvas y grows downwards, so the bottom edge 200 + 40 = 240 is the minimum. y 210 lies 30
    // above it: 30 / 40 * 10 = 7.5.
    EXPECT_FLOAT_EQ(lift.valueAt({300, 240}), 0.0f);
    EXPECT_FLOAT_EQ(lift.valueAt({300, 210}), 7.5f);
    ASSERT_TRUE(ui().dragSlider(lift, 10.0f));
    frame();
    EXPECT_EQ(lift.value(), 10.0f);
}

struct ClampCase {
    float min, max;
    bool whole;
    float input, expected;
};

class SliderClampTest : public ui_testing::UiFixture, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClampTest, ValueStaysInRange) {
    const ClampCase& c = GetParam();
    Slider& s = slider("Gauge", {0, 0, 100, 10}, canvas("Canvas"));
    // The range and the rounding are in place before the value arrives, so the input is judged by
    // both.
    s.setRange(c.min, c.max);
    s.setWholeNumbers(c.whole);
    s.setValue(c.input);
    EXPECT_FLOAT_EQ(s.value(), c.expected);
}

// With whole numbers on, 3.4 goes to 3 and 3.6 to 4, and in the range 0.5..2.5 the input 0.6 gives
// 1. A range given backwards as 10, 0 still turns 12 into 10. Negative infinity clamps to the
// minimum, unlike NaN, which is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderClampTest,
    ::testing::Values(ClampCase{0, 62, false, 70, 62}, ClampCase{0, 62, false, -5, 0},
                      ClampCase{0, 62, false, 31.5f, 31.5f}, ClampCase{0, 10, true, 3.4f, 3},
                      ClampCase{0, 10, true, 3.6f, 4}, ClampCase{0.5f, 2.5f, true, 2.4f, 2},
                      ClampCase{0.5f, 2.5f, true, 0.6f, 1}, ClampCase{10, 0, false, 12, 10},
                      ClampCase{-1, 1, false, -std::numeric_limits<float>::infinity(), -1}));

TEST_F(SliderTest, NarrowingTheRangeClampsTheValueAndTellsTheListeners) {
    lift.setValue(8.0f);
    events.clear();
    // 8 no longer fits under the new maximum of 5, so the value moves to 5 and the listeners hear
    // of it within this call.
    lift.setRange(0.0f, 5.0f);
    EXPECT_EQ(lift.value(), 5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"value 5.000000"}));
}

}  // namespace

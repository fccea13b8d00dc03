/*
 * Builds small screens of canvases, panels and buttons, sends them input, and checks which
 * listeners run and what is logged. Each test calls start() once its objects stand, queues clicks
 * or pointer events through ui(), and then runs frame(), where the queue is delivered. A click is
 * therefore judged twice: click() answers at once whether it would reach the button, and delivery
 * looks again at the screen as it is by then. A table of cases covers what can stop a click on the
 * way, and other tests cover listener order, faults, removal and scene changes.
 */
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/authoring_fault.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_test_scene.h"

namespace {

using platform::Button;
using platform::Rect;

// Adds nothing to the shared fixture; the name groups these tests and keeps them apart from the
// table-driven suite below.
class ButtonTest : public ui_testing::UiFixture {};

TEST_F(ButtonTest, ClickReachesListenersInTheOrderAddedAtTheNextInterfaceStep) {
    auto& layer = canvas("Canvas");
    Button& play = button("Play", {100, 100, 200, 80}, layer);
    start();
    std::vector<int> calls;
    // `i` is captured by value, so each listener keeps its own number. `calls` is captured by
    // reference and must outlive the frames that run the listeners.
    for (int i = 1; i <= 3; ++i) play.onClick.addListener([&calls, i] { calls.push_back(i); });

    ASSERT_TRUE(ui().click(play));
    EXPECT_TRUE(calls.empty()) << "a click waits for the frame's interface step";
    frame();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    // A second frame without new input shows that delivery emptied the queue.
    frame();
    EXPECT_EQ(calls.size(), 3u) << "one click, one delivery";
}

TEST_F(ButtonTest, ThrowingListenerLogsOneErrorAndTheNextListenerStillRuns) {
    auto& layer = canvas("Canvas");
    Button& play = button("Play", {100, 100, 200, 80}, layer);
    start();
    bool secondRan = false;
    // The fault must be caught around each listener separately; a single catch around the whole
    // list would skip the second one. The logged line is put together from the component, the
    // object's name, the event and the fault's text.
    play.onClick.addListener([] { throw platform::AuthoringFault("empty reference to Text"); });
    play.onClick.addListener([&] { secondRan = true; });

    ASSERT_TRUE(ui().click(play));
    frame();
    EXPECT_TRUE(secondRan);
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_TRUE(engine.log().contains("error: Button on 'Play' in onClick: empty reference to Text"));
}

TEST_F(ButtonTest, ClicksWorkAtTimeScaleZero) {
    auto& layer = canvas("Canvas");
    Button& resume = button("Resume", {0, 0, 100, 100}, layer);
    start();
    int clicks = 0;
    resume.onClick.addListener([&] { ++clicks; });
    engine.time().setTimeScale(0.0f);
    const double before = engine.time().time();

    ASSERT_TRUE(ui().click(resume));
    frame();
    EXPECT_EQ(clicks, 1);
    // Exact equality is right here: at scale 0 a frame adds nothing to the game's time, yet the
    // frame still delivers the click.
    EXPECT_EQ(engine.time().time(), before);
}

TEST_F(ButtonTest, ListenerOnAComponentThatIsGoneIsAnAuthoringFault) {
    // A component local to this test. Its type name appears in the expected error text, so
    // renaming it means changing that string as well.
    struct Counter : platform::Component {
        int hits = 0;
        void hit() { ++hits; }
    };
    auto& layer = canvas("Canvas");
    Button& b = button("B", {0, 0, 100, 100}, layer);
    auto& holder = object("Holder");
    Counter& counter = holder.addComponent<Counter>();
    start();
    // The listener is bound through a Ref and a member function, not a lambda holding `counter`.
    // That is what lets the call find the component gone and report it.
    b.onClick.addListener(platform::Ref<Counter>(counter), &Counter::hit);
    ASSERT_TRUE(ui().click(b));
    frame();
    EXPECT_EQ(counter.hits, 1);

    // From here on the test looks only at the log, because `counter` belonged to the destroyed
    // holder. The frame before the next click lets the destruction take effect first.
    engine.destroy(holder);
    frame();
    ASSERT_TRUE(ui().click(b));
    frame();
    // The count covers the whole test, so it also shows that the first click, with the component
    // still there, logged nothing.
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_TRUE(engine.log().contains("error: Button on 'B' in onClick: reference to a destroyed Counter"));
}

TEST_F(ButtonTest, RemovedListenerNoLongerRuns) {
    auto& layer = canvas("Canvas");
    Button& b = button("B", {0, 0, 100, 100}, layer);
    start();
    std::vector<std::string> calls;
    // addListener returns a handle that removes exactly this listener. Removing it a second time
    // returns false and leaves the other listener in place.
    const auto first = b.onClick.addListener([&] { calls.push_back("first"); });
    b.onClick.addListener([&] { calls.push_back("second"); });
    EXPECT_TRUE(b.onClick.removeListener(first));
    EXPECT_FALSE(b.onClick.removeListener(first));

    ASSERT_TRUE(ui().click(b));
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(ButtonTest, PressThenReleaseElsewhereIsNoClick) {
    auto& layer = canvas("Canvas");
    Button& a = button("A", {0, 0, 100, 100}, layer);
    Button& b = button("B", {200, 0, 100, 100}, layer);
    start();
    int clicksA = 0;
    int clicksB = 0;
    a.onClick.addListener([&] { ++clicksA; });
    b.onClick.addListener([&] { ++clicksB; });

    // The press is inside A, which spans x 0 to 100, and the release inside B, which spans 200 to
    // 300. The frame in between makes the pressed state visible before the pointer leaves.
    ui().pointerDown({50, 50});
    frame();
    EXPECT_TRUE(a.pressed());
    ui().pointerMove({250, 50});
    ui().pointerUp({250, 50});
    frame();
    EXPECT_FALSE(a.pressed());
    EXPECT_TRUE(b.hovered());
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 0) << "a release alone is no click";
}

TEST_F(ButtonTest, PointerOnAChildImageClicksTheButtonAbove) {
    auto& layer = canvas("Canvas");
    Button& b = button("Shop", {100, 100, 300, 100}, layer);
    // A child's rectangle is relative to its parent: the icon covers 110 to 160 on both axes, so
    // (120, 120) is on it. The label comes later and covers the whole button, but text does not
    // catch the pointer, so the icon is the topmost hit and the click goes up to the button.
    auto& icon = object("Icon", &b.gameObject());
    icon.addComponent<platform::ScreenRect>(Rect{10, 10, 50, 50});
    icon.addComponent<platform::Image>();
    auto& label = object("Label", &b.gameObject());
    label.addComponent<platform::ScreenRect>(Rect{0, 0, 300, 100});
    label.addComponent<platform::Text>("Shop");
    start();
    int clicks = 0;
    b.onClick.addListener([&] { ++clicks; });

    EXPECT_EQ(ui().topmostAt({120, 120}), &icon);
    ui().pointerDown({120, 120});
    ui().pointerUp({120, 120});
    frame();
    EXPECT_EQ(clicks, 1);
}

// Whether a click reaches the button "Target"; each case builds the screen around it.
class ButtonReachTest;
// The screen is built by a function rather than stored, because its objects need the running
// test's scene. `reaches` is the expected answer for the return value, the delivery and the log
// alike.
struct ReachCase {
    const char* name;
    std::function<Button&(ButtonReachTest&)> build;
    bool reaches;
};

// The case builders are lambdas outside the class, so the helpers they call are brought into its
// public part.
class ButtonReachTest : public ui_testing::UiFixture, public ::testing::WithParamInterface<ReachCase> {
public:
    using ui_testing::UiFixture::canvas;
    using ui_testing::UiFixture::object;
    using ui_testing::UiFixture::panel;
    // The object's name is also part of the log text the test looks for, so the two must change
    // together.
    Button& target(platform::GameObject& parent) { return button("Target", {100, 100, 200, 80}, parent); }
    // Covers the full 1920 by 1080 canvas, so it lies over or under the target wherever that is.
    // It carries an Image, which some cases switch off.
    platform::GameObject& fullPanel(const std::string& name, platform::GameObject& parent) {
        return panel(name, {0, 0, 1920, 1080}, parent);
    }
};

TEST_P(ButtonReachTest, ClickReachesTheButtonOnlyWhenNothingStopsIt) {
    Button& t = GetParam().build(*this);
    int clicks = 0;
    t.onClick.addListener([&] { ++clicks; });
    start();

    // The answer from click() must agree with what the frame then delivers. A blocked click leaves
    // a message in the log, but it does not count as an error.
    EXPECT_EQ(ui().click(t), GetParam().reaches);
    frame();
    EXPECT_EQ(clicks, GetParam().reaches ? 1 : 0);
    EXPECT_EQ(logMentions("click on 'Target' did not reach it"), !GetParam().reaches);
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

// The cases fall into three groups: what lies on top, covers that let the pointer through, and a
// target that is itself switched off. Within one canvas, objects made later lie on top, so the
// order of the calls in a builder matters.
const ReachCase kReachCases[] = {
    {"Plain", [](ButtonReachTest& f) -> Button& { return f.target(f.canvas("Main")); }, true},
    {"CoveredByLaterPanel",
     [](ButtonReachTest& f) -> Button& {
         auto& main = f.canvas("Main");
         Button& b = f.target(main);
         f.fullPanel("Dialog", main);
         return b;
     },
     false},
    {"PanelEarlierInSceneOrderIsUnderneath",
     [](ButtonReachTest& f) -> Button& {
         auto& main = f.canvas("Main");
         f.fullPanel("Backdrop", main);
         return f.target(main);
     },
     true},
    {"CoveredByHigherCanvasEarlierInScene",
     [](ButtonReachTest& f) -> Button& {
         // The higher canvas order wins over the order of creation: "Overlay" is made first but
         // has 5 against 0, so its panel lies on top.
         f.fullPanel("Fade", f.canvas("Overlay", 5));
         return f.target(f.canvas("Main", 0));
     },
     false},
    {"LowerCanvasLaterInSceneIsUnderneath",
     [](ButtonReachTest& f) -> Button& {
         Button& b = f.target(f.canvas("Main", 3));
         f.fullPanel("Wallpaper", f.canvas("Back", 1));
         return b;
     },
     true},
    {"ImageThatIsNoRaycastTarget",
     [](ButtonReachTest& f) -> Button& {
         auto& main = f.canvas("Main");
         Button& b = f.target(main);
         f.fullPanel("Tint", main).getComponent<platform::Image>()->raycastTarget = false;
         return b;
     },
     true},
    {"DisabledImage",
     [](ButtonReachTest& f) -> Button& {
         auto& main = f.canvas("Main");
         Button& b = f.target(main);
         f.fullPanel("Fade", main).getComponent<platform::Image>()->setEnabled(false);
         return b;
     },
     true},
    {"InactivePanel",
     [](ButtonReachTest& f) -> Button& {
         auto& main = f.canvas("Main");
         Button& b = f.target(main);
         f.fullPanel("Pause", main).setActive(false);
         return b;
     },
     true},
    {"TextOverTheButton",
     [](ButtonReachTest& f) -> Button& {
         auto& main = f.canvas("Main");
         Button& b = f.target(main);
         auto& caption = f.object("Caption", &main);
         caption.addComponent<platform::ScreenRect>(Rect{0, 0, 1920, 1080});
         caption.addComponent<platform::Text>("Level 1");
         return b;
     },
     true},
    {"ButtonInactive",
     [](ButtonReachTest& f) -> Button& {
         Button& b = f.target(f.canvas("Main"));
         b.gameObject().setActive(false);
         return b;
     },
     false},
    {"ParentInactive",
     [](ButtonReachTest& f) -> Button& {
         auto& main = f.canvas("Main");
         Button& b = f.target(main);
         main.setActive(false);
         return b;
     },
     false},
    {"ButtonDisabled",
     [](ButtonReachTest& f) -> Button& {
         Button& b = f.target(f.canvas("Main"));
         b.setEnabled(false);
         return b;
     },
     false},
    {"NotInteractable",
     [](ButtonReachTest& f) -> Button& {
         Button& b = f.target(f.canvas("Main"));
         b.setInteractable(false);
         return b;
     },
     false},
    {"CanvasDisabled",
     [](ButtonReachTest& f) -> Button& {
         auto& main = f.canvas("Main");
         Button& b = f.target(main);
         main.getComponent<platform::Canvas>()->setEnabled(false);
         return b;
     },
     false},
};

// Case names become part of the test names, so they must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonReachTest, ::testing::ValuesIn(kReachCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, QueuedInputDoesNotLandOnTheNextScene) {
    int clicksInNext = 0;
    engine.registerScene("Next", [&](platform::Scene& s) {
        auto& layer = s.createObject("Canvas");
        layer.addComponent<platform::Canvas>();
        layer.addComponent<platform::ScreenRect>(Rect{0, 0, 1920, 1080});
        auto& b = s.createObject("Same Place", &layer);
        // The same rectangle as the old button's, so the two scenes have a button at the same
        // place on the screen.
        b.addComponent<platform::ScreenRect>(Rect{100, 100, 200, 80});
        b.addComponent<platform::Button>().onClick.addListener([&] { ++clicksInNext; });
    });
    auto& layer = canvas("Canvas");
    Button& old = button("Old", {100, 100, 200, 80}, layer);
    start();
    ASSERT_TRUE(ui().click(old));
    // The load comes after the click is queued and before the frame that would deliver it, so the
    // queue has to be dropped with the old scene.
    engine.loadSceneNow("Next");
    frame();
    EXPECT_EQ(clicksInNext, 0);
}

TEST_F(ButtonTest, HandlerThatHidesItsPanelStopsTheSecondClickOfTheFrame) {
    auto& layer = canvas("Canvas");
    auto& dialog = panel("Dialog", {0, 0, 800, 600}, layer);
    Button& close = button("Close", {10, 10, 100, 50}, dialog);
    start();
    int clicks = 0;
    close.onClick.addListener([&] {
        ++clicks;
        dialog.setActive(false);
    });
    ASSERT_TRUE(ui().click(close));
    // Both clicks are accepted because the dialog is still showing when they are queued. The first
    // delivery hides it, and the second finds nothing to press, so the count stays at 1.
    ASSERT_TRUE(ui().click(close));
    frame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace

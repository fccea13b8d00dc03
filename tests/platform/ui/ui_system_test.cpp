/*
 * Checks which objects are drawn, in what order, and which one a pointer reaches, while screens
 * are hidden, reordered, moved, destroyed or shown in windows of another shape. Tests build a
 * screen with the fixture's helpers and call start before they expect a press to find anything.
 * Order, rectangles and reach are read directly and show a change without a frame. Clicks are
 * queued, and their listeners run in the following frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_test_scene.h"

namespace {

using platform::GameObject;
using platform::Rect;

class UiSystemTest : public ui_testing::UiFixture {
protected:
    // Names from back to front, so a whole screen can be compared with one list.
    std::vector<std::string> drawn() {
        std::vector<std::string> names;
        for (GameObject* o : ui().drawOrder()) names.push_back(o->name());
        return names;
    }
};

TEST_F(UiSystemTest, DrawOrderSortsLayersAndKeepsSceneOrderWithinOne) {
    auto& hud = canvas("Hud", 1);
    panel("Gauge", {0, 0, 10, 10}, hud);
    auto& fade = canvas("Fade", 9);
    panel("Black", {0, 0, 10, 10}, fade);
    // Shares sort order 1 with Hud, so scene order decides between them: Hud and its children come
    // first, then Menu. Fade was made earlier than Menu but has 9 and goes last.
    auto& menu = canvas("Menu", 1);
    auto& hidden = panel("Hidden", {0, 0, 10, 10}, menu);
    panel("Play", {0, 0, 10, 10}, menu);
    auto& off = canvas("Off", 0);
    panel("Gone", {0, 0, 10, 10}, off);
    // Hiding a child removes that child alone, while turning off the canvas component below
    // removes the canvas object and what hangs under it.
    hidden.setActive(false);
    off.getComponent<platform::Canvas>()->setEnabled(false);
    start();

    EXPECT_EQ(drawn(), (std::vector<std::string>{"Hud", "Gauge", "Menu", "Play", "Fade", "Black"}));
}

// The order is read from lists kept between frames: each change to the screens shows in the very next
// look, both in what is drawn and in what a pointer reaches first.
TEST_F(UiSystemTest, DrawAndClickOrderFollowEveryChangeToTheScreens) {
    auto& back = canvas("Back", 0);
    auto& a = panel("A", {0, 0, 10, 10}, back);
    auto& b = panel("B", {0, 0, 10, 10}, back);
    auto& front = canvas("Front", 2);
    auto& c = panel("C", {0, 0, 10, 10}, front);
    start();
    // Filled in by the step that creates D, because later steps need the object. Those steps
    // cannot run before it.
    GameObject* d = nullptr;

    // One change and the full result expected right after it. No frame runs in between unless the
    // change itself runs one.
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::vector<std::string> drawn;
        const char* top;  // what a press in the middle of them all reaches first
    };
    // The steps build on each other: each starts from the screens the one before left behind, so
    // inserting, removing or reordering one alters the expectations of those after it.
    const Step steps[] = {
        {"as built", [] {}, {"Back", "A", "B", "Front", "C"}, "C"},
        {"A hidden", [&] { a.setActive(false); }, {"Back", "B", "Front", "C"}, "C"},
        {"A shown again", [&] { a.setActive(true); }, {"Back", "A", "B", "Front", "C"}, "C"},
        {"A taken off its layer and hung back: the last child now",
         [&] {
             // Going through no parent at all makes A come back as the last child, so the order A,
             // B turns into B, A.
             a.transform().setParent(nullptr);
             a.transform().setParent(&back.transform());
         },
         {"Back", "B", "A", "Front", "C"},
         "C"},
        {"C moved onto the back layer",
         [&] { c.transform().setParent(&back.transform()); },
         {"Back", "B", "A", "C", "Front"},
         "C"},
        {"the front layer sent behind",
         [&] { front.getComponent<platform::Canvas>()->sortOrder = -1; },
         {"Front", "Back", "B", "A", "C"},
         "C"},
        {"C hidden", [&] { c.setActive(false); }, {"Front", "Back", "B", "A"}, "A"},
        {"D made on the front layer",
         [&] {
             // Front has sort order -1 by now, so D lands behind the back layer and a press still
             // reaches A.
             d = &panel("D", {0, 0, 10, 10}, front);
         },
         {"Front", "D", "Back", "B", "A"},
         "A"},
        {"the back layer turned off",
         [&] { back.getComponent<platform::Canvas>()->setEnabled(false); },
         {"Front", "D"},
         "D"},
        {"the back layer on, B's rectangle destroyed",
         [&] {
             back.getComponent<platform::Canvas>()->setEnabled(true);
             // Without its rectangle B drops out of the order at once, although the object itself
             // still exists and no frame has run.
             engine.destroy(*b.getComponent<platform::ScreenRect>());
         },
         {"Front", "D", "Back", "A"},
         "A"},
        {"A destroyed", [&] { engine.destroy(a); }, {"Front", "D", "Back"}, "D"},
        {"the frame's end clears the destroyed away", [&] { frame(); }, {"Front", "D", "Back"}, "D"},
        {"A second rectangle on D",
         [&] {
             // An object with two rectangles must still be listed once.
             d->addComponent<platform::ScreenRect>(Rect{0, 0, 10, 10});
         },
         {"Front", "D", "Back"},
         "D"},
        {"D moved to the kept objects",
         [&] {
             // D leaves its canvas and becomes a root object before it is kept. It is still
             // listed, now after both layers, and so takes the press.
             d->transform().setParent(nullptr);
             d->dontDestroyOnLoad();
         },
         {"Front", "Back", "D"},
         "D"},
    };
    for (const Step& step : steps) {
        step.apply();
        EXPECT_EQ(drawn(), step.drawn) << step.change;
        // The point lies inside all the 10 by 10 panels. The canvases have a rectangle but no
        // image and are passed over, which is why C is on top in one step although Front is drawn
        // after it.
        const GameObject* top = ui().topmostAt({5, 5});
        EXPECT_EQ(top ? top->name() : std::string("nothing"), step.top) << step.change;
    }
}

TEST_F(UiSystemTest, ScreenRectsAreLocalToTheirParentRectangles) {
    auto& layer = canvas("Canvas");
    auto& dialog = panel("Dialog", {400, 200, 800, 600}, layer);
    // The missing rectangle is skipped over, so the button below is offset from Dialog: 400 + 50 =
    // 450 and 200 + 500 = 700.
    auto& row = object("Row", &dialog);  // no rectangle of its own
    auto& ok = panel("Ok", {50, 500, 200, 60}, row);
    const Rect r = ok.getComponent<platform::ScreenRect>()->worldRect();
    EXPECT_EQ(r, (Rect{450, 700, 200, 60}));
    start();
    // One unit inside the left and top edges. The next probe, at 449, is one unit outside and
    // falls through to the dialog.
    EXPECT_EQ(ui().topmostAt({451, 701}), &ok);
    EXPECT_EQ(ui().topmostAt({449, 701}), &dialog);
    EXPECT_EQ(ui().topmostAt({650, 701}), &dialog) << "the right edge is outside";
}

// In a 21:9 window a pause button anchored top right sits in the bar beside the canvas, as far from the
// window's corner as it is from the canvas's; what is inside it moves along, and a press there finds it.
TEST_F(UiSystemTest, AnAnchoredRectangleKeepsToItsCornerOfTheWindow) {
    auto& layer = canvas("Hud");
    auto& pause = panel("Pause", {1760, 30, 130, 130}, layer);
    pause.requireComponent<platform::ScreenRect>().anchor = platform::ScreenAnchor::TopRight;
    auto& icon = panel("Icon", {10, 10, 40, 40}, pause);
    auto& time = panel("Time", {810, 20, 300, 90}, layer);
    time.requireComponent<platform::ScreenRect>().anchor = platform::ScreenAnchor::Top;
    start();
    // At this height the canvas is 1920 of 2560 wide, which leaves a bar of 320 on each side. The
    // pause button moves from 1760 to 2080, its icon follows to 2080 + 10 = 2090, and the top
    // anchor keeps x at 810.
    engine.screen().setSize(2560, 1080);
    EXPECT_EQ(pause.requireComponent<platform::ScreenRect>().worldRect(), (Rect{2080, 30, 130, 130}));
    EXPECT_EQ(icon.requireComponent<platform::ScreenRect>().worldRect(), (Rect{2090, 40, 40, 40}));
    EXPECT_EQ(time.requireComponent<platform::ScreenRect>().worldRect(), (Rect{810, 20, 300, 90}));
    EXPECT_EQ(ui().topmostAt({2200, 100}), &pause);
    EXPECT_EQ(ui().topmostAt({1800, 100}), nullptr) << "nothing is left where the canvas had it";
    // A 4:3 window needs 1440 canvas units of height for 1920 of width, so 360 are spare, 180
    // above and 180 below. The tops move up to 30 - 180 = -150 and 20 - 180 = -160.
    engine.screen().setSize(800, 600);
    EXPECT_EQ(pause.requireComponent<platform::ScreenRect>().worldRect(), (Rect{1760, -150, 130, 130}));
    EXPECT_EQ(time.requireComponent<platform::ScreenRect>().worldRect(), (Rect{810, -160, 300, 90}));
    // Back at the canvas's own shape the first position returns, so resizing must not alter the
    // stored rectangle.
    engine.screen().setSize(1920, 1080);
    EXPECT_EQ(pause.requireComponent<platform::ScreenRect>().worldRect(), (Rect{1760, 30, 130, 130}));
}

// A shade over the whole canvas dims the whole window: a press in the bar, on a button that keeps to the
// window's edge, goes to the shade and not to the button beneath it.
TEST_F(UiSystemTest, AShadeOverTheCanvasTakesThePressesInTheBarsToo) {
    auto& hud = canvas("Hud");
    auto& pause = button("Pause", {1760, 30, 130, 130}, hud);
    pause.gameObject().requireComponent<platform::ScreenRect>().anchor = platform::ScreenAnchor::TopRight;
    auto& menu = canvas("Menu", 1);
    // Matches the canvas exactly, and its world rectangle therefore widens to the window: 320 more
    // on each side gives x -320 and width 2560.
    auto& shade = panel("Shade", {0, 0, 1920, 1080}, menu);
    start();
    engine.screen().setSize(2560, 1080);
    EXPECT_EQ(shade.requireComponent<platform::ScreenRect>().worldRect(), (Rect{-320, 0, 2560, 1080}));
    EXPECT_EQ(ui().topmostAt({2200, 100}), &shade);
    EXPECT_FALSE(ui().canReach(pause));
    // Hiding the shade is enough to make the button reachable again, with no frame in between.
    shade.setActive(false);
    EXPECT_TRUE(ui().canReach(pause));
}

TEST_F(UiSystemTest, KeptObjectsTakeThePointerToo) {
    auto& layer = canvas("Music Panel", 2);
    auto& b = button("Mute", {0, 0, 100, 100}, layer);
    // The whole canvas is kept, button included, and the click below still has to find the button
    // and fire exactly once.
    layer.dontDestroyOnLoad();
    start();
    int clicks = 0;
    b.onClick.addListener([&] { ++clicks; });
    ASSERT_TRUE(ui().click(b));
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, ToggleFlipsOnClickAndTellsItsListeners) {
    auto& layer = canvas("Canvas");
    auto& o = object("Sound", &layer);
    // Built by hand without an image: a rectangle and the toggle are enough for the click to land.
    o.addComponent<platform::ScreenRect>(Rect{0, 0, 100, 100});
    auto& toggle = o.addComponent<platform::Toggle>();
    start();
    std::vector<bool> seen;
    toggle.onValueChanged.addListener([&](bool on) { seen.push_back(on); });
    ASSERT_TRUE(ui().click(toggle));
    frame();
    ASSERT_TRUE(ui().click(toggle));
    frame();
    // Changes the state silently, so the toggle ends up on while the list still holds just the two
    // clicks.
    toggle.setIsOnWithoutNotify(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(toggle.isOn());
}

TEST_F(UiSystemTest, RefusalSaysWhatCoversTheButton) {
    auto& layer = canvas("Canvas");
    auto& b = button("Restart", {0, 0, 100, 100}, layer);
    // Made after the button on the same canvas, so it is drawn later and lies on top of it.
    panel("Loading", {0, 0, 1920, 1080}, layer);
    start();
    EXPECT_FALSE(ui().click(b));
    EXPECT_TRUE(engine.log().contains("click on 'Restart' did not reach it: it is covered by 'Loading'"));
    // A refused click leaves no events queued, so no later frame can deliver it by surprise.
    EXPECT_EQ(ui().queuedEvents(), 0u);
}

TEST_F(UiSystemTest, ClickBeforeTheSceneStartsIsRefusedRatherThanLost) {
    auto& layer = canvas("Canvas");
    auto& b = button("Play", {0, 0, 100, 100}, layer);
    int clicks = 0;
    b.onClick.addListener([&] { ++clicks; });
    EXPECT_FALSE(ui().click(b));
    // Starting and running a frame must not bring the refused click back. The caller has to click
    // again, as done below.
    start();
    frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ui().click(b));
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, PointerInputThatIsNotFiniteIsDropped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad coordinate is enough. The three calls cover x alone, y alone and both, and none of
    // them reaches the queue.
    ui().pointerDown({nan, 10});
    ui().pointerMove({10, std::numeric_limits<float>::infinity()});
    ui().pointerUp({nan, nan});
    EXPECT_EQ(ui().queuedEvents(), 0u);
}

}  // namespace

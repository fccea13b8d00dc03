// The keyboard's focus: where the arrows and Tab take it, what Return and the
// back key press, that it never goes under a panel, that a layer on request
// leaves the arrows to the game until stepped into, sliders under the keys,
// and the keys the interface used staying away from the game.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_test_scene.h"

namespace {

using platform::Button;
using platform::Key;
using platform::Rect;
using platform::Selectable;

// The tests set key states on the engine's input, run a frame, and then ask two sides: the
// navigator for who has the focus, and the input for what the game still sees of the key.
class FocusTest : public ui_testing::UiFixture {
protected:
    // The interface model is there before the first frame, as in the game.
    FocusTest() { ui(); }

    platform::FocusNavigator& focus() { return ui().focus(); }
    // A key pressed and let go within one frame, as a quick tap is.
    void tap(Key k) {
        // The key is set before the frame, and the frame is what acts on it. Afterwards the input
        // can still be asked about that same frame, which is how tests learn whether the interface
        // took the key.
        engine.input().tapKey(k);
        frame();
    }
    std::string focusedName() {
        Selectable* s = focus().focused();
        // Having no focus is a normal state, so it gets a name of its own and comparisons fail
        // readably instead of following a null pointer.
        return s ? s->gameObject().name() : std::string("(none)");
    }
    // Counts the clicks of `b` in `clicks[name]`.
    Button& counted(const std::string& name, Rect rect, platform::GameObject& parent) {
        Button& b = button(name, rect, parent);
        // `name` is copied because the listener runs long after this call has returned. The
        // fixture itself holds the counts and is reached through `this`.
        b.onClick.addListener([this, name] { ++clicks[name]; });
        return b;
    }
    // Three by two buttons, 200 wide and 100 high, in a grid with gaps:
    //   A B C
    //   D E F
    void grid(platform::GameObject& layer) {
        const char* names[] = {"A", "B", "C", "D", "E", "F"};
        for (int i = 0; i < 6; ++i) {
            // The row comes from an integer division made before the cast; dividing as floats
            // would stagger the rows. For E, i = 4 gives column 1 and row 1, so its corner is
            // (400, 300) and its middle (500, 350).
            counted(names[i],
                    Rect{100.0f + 300.0f * static_cast<float>(i % 3),
                         100.0f + 200.0f * static_cast<float>(i / 3), 200.0f, 100.0f},
                    layer);
        }
    }
    // A name is entered at its first click, so an empty map means no click at all. Reading with
    // `clicks[name]` also adds an entry, so a test that checks for an empty map must do so before
    // reading this way.
    std::map<std::string, int> clicks;
};

TEST_F(FocusTest, ArrowsMoveToTheNearestElementThatWay) {
    grid(canvas("Menu"));
    start();
    frame();
    ASSERT_EQ(focusedName(), "A") << "the first in reading order has the focus";
    struct Step {
        Key key;
        const char* to;
    };
    // The repeated C and B show that an arrow with nothing further that way leaves the focus where
    // it is. Arrows do not wrap, while Tab does.
    const Step steps[] = {{Key::RightArrow, "B"}, {Key::RightArrow, "C"}, {Key::RightArrow, "C"},
                          {Key::DownArrow, "F"},  {Key::LeftArrow, "E"},  {Key::UpArrow, "B"},
                          {Key::UpArrow, "B"},    {Key::LeftArrow, "A"},  {Key::DownArrow, "D"}};
    for (const Step& s : steps) {
        tap(s.key);
        EXPECT_EQ(focusedName(), s.to);
    }
    EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
}

TEST_F(FocusTest, TabStepsThroughInReadingOrderAndShiftTabBack) {
    grid(canvas("Menu"));
    start();
    frame();
    std::vector<std::string> seen;
    // Seven steps over six buttons take the focus past the end: from A through F, back to A, and
    // on to B.
    for (int i = 0; i < 7; ++i) {
        tap(Key::Tab);
        seen.push_back(focusedName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "C", "D", "E", "F", "A", "B"}));
    // Shift is held with setKey, since a tap would let it go before Tab is pressed. The focus
    // stands on B here, so the first step back gives A.
    engine.input().setKey(Key::LeftShift, true);
    tap(Key::Tab);
    EXPECT_EQ(focusedName(), "A");
    tap(Key::Tab);
    EXPECT_EQ(focusedName(), "F") << "back from the first wraps to the last";
}

TEST_F(FocusTest, ReturnPressesTheFocusedButtonOnceAndFlipsAToggle) {
    auto& layer = canvas("Menu");
    counted("Play", Rect{100, 100, 300, 100}, layer);
    auto& t = object("Shadows", &layer);
    t.addComponent<platform::ScreenRect>(Rect{100, 300, 300, 100});
    auto& toggle = t.addComponent<platform::Toggle>();
    start();
    frame();
    tap(Key::Return);
    EXPECT_EQ(clicks["Play"], 1);
    EXPECT_FALSE(engine.input().getKeyDown(Key::Return)) << "the game does not see the Return it took";
    tap(Key::DownArrow);
    ASSERT_EQ(focusedName(), "Shadows");
    tap(Key::Return);
    EXPECT_TRUE(toggle.isOn());
    tap(Key::Return);
    EXPECT_FALSE(toggle.isOn());
    // Return acts on the focused element alone: flipping the toggle twice has not added to the
    // count for "Play".
    EXPECT_EQ(clicks["Play"], 1);
}

TEST_F(FocusTest, APanelKeepsTheFocusAndItsFirstChoice) {
    auto& menu = canvas("Menu");
    counted("Play", Rect{100, 100, 300, 100}, menu);
    // "Corner" lies clear of the dialog's box and only under its full-screen shade, so it would be
    // reachable if the box alone held the focus in.
    counted("Corner", Rect{1700, 950, 200, 100}, menu);
    auto& top = canvas("Dialogs", 5);
    auto& shade = panel("Shade", Rect{0, 0, 1920, 1080}, top);
    auto& box = panel("Box", Rect{560, 290, 800, 500}, shade);
    counted("Yes", Rect{40, 330, 340, 130}, box);
    // "Yes" comes first in reading order, so the focus can land on "No" only because of this flag.
    counted("No", Rect{420, 330, 340, 130}, box).focusFirst = true;
    shade.setActive(false);
    start();
    frame();
    EXPECT_EQ(focusedName(), "Play");
    shade.setActive(true);
    frame();
    EXPECT_EQ(focusedName(), "No") << "the panel's first choice has the focus as it comes up";
    std::vector<std::string> reached;
    for (Selectable* s : focus().targets()) reached.push_back(s->gameObject().name());
    EXPECT_EQ(reached, (std::vector<std::string>{"Yes", "No"})) << "nothing under the shade";
    // Down and right lead from "No" towards "Corner", and the Tabs would come to the menu's
    // buttons if they were still in the round.
    for (Key k : {Key::DownArrow, Key::RightArrow, Key::Tab, Key::Tab}) tap(k);
    EXPECT_NE(focusedName(), "Corner");
    EXPECT_NE(focusedName(), "Play");
    shade.setActive(false);
    frame();
    EXPECT_EQ(focusedName(), "Play") << "back on the menu once the panel has gone";
}

TEST_F(FocusTest, AnElementPartlyCoveredAtItsMiddleIsPassedOver) {
    auto& menu = canvas("Menu");
    counted("Hidden", Rect{100, 100, 300, 100}, menu);
    counted("Seen", Rect{100, 300, 300, 100}, menu);
    // The cover spans x 200 to 600 and y 0 to 250. The middle of "Hidden", (250, 150), is under it
    // although its left third still shows, while the middle of "Seen", (250, 350), is clear.
    panel("Cover", Rect{200, 0, 400, 250}, canvas("Over", 1));
    start();
    frame();
    EXPECT_EQ(focusedName(), "Seen");
    tap(Key::UpArrow);
    EXPECT_EQ(focusedName(), "Seen");
}

TEST_F(FocusTest, TheBackKeyPressesTheButtonThatAnswersItAndTheGameNeverSeesIt) {
    auto& menu = canvas("Menu");
    counted("Play", Rect{100, 100, 300, 100}, menu);
    counted("Back", Rect{100, 900, 300, 100}, menu).answersBackKey = true;
    start();
    frame();
    // The key is held over several frames instead of tapped, so that the press, the hold and the
    // release can each be checked. If one of them got through, the game would see half a key
    // press.
    engine.input().setKey(Key::Escape, true);
    frame();
    EXPECT_EQ(clicks["Back"], 1);
    EXPECT_FALSE(engine.input().getKeyDown(Key::Escape));
    frame();
    EXPECT_FALSE(engine.input().getKey(Key::Escape)) << "held, and still the interface's";
    engine.input().setKey(Key::Escape, false);
    frame();
    EXPECT_FALSE(engine.input().getKeyUp(Key::Escape)) << "its release is the interface's too";
    EXPECT_EQ(focusedName(), "Play") << "the back key does not move the focus";
    EXPECT_EQ(clicks["Play"], 0);
}

TEST_F(FocusTest, WithoutABackButtonTheBackKeyIsTheGames) {
    counted("Play", Rect{100, 100, 300, 100}, canvas("Menu"));
    start();
    frame();
    engine.input().tapKey(Key::Escape);
    frame();
    EXPECT_TRUE(engine.input().getKeyDown(Key::Escape));
    // A tap goes down and up within one frame, so both are seen in the same frame when nothing in
    // the interface takes the key.
    EXPECT_TRUE(engine.input().getKeyUp(Key::Escape));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusTest, ALayerOnRequestLeavesTheArrowsToTheGameUntilSteppedInto) {
    auto& hud = canvas("Hud");
    // The layer's elements can take the focus, but none does by itself, so the arrows pass through
    // to the game until Tab steps in.
    hud.getComponent<platform::Canvas>()->focus = platform::Canvas::Focus::OnRequest;
    counted("Pause", Rect{1760, 30, 130, 130}, hud);
    counted("Reset", Rect{1760, 180, 130, 130}, hud);
    start();
    frame();
    EXPECT_EQ(focus().focused(), nullptr);
    EXPECT_FALSE(focus().holdsArrowKeys());
    engine.input().tapKey(Key::LeftArrow);
    frame();
    EXPECT_TRUE(engine.input().getKeyDown(Key::LeftArrow)) << "the arrows steer";

    tap(Key::Tab);
    EXPECT_EQ(focusedName(), "Pause");
    EXPECT_TRUE(focus().holdsArrowKeys());
    engine.input().tapKey(Key::DownArrow);
    frame();
    EXPECT_FALSE(engine.input().getKeyDown(Key::DownArrow)) << "stepped in, the arrows move the focus";
    EXPECT_EQ(focusedName(), "Reset");
    tap(Key::Return);
    EXPECT_EQ(clicks["Reset"], 1);

    // Two taps of the same key have different effects: the first is used up in giving back the
    // focus, and only with no focus held does the second reach the game.
    engine.input().tapKey(Key::Escape);
    frame();
    EXPECT_FALSE(engine.input().getKeyDown(Key::Escape)) << "the back key steps out first";
    EXPECT_EQ(focus().focused(), nullptr);
    engine.input().tapKey(Key::Escape);
    frame();
    EXPECT_TRUE(engine.input().getKeyDown(Key::Escape)) << "then it is the game's again";
}

TEST_F(FocusTest, ArrowsAlongAFocusedSliderMoveItByItsStep) {
    auto& menu = canvas("Menu");
    platform::Slider& volume = slider("Volume", Rect{100, 100, 600, 60}, menu);
    volume.setValue(0.5f);
    counted("Close", Rect{100, 300, 300, 100}, menu);
    start();
    frame();
    ASSERT_EQ(focusedName(), "Volume");
    // One tap moves the value by 0.1: 0.5 goes to 0.6, and two taps back give 0.4. The slider lies
    // flat, so left and right run along it, and down is free to move the focus.
    tap(Key::RightArrow);
    EXPECT_NEAR(volume.value(), 0.6f, 1e-5f);
    tap(Key::LeftArrow);
    tap(Key::LeftArrow);
    EXPECT_NEAR(volume.value(), 0.4f, 1e-5f);
    tap(Key::DownArrow);
    EXPECT_EQ(focusedName(), "Close") << "across the slider the arrows move the focus";
    EXPECT_NEAR(volume.value(), 0.4f, 1e-5f);
}

TEST_F(FocusTest, AHoldToMoveSliderIsHeldAtItsEndWhileTheKeyIsDown) {
    auto& menu = canvas("Menu");
    platform::Slider& fork = slider("Fork", Rect{100, 100, 60, 400}, menu);
    fork.setRange(-2.0f, 2.0f);
    // Sets the middle of the range -2 to 2 without telling listeners, so the test starts from a
    // known value between the two ends.
    fork.setValueWithoutNotify(0.0f);
    fork.setDirection(platform::SliderDirection::TopToBottom);
    fork.heldByKeys = true;
    std::vector<std::string> events;
    fork.onPointerDown.addListener([&] { events.push_back("down"); });
    fork.onPointerUp.addListener([&] {
        events.push_back("up");
        // The return to 0 is this listener's doing; the slider itself only reports that it was let
        // go. Without this line the value would have no reason shown here to go back.
        fork.setValue(0.0f);
    });
    start();
    frame();
    ASSERT_EQ(focusedName(), "Fork");
    engine.input().setKey(Key::DownArrow, true);
    // Held for three frames, the key sends the value to the end of the range, not one step per
    // frame, and counts as a single press, hence just one "down".
    frames(3);
    EXPECT_FLOAT_EQ(fork.value(), 2.0f) << "down the screen is where this slider grows";
    EXPECT_EQ(events, (std::vector<std::string>{"down"}));
    engine.input().setKey(Key::DownArrow, false);
    frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
    EXPECT_FLOAT_EQ(fork.value(), 0.0f);
    // The other arrow goes to the opposite end, -2, because the slider grows from top to bottom.
    engine.input().setKey(Key::UpArrow, true);
    frames(2);
    EXPECT_FLOAT_EQ(fork.value(), -2.0f);
    engine.input().setKey(Key::UpArrow, false);
    frames(2);
    EXPECT_FLOAT_EQ(fork.value(), 0.0f);
}

TEST_F(FocusTest, ThePointerHidesTheRingAndTheNextArrowOnlyShowsIt) {
    auto& menu = canvas("Menu");
    grid(menu);
    start();
    frame();
    // shownFocus() is about the visible ring and focused() about which element has the focus. The
    // two part ways below: after the pointer's press E has the focus but shows no ring.
    EXPECT_NE(focus().shownFocus(), nullptr) << "a ring from the start";
    ui().pointerDown({500, 350});  // on E
    ui().pointerUp({500, 350});
    frame();
    EXPECT_EQ(clicks["E"], 1);
    EXPECT_EQ(focus().shownFocus(), nullptr);
    EXPECT_EQ(focusedName(), "E") << "the focus follows the pointer's press";
    tap(Key::RightArrow);
    EXPECT_EQ(focusedName(), "E") << "the first arrow shows where the focus is";
    ASSERT_NE(focus().shownFocus(), nullptr);
    // With the ring visible again, this second press of the same arrow moves the focus from E to
    // F.
    tap(Key::RightArrow);
    EXPECT_EQ(focusedName(), "F");
    tap(Key::Return);
    EXPECT_EQ(clicks["F"], 1);
    EXPECT_NE(focus().shownFocus(), nullptr) << "a press by key keeps the ring";
}

// P pausing a level is the game's own key, sent on as a click: the panel it opens must show its
// ring at once, as a click by the pointer would not.
TEST_F(FocusTest, AClickSentForAKeyKeepsTheRingWhereAPointersClickHidesIt) {
    auto& menu = canvas("Menu");
    grid(menu);
    start();
    frame();
    Button& e = *engine.findByName("E")->getComponent<Button>();
    // The ring is showing from the start, so this checks that a click sent for a key leaves it
    // alone. The plain click on the same button afterwards hides it, which shows that the way the
    // click was sent makes the difference.
    ASSERT_TRUE(ui().clickForKey(e));
    frame();
    EXPECT_EQ(clicks["E"], 1);
    EXPECT_NE(focus().shownFocus(), nullptr);
    ASSERT_TRUE(ui().click(e));
    frame();
    EXPECT_EQ(clicks["E"], 2);
    EXPECT_EQ(focus().shownFocus(), nullptr);
}

TEST_F(FocusTest, ASceneLoadStartsTheFocusAfresh) {
    engine.registerScene("Next", [](platform::Scene& s) {
        auto& layer = s.createObject("Layer");
        layer.addComponent<platform::Canvas>();
        layer.addComponent<platform::ScreenRect>(Rect{0, 0, 1920, 1080});
        auto& o = s.createObject("Only", &layer);
        o.addComponent<platform::ScreenRect>(Rect{100, 100, 200, 100});
        o.addComponent<platform::Image>();
        o.addComponent<Button>();
    });
    grid(canvas("Menu"));
    start();
    frame();
    // Moves the focus off the first element before the load, so there is a changed state that must
    // not carry over.
    tap(Key::RightArrow);
    ASSERT_EQ(focusedName(), "B");
    // The old scene's B is gone after the load, so the focus must be chosen again from the new
    // scene. Two frames run before it is read, leaving time for both the load and the new choice.
    engine.loadScene("Next");
    frame();
    frame();
    EXPECT_EQ(focusedName(), "Only");
}

}  // namespace

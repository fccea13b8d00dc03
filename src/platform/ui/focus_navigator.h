#pragma once
// The keyboard's (and a game pad's) way round the interface: one element has
// the focus, drawn with a ring; the arrow keys move it to the nearest element
// that way, Tab and Shift+Tab step through the elements in reading order,
// Return presses the focused button or flips the focused toggle, the arrows
// along a slider move it, and the back key presses the button that answers it.
//
// The focus only goes where a pointer could press: elements that are active,
// interactable and not covered at their centre, so a panel that covers the
// screen beneath it keeps the focus to itself. Layers whose canvas asks for
// focus on request (a driving screen) are left alone until Tab steps into
// them; the back key steps out again. Keys the navigator used are claimed in
// the engine's input, so the game does not act on them as well.
//
// The ring hides while the pointer is in use and comes back with the next
// arrow or Tab (which then only shows where the focus is).

#include <vector>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ui/rect.h"

namespace platform {

class Selectable;
class Slider;
class UiSystem;

class FocusNavigator {
public:
    explicit FocusNavigator(UiSystem& ui) : ui_(ui) {}

    // One interface step: reads the navigation keys of this frame and acts on them.
    void update(Input& input);
    // A pointer pressed `pressed` (nullptr: nothing): the focus follows it and the ring hides.
    void pointerUsed(Selectable* pressed);
    // A new scene: nothing of the old one keeps the focus.
    void reset();

    // The element the keys work on now; nullptr when there is none (a driving screen not stepped into).
    Selectable* focused();
    // The focused element, when its ring is to be drawn.
    Selectable* shownFocus();
    // The arrow keys belong to the interface now: a menu or panel is up, or the player stepped into a
    // driving screen's controls.
    bool holdsArrowKeys();
    // Elements the focus can go to now, in reading order (top to bottom, then left to right).
    std::vector<Selectable*> targets();

private:
    enum class Layer { Always, OnRequest };
    struct Target {
        Selectable* element;
        Rect rect;
        Layer layer;
    };

    std::vector<Target> reachable();
    // The targets the keys work among (menus first; a driving screen only once stepped into).
    std::vector<Target> active();
    Selectable* settle(const std::vector<Target>& among);
    void move(const std::vector<Target>& among, Vec2 direction);
    void step(const std::vector<Target>& among, int by);
    bool slide(Slider& slider, Key key);
    void letGoOfSlider();

    UiSystem& ui_;
    Ref<Selectable> focused_;
    bool ringShown_ = true;
    bool steppedIn_ = false;
    // A hold-to-move slider pressed by a key, and the key.
    Ref<Slider> held_;
    Key heldKey_ = Key::Escape;
    Vec2 heldPoint_{0.0f};
};

}  // namespace platform

#pragma once
// The interface model: takes pointer input in canvas pixels, finds what it
// reaches and delivers presses, drags, releases and clicks; keeps the
// immediate-mode labels of the frame. One per engine: engine.service<UiSystem>().
//
// Pointer input is queued and delivered in the interface step of the next
// frame (before the per-frame hooks). That step runs every frame whatever the
// time scale: the interface runs on real time.
//
// What the pointer reaches: among the screen objects (objects with a
// ScreenRect that are active, under an enabled Canvas or under none), those
// that take the pointer are the ones with an enabled Image or Text that is a
// raycast target, or an enabled Selectable. The topmost one under the pointer
// wins: a higher Canvas sortOrder is on top, and within one order a later
// object in scene order is on top. The press goes to the first enabled
// Selectable on that object or above it, if it accepts the pointer; anything
// else on top (a panel's image) swallows it.
//
// The keyboard's focus (focus()) works in the same step, before the pointer
// events are delivered: what it presses is delivered in that same step.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine_module.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/gui_label.h"

namespace platform {

class Engine;
class GameObject;
class Selectable;
class Slider;

class UiSystem : public EngineModule {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Pointer input in canvas pixels (the backend maps window pixels with CanvasViewport).
    void pointerDown(Vec2 point);
    void pointerMove(Vec2 point);
    void pointerUp(Vec2 point);

    // Clicks an element the way a pointer would: a press and a release at the centre of its
    // rectangle, delivered in the next frame's interface step. Refused, with a log line and false,
    // when the element is inactive, not interactable or covered by something else there.
    bool click(Selectable& target);
    // The same click sent for a key the game reads itself (P pausing the level): the pointer was not
    // used, so the focus ring stays as the keys left it.
    bool clickForKey(Selectable& target);
    // A click on `target` would reach it now (the test click() makes, without its log line).
    bool canReach(Selectable& target);
    // Presses the slider where it gives `value` (so the value is set through the pointer path) and,
    // with `release`, lets go there; without it the pointer stays held until pointerUp.
    bool dragSlider(Slider& slider, float value, bool release = true);

    // The topmost screen object at a canvas point that takes the pointer; nullptr over nothing.
    GameObject* topmostAt(Vec2 point);
    // An active screen object with an enabled Image or Text that is a raycast target, or with an
    // enabled Selectable: what a pointer stops at.
    static bool takesPointer(const GameObject& object);
    // The element a press at this point would reach; nullptr when none would.
    Selectable* selectableAt(Vec2 point);
    // Every visible screen object, bottom first: the order to draw them in.
    std::vector<GameObject*> drawOrder();

    FocusNavigator& focus() { return focus_; }

    Vec2 pointerPosition() const { return position_; }
    bool pointerHeld() const { return held_; }
    std::size_t queuedEvents() const { return queue_.size(); }

    // Immediate-mode labels of the current frame (cleared at each frame's interface step).
    void addLabel(GuiLabel label) { labels_.push_back(std::move(label)); }
    const std::vector<GuiLabel>& labels() const { return labels_; }

    void beforeUpdate() override;
    void sceneLoaded() override;

private:
    enum class EventKind { Down, Move, Up };
    struct Event {
        EventKind kind;
        Vec2 point;
        // Sent for the keyboard's focus (a press of Return): the pointer itself was not used.
        bool byKeys = false;
    };
    friend class FocusNavigator;

    void deliver(const Event& e);
    void press(Vec2 point, bool byKeys);
    void release(Vec2 point);
    void hover(Selectable* s);
    // Why a click on `target` at `point` would not reach it; empty when it would.
    std::string refusal(Selectable& target, Vec2 point);

    Engine& engine_;
    std::vector<Event> queue_;
    Ref<Selectable> pressed_;
    Ref<Selectable> hovered_;
    Vec2 position_{0.0f};
    bool held_ = false;
    std::vector<GuiLabel> labels_;
    // Set while the focus navigator sends its presses.
    bool keysSpeaking_ = false;
    FocusNavigator focus_{*this};
};

}  // namespace platform

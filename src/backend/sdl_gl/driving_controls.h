#pragma once
// The on-screen driving controls of the three mobile input modes, laid out on
// the 1920 x 1080 canvas: touch buttons (left, right, brake, gas), a steering
// wheel turned by dragging round its centre (with brake and gas), or tilt
// (brake and gas; steering comes from the device). Several pointers can hold
// controls at once (a thumb on the wheel, another on gas). The steering keeps
// to the window's bottom-left corner and the pedals to its bottom-right, in a
// window of any shape.

#include <imgui.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/ui/canvas_viewport.h"
#include "platform/ui/rect.h"
#include "platform/vehicle/mobile_input_mode.h"

namespace platform::sdl_gl {

class DrivingControls {
public:
    enum class Control { None, Left, Right, Brake, Gas, Wheel };

    struct Output {
        // Set while a pointer steers (buttons or wheel); empty leaves steering to other inputs.
        std::optional<float> steer;
        // The steer is the left or right button: on or off, not a turn of the wheel.
        bool steerIsOnOff = false;
        bool gas = false;
        bool brake = false;
    };

    // Wheel turn, in degrees either way, that gives full lock.
    static constexpr float kWheelLock = 120.0f;

    void setMode(MobileInputMode mode);
    MobileInputMode mode() const { return mode_; }
    // Hidden controls take no pointer and let go of what they held.
    void setVisible(bool on);
    bool visible() const { return visible_; }
    // The window the controls are laid out for, in points.
    void setWindowSize(int width, int height);

    // The control at a canvas point, for the current mode.
    Control controlAt(Vec2 canvasPoint) const;
    // True when the press landed on a control (which then belongs to this pointer until it lifts).
    bool pointerDown(std::int64_t pointer, Vec2 canvasPoint);
    void pointerMove(std::int64_t pointer, Vec2 canvasPoint);
    void pointerUp(std::int64_t pointer);
    bool holds(std::int64_t pointer) const { return held_.count(pointer) != 0; }

    Output output() const;
    // The squares round the controls the current mode shows, on the canvas (none while hidden).
    std::vector<Rect> shownAreas() const;
    // The wheel's turn in degrees, positive to the right.
    float wheelAngle() const { return wheelAngle_; }

    void draw(ImDrawList& list, const CanvasViewport& view) const;

private:
    struct Hold {
        Control control = Control::None;
        // Wheel: the pointer's angle round the centre at the press, and the wheel's turn then.
        float startAngle = 0.0f;
        float startTurn = 0.0f;
    };
    struct Circle {
        Vec2 centre;
        float radius;
    };
    Circle circleOf(Control c) const;
    bool isHeld(Control c) const;
    static float angleAround(Vec2 centre, Vec2 point);

    CanvasViewport view_{static_cast<int>(Canvas::kReferenceWidth),
                         static_cast<int>(Canvas::kReferenceHeight)};
    MobileInputMode mode_ = MobileInputMode::TouchButtons;
    bool visible_ = false;
    std::map<std::int64_t, Hold> held_;
    float wheelAngle_ = 0.0f;
};

}  // namespace platform::sdl_gl

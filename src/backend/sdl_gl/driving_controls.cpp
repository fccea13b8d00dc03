/*
 * Turns pointer presses on the canvas into gas, brake and steering, and draws the controls. A
 * press is matched by controlAt against the circles of circleOf, and held_ then records which
 * control that pointer has; moves and lifts of pointers without an entry are ignored. output and
 * draw look only at held_ and wheelAngle_, not at where the pointers are. The circles shift with
 * the corners of view_, so a new window size has to be set before presses are matched against it.
 */
#include "backend/sdl_gl/driving_controls.h"

#include <algorithm>
#include <cmath>

#include "backend/sdl_gl/imgui_colour.h"
#include "backend/sdl_gl/sprite_painter.h"

namespace platform::sdl_gl {

namespace {

constexpr float kRadToDeg = 57.2957795f;

}  // namespace

void DrivingControls::setMode(MobileInputMode mode) {
    // Setting the same mode again must not reach the clear below, or a caller repeating it would
    // pull the controls from under the thumbs.
    if (mode == mode_) return;
    mode_ = mode;
    // A held control may have no circle in the new mode, so all holds end here and each pointer
    // has to press again.
    held_.clear();
    wheelAngle_ = 0.0f;
}

void DrivingControls::setVisible(bool on) {
    visible_ = on;
    if (!on) {
        held_.clear();
        wheelAngle_ = 0.0f;
    }
}

void DrivingControls::setWindowSize(int width, int height) {
    view_ = CanvasViewport(width, height);
}

DrivingControls::Circle DrivingControls::circleOf(Control c) const {
    // Under the thumbs: steering in the bottom-left corner, the pedals in the bottom-right one.
    const Vec2 left = view_.anchorShift(ScreenAnchor::BottomLeft);
    const Vec2 right = view_.anchorShift(ScreenAnchor::BottomRight);
    // A radius of 0 marks a control the current mode does not show; shownAreas, controlAt and draw
    // all skip it.
    switch (c) {
        case Control::Left:
            return mode_ == MobileInputMode::TouchButtons ? Circle{Vec2{170.0f, 900.0f} + left, 115.0f}
                                                          : Circle{{0, 0}, 0};
        case Control::Right:
            return mode_ == MobileInputMode::TouchButtons ? Circle{Vec2{430.0f, 900.0f} + left, 115.0f}
                                                          : Circle{{0, 0}, 0};
        case Control::Wheel:
            return mode_ == MobileInputMode::SteeringWheel ? Circle{Vec2{290.0f, 800.0f} + left, 220.0f}
                                                           : Circle{{0, 0}, 0};
        case Control::Brake:
            return {Vec2{1490.0f, 920.0f} + right, 100.0f};
        case Control::Gas:
            return {Vec2{1760.0f, 860.0f} + right, 125.0f};
        case Control::None:
            break;
    }
    return {{0.0f, 0.0f}, 0.0f};
}

std::vector<Rect> DrivingControls::shownAreas() const {
    std::vector<Rect> out;
    if (!visible_) return out;
    for (Control c : {Control::Left, Control::Right, Control::Wheel, Control::Brake, Control::Gas}) {
        const Circle k = circleOf(c);
        if (k.radius > 0.0f)
            out.push_back({k.centre.x - k.radius, k.centre.y - k.radius, 2.0f * k.radius, 2.0f * k.radius});
    }
    return out;
}

DrivingControls::Control DrivingControls::controlAt(Vec2 p) const {
    if (!visible_) return Control::None;
    // The first hit wins, so if circles ever overlap a pedal is taken before the steering.
    for (Control c : {Control::Gas, Control::Brake, Control::Left, Control::Right, Control::Wheel}) {
        const Circle k = circleOf(c);
        if (k.radius > 0.0f && glm::length(p - k.centre) <= k.radius) return c;
    }
    return Control::None;
}

float DrivingControls::angleAround(Vec2 centre, Vec2 point) {
    // Canvas y runs down, so this grows clockwise on screen: turning right.
    return std::atan2(point.y - centre.y, point.x - centre.x) * kRadToDeg;
}

bool DrivingControls::pointerDown(std::int64_t pointer, Vec2 p) {
    const Control c = controlAt(p);
    if (c == Control::None) return false;
    Hold h;
    h.control = c;
    if (c == Control::Wheel) {
        // The angle of the press is kept with the turn at that time, so the wheel moves by how far
        // the pointer goes round and does not jump to it.
        h.startAngle = angleAround(circleOf(Control::Wheel).centre, p);
        h.startTurn = wheelAngle_;
    }
    held_[pointer] = h;
    return true;
}

void DrivingControls::pointerMove(std::int64_t pointer, Vec2 p) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    Hold& h = it->second;
    if (h.control == Control::Wheel) {
        const Circle k = circleOf(Control::Wheel);
        // Near the hub the angle jumps about; hold the wheel still there.
        if (glm::length(p - k.centre) < k.radius * 0.15f) return;
        // atan2 jumps from 180 to -180 at the left of the hub. A drag from 170 to -170 gives -340
        // here, and the loops bring it back to 20, a small turn to the right.
        float delta = angleAround(k.centre, p) - h.startAngle;
        while (delta > 180.0f) delta -= 360.0f;
        while (delta < -180.0f) delta += 360.0f;
        if (std::isfinite(delta)) wheelAngle_ = std::clamp(h.startTurn + delta, -kWheelLock, kWheelLock);
        // A turn past half a circle carries on from where the pointer is now.
        h.startAngle = angleAround(k.centre, p);
        // The clamped turn is stored, so dragging past the lock leaves no slack: at 110 a move of
        // 30 stops at 120, and 10 back gives 110 at once.
        h.startTurn = wheelAngle_;
        return;
    }
    // Sliding off a button lets it go; sliding onto the other steering button takes that.
    const Control now = controlAt(p);
    // A slide that lands straight on another pedal or on the wheel matches none of these, and the
    // pointer keeps the control it had.
    if (now != h.control && (now == Control::Left || now == Control::Right || now == Control::None)) {
        if (now == Control::None) {
            // The pointer is forgotten from here on, so sliding back onto a button does nothing
            // until it presses again. The erase also ends h and it.
            held_.erase(it);
        } else {
            h.control = now;
        }
    }
}

void DrivingControls::pointerUp(std::int64_t pointer) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    // Read before the erase, which makes the iterator invalid. The check after it then counts only
    // the other pointers, so a second thumb on the wheel keeps its turn.
    const bool wheel = it->second.control == Control::Wheel;
    held_.erase(it);
    // A wheel let go springs back to straight.
    if (wheel && !isHeld(Control::Wheel)) wheelAngle_ = 0.0f;
}

bool DrivingControls::isHeld(Control c) const {
    return std::any_of(held_.begin(), held_.end(), [c](const auto& kv) { return kv.second.control == c; });
}

DrivingControls::Output DrivingControls::output() const {
    Output out;
    if (!visible_) return out;
    out.gas = isHeld(Control::Gas);
    out.brake = isHeld(Control::Brake);
    if (mode_ == MobileInputMode::TouchButtons) {
        const bool left = isHeld(Control::Left), right = isHeld(Control::Right);
        // With both buttons held, or neither, steer stays empty and other inputs may steer.
        if (left != right) out.steer = left ? -1.0f : 1.0f;
        out.steerIsOnOff = true;
    } else if (mode_ == MobileInputMode::SteeringWheel && isHeld(Control::Wheel)) {
        // A turn of 60 degrees out of 120 gives 0.5. In tilt mode neither branch runs and steer
        // stays empty.
        out.steer = std::clamp(wheelAngle_ / kWheelLock, -1.0f, 1.0f);
    }
    return out;
}

void DrivingControls::draw(ImDrawList& list, const CanvasViewport& view) const {
    if (!visible_) return;
    auto drawButton = [&](Control c, SpritePainter::Shape shape, Colour colour) {
        // The circle is laid out for view_ but mapped to the window by the view passed in, so both
        // need to describe the same window or the drawing and the touch areas part.
        const Circle k = circleOf(c);
        if (k.radius <= 0.0f) return;
        const Vec2 centre = view.toWindow(k.centre);
        const float r = k.radius * view.scale();
        const float alpha = isHeld(c) ? 0.85f : 0.45f;
        list.AddCircleFilled(ImVec2(centre.x, centre.y), r,
                             toImColour(Colour{0.05f, 0.05f, 0.08f, alpha * 0.7f}), 40);
        list.AddCircle(ImVec2(centre.x, centre.y), r, toImColour(Colour{1, 1, 1, alpha}), 40,
                       std::max(1.5f, r * 0.05f));
        // The arrow stays a little more solid than its disc: 1.0 while held and 0.6 when not.
        colour.w = alpha + 0.15f;
        SpritePainter::draw(list, Rect{centre.x - r * 0.7f, centre.y - r * 0.7f, r * 1.4f, r * 1.4f}, shape,
                            colour);
    };
    drawButton(Control::Gas, SpritePainter::Shape::ArrowUp, Colour{0.3f, 0.95f, 0.35f, 1.0f});
    drawButton(Control::Brake, SpritePainter::Shape::ArrowDown, Colour{0.95f, 0.3f, 0.25f, 1.0f});
    if (mode_ == MobileInputMode::TouchButtons) {
        drawButton(Control::Left, SpritePainter::Shape::ArrowLeft, colours::white);
        drawButton(Control::Right, SpritePainter::Shape::ArrowRight, colours::white);
    }
    if (mode_ == MobileInputMode::SteeringWheel) {
        const Circle k = circleOf(Control::Wheel);
        const Vec2 c = view.toWindow(k.centre);
        const float r = k.radius * view.scale();
        const float alpha = isHeld(Control::Wheel) ? 0.85f : 0.5f;
        const ImU32 rim = toImColour(Colour{0.9f, 0.9f, 0.95f, alpha});
        // The radius is that of the stroke's middle, so the rim covers 0.77 to 0.93 of the wheel's
        // circle.
        list.AddCircle(ImVec2(c.x, c.y), r * 0.85f, rim, 64, r * 0.16f);
        list.AddCircleFilled(ImVec2(c.x, c.y), r * 0.18f, rim, 32);
        for (int i = 0; i < 3; ++i) {
            // Spokes at the top and lower sides, turned with the wheel.
            const float a = (wheelAngle_ - 90.0f + 120.0f * static_cast<float>(i)) / kRadToDeg;
            list.AddLine(ImVec2(c.x, c.y), ImVec2(c.x + std::cos(a) * r * 0.8f, c.y + std::sin(a) * r * 0.8f),
                         rim, r * 0.09f);
        }
        // Canvas y runs down, so -90 degrees points straight up. The marker sits at the end of the
        // first spoke; at a turn of 120 it stands at 30 degrees, to the lower right.
        const float top = (wheelAngle_ - 90.0f) / kRadToDeg;
        list.AddCircleFilled(ImVec2(c.x + std::cos(top) * r * 0.85f, c.y + std::sin(top) * r * 0.85f),
                             r * 0.09f, toImColour(Colour{0.95f, 0.6f, 0.1f, alpha}), 16);
    }
}

}  // namespace platform::sdl_gl

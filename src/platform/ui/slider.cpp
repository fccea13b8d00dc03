/*
 * Keeps a slider's value inside its range and converts between values and points on its rectangle.
 * Presses and drags go through valueAt to setValue, which rejects NaN, constrains the number and
 * fires onValueChanged only if the stored value differs. Changing the range or the rounding sends
 * the current value down the same path, so it can fire the event too.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/screen_rect.h"

namespace platform {

namespace {

// Without a ScreenRect the result is an empty rectangle, so the conversions below must cope with
// zero width and height.
Rect rectOf(const Slider& s) {
    const ScreenRect* r = s.gameObject().getComponent<ScreenRect>();
    return r ? r->worldRect() : Rect{};
}

}  // namespace

float Slider::constrain(float v) const {
    float c = std::fmax(lowEnd(), std::fmin(highEnd(), v));
    if (wholeNumbers_) {
        // With a range of 0 to 2.5, a value of 2.5 rounds to 3, exceeds the end and is brought
        // back to 2.
        c = std::round(c);
        // Rounding may step past an end that is not whole itself.
        if (c > highEnd()) c -= 1.0f;
        if (c < lowEnd()) c += 1.0f;
    }
    return c;
}

bool Slider::acceptValue(float v) {
    if (std::isnan(v)) {
        log().error("Slider on '" + gameObject().name() + "': refused a value that is not a number");
        return false;
    }
    return true;
}

void Slider::setValue(float v) {
    if (!acceptValue(v)) return;
    const float c = constrain(v);
    if (c == value_) return;
    // Stored before the event fires, so a listener that calls value() sees the new number.
    value_ = c;
    onValueChanged.invoke(*this, "onValueChanged", value_);
}

void Slider::setValueWithoutNotify(float v) {
    if (!acceptValue(v)) return;
    value_ = constrain(v);
}

float Slider::normalizedValue() const {
    // The span keeps its sign, so a reversed range works: from 10 to 0, a value of 7.5 gives -2.5
    // / -10 = 0.25.
    const float span = maxValue_ - minValue_;
    if (span == 0.0f) return 0.0f;
    return clamp01((value_ - minValue_) / span);
}

void Slider::setNormalizedValue(float t) {
    if (!acceptValue(t)) return;
    setValue(minValue_ + (maxValue_ - minValue_) * clamp01(t));
}

void Slider::setRange(float minValue, float maxValue) {
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) {
        log().error("Slider on '" + gameObject().name() + "': refused a range whose ends are not finite");
        return;
    }
    minValue_ = minValue;
    maxValue_ = maxValue;
    setValue(value_);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    setValue(value_);
}

float Slider::valueAt(Vec2 point) const {
    const Rect r = rectOf(*this);
    float t = 0.0f;
    switch (direction_) {
        case SliderDirection::LeftToRight:
            t = r.width > 0.0f ? (point.x - r.x) / r.width : 0.0f;
            break;
        case SliderDirection::RightToLeft:
            t = r.width > 0.0f ? (r.x + r.width - point.x) / r.width : 0.0f;
            break;
        case SliderDirection::BottomToTop:
            // Canvas y runs down, so the distance is taken from the bottom edge: with y 100,
            // height 200 and point.y 150, t is 0.75.
            t = r.height > 0.0f ? (r.y + r.height - point.y) / r.height : 0.0f;
            break;
        case SliderDirection::TopToBottom:
            t = r.height > 0.0f ? (point.y - r.y) / r.height : 0.0f;
            break;
    }
    if (std::isnan(t)) t = 0.0f;
    return minValue_ + (maxValue_ - minValue_) * clamp01(t);
}

Vec2 Slider::pointFor(float v) const {
    const Rect r = rectOf(*this);
    const float span = maxValue_ - minValue_;
    float t = span != 0.0f ? (v - minValue_) / span : 0.0f;
    if (std::isnan(t)) t = 0.0f;
    t = clamp01(t);
    // Starts at the centre, so the axis across the slider's direction stays in the middle.
    Vec2 p = r.center();
    switch (direction_) {
        case SliderDirection::LeftToRight:
            p.x = r.x + t * r.width;
            break;
        case SliderDirection::RightToLeft:
            p.x = r.x + (1.0f - t) * r.width;
            break;
        case SliderDirection::BottomToTop:
            p.y = r.y + (1.0f - t) * r.height;
            break;
        case SliderDirection::TopToBottom:
            p.y = r.y + t * r.height;
            break;
    }
    return p;
}

void Slider::pointerPressed(Vec2 point) {
    onPointerDown.invoke(*this, "onPointerDown");
    // Listeners of onPointerDown have just run and may have disabled the slider, so it is checked
    // again.
    if (acceptsPointer()) setValue(valueAt(point));
}

void Slider::pointerDragged(Vec2 point) {
    if (acceptsPointer()) setValue(valueAt(point));
}

void Slider::pointerReleased(Vec2 /*point*/, bool /*overSelf*/) {
    onPointerUp.invoke(*this, "onPointerUp");
}

}  // namespace platform

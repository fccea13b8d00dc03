#pragma once
// A slider: a value between minValue and maxValue, set by code or by pressing
// and dragging along the slider's rectangle. A new value fires onValueChanged;
// pressing and releasing fire onPointerDown and onPointerUp.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

// Which way the value grows across the rectangle (canvas y runs down).
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float value() const { return value_; }
    // Clamped to the range (and rounded when wholeNumbers); fires onValueChanged when the value
    // changes. A value that is not a number is refused with an error line and changes nothing.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // A range whose ends are not finite is refused; the value is clamped into the new range.
    void setRange(float minValue, float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection d) { direction_ = d; }

    // The value a pointer at `point` (canvas pixels) gives, and the point on the slider that gives `v`.
    float valueAt(Vec2 point) const;
    Vec2 pointFor(float v) const;

    // Keys along the slider's direction move it: each press by this share of the range, or, with
    // heldByKeys, to that end for as long as the key is held (a hold-to-move control that rests in
    // the middle when let go).
    float keyStep = 0.1f;
    bool heldByKeys = false;

    UiEvent<float> onValueChanged;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;

protected:
    void pointerPressed(Vec2 point) override;
    void pointerDragged(Vec2 point) override;
    void pointerReleased(Vec2 point, bool overSelf) override;

private:
    float constrain(float v) const;
    bool acceptValue(float v);
    float lowEnd() const { return minValue_ < maxValue_ ? minValue_ : maxValue_; }
    float highEnd() const { return minValue_ < maxValue_ ? maxValue_ : minValue_; }

    float value_ = 0.0f;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
};

}  // namespace platform

#pragma once
// Small helpers for authoring screens in code on the 1920x1080 reference
// canvas: screen layers, panels, labels, images, buttons with a text label,
// sliders, and wiring a button's click to a component operation. Rectangles
// are local to the parent's rectangle (the canvas origin for a layer).

#include <functional>
#include <string>
#include <utility>

#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/render/colour.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/screen_anchor.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_anchor.h"

namespace tanker::ui_kit {

// The look shared by every screen: big, high-contrast, readable on a phone.
namespace look {
inline constexpr platform::Colour panel{0.02f, 0.03f, 0.06f, 0.82f};
// A dialog's box: opaque, so nothing beneath shows through it, not even a ghost of the panel below.
inline constexpr platform::Colour dialog{0.05f, 0.07f, 0.12f, 1.0f};
inline constexpr platform::Colour shade{0.0f, 0.0f, 0.0f, 0.6f};
// A lighter shade for readings over the view ahead: what stands behind them still shows through.
inline constexpr platform::Colour glass{0.0f, 0.0f, 0.0f, 0.42f};
inline constexpr platform::Colour button{0.10f, 0.42f, 0.78f, 1.0f};
inline constexpr platform::Colour accept{0.16f, 0.62f, 0.25f, 1.0f};
inline constexpr platform::Colour cancel{0.72f, 0.18f, 0.16f, 1.0f};
inline constexpr platform::Colour neutral{0.30f, 0.32f, 0.36f, 1.0f};
inline constexpr platform::Colour gold{1.0f, 0.80f, 0.20f, 1.0f};
inline constexpr platform::Colour text{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr int titleSize = 72;
inline constexpr int buttonSize = 44;
inline constexpr int bodySize = 36;
}  // namespace look

// The whole reference canvas.
inline constexpr platform::Rect kFullScreen{0.0f, 0.0f, 1920.0f, 1080.0f};
// The strip along the bottom that the banner ad sits in: no control goes there on a screen the banner
// shows on. The ad service's banner rectangles lie inside it.
inline constexpr platform::Rect kBannerStrip{0.0f, 990.0f, 1920.0f, 90.0f};
// The top of a screen's bottom row of buttons (110 high), clear of the banner's strip.
inline constexpr float kBottomRowTop = 850.0f;

// A screen layer over the whole canvas; a higher sort order lies on top and takes the pointer first.
platform::GameObject& canvas(platform::Scene& scene, const std::string& name, int sortOrder = 0);

// A bare screen object (a ScreenRect and nothing else): a group or an anchor.
platform::GameObject& screenObject(const std::string& name, platform::Rect rect,
                                   platform::GameObject& parent);

// Keeps a screen object (and what lies inside it) to an edge or a corner of the window; returns it.
platform::GameObject& keepTo(platform::GameObject& object, platform::ScreenAnchor anchor);
template <class T>
T& keepTo(T& component, platform::ScreenAnchor anchor) {
    keepTo(component.gameObject(), anchor);
    return component;
}

// A coloured rectangle; it takes the pointer unless told otherwise.
platform::Image& image(const std::string& name, platform::Rect rect, platform::GameObject& parent,
                       platform::Colour colour, const std::string& sprite = {}, bool takesPointer = true);

// A panel with a dark translucent background that covers what lies beneath it. Shown as asked.
platform::GameObject& panel(const std::string& name, platform::Rect rect, platform::GameObject& parent,
                            bool shown = false, platform::Colour colour = look::panel);

// A panel that has the screen to itself while it is up: a shade over the whole canvas (named `name`,
// the object to show and hide) dims everything beneath and takes every press, and the box (named
// `name` + "Box") holds the panel's contents at `rect`.
struct Modal {
    platform::GameObject* shade = nullptr;
    platform::GameObject* box = nullptr;
};
Modal modal(const std::string& name, platform::Rect rect, platform::GameObject& layer, bool shown = false,
            platform::Colour colour = look::dialog);
// The box of a panel made by modal(), from its shade; throws for any other object.
platform::GameObject& modalBox(platform::GameObject& shade);

struct TextStyle {
    int fontSize = look::bodySize;
    platform::Colour colour = look::text;
    platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter;
    bool bold = false;
};

// A label; it lets the pointer through.
platform::Text& text(const std::string& name, platform::Rect rect, platform::GameObject& parent,
                     std::string initial, const TextStyle& style = {});

// A button: a coloured rectangle with a centred label child named "<name>Label".
platform::Button& button(const std::string& name, platform::Rect rect, platform::GameObject& parent,
                         std::string label, platform::Colour colour = look::button,
                         int fontSize = look::buttonSize);

// The label child of a button made by button(); nullptr for any other.
platform::Text* buttonLabel(platform::Button& b);

// A slider over its rectangle with a background and the given range.
platform::Slider& slider(const std::string& name, platform::Rect rect, platform::GameObject& parent,
                         float minValue, float maxValue, float value,
                         platform::Colour colour = look::neutral);

// Wires a click to `method` on `target` with fixed arguments, through a checked reference: a
// target gone by the time of the click is an authoring fault, logged as one error line.
template <class T, class Method, class... Args>
void onClick(platform::Button& b, T& target, Method method, Args... args) {
    platform::Ref<T> ref(target);
    b.onClick.addListener([ref, method, args...] { std::invoke(method, ref.get(), args...); });
}

// A button wired to a component operation in one step.
template <class T, class Method, class... Args>
platform::Button& actionButton(const std::string& name, platform::Rect rect, platform::GameObject& parent,
                               std::string label, platform::Colour colour, T& target, Method method,
                               Args... args) {
    platform::Button& b = button(name, rect, parent, std::move(label), colour);
    onClick(b, target, method, args...);
    return b;
}

// The back key (Escape, a pad's B) presses this button while it can be reached.
platform::Button& answersBack(platform::Button& b);
// The keyboard's focus lands here first when its screen comes up.
platform::Button& focusFirst(platform::Button& b);

// Wires a click to hide `target` (a panel's own close button where no component owns the closing).
void hideOnClick(platform::Button& b, platform::GameObject& target);

}  // namespace tanker::ui_kit

#pragma once
// Screen building blocks for test scenes: layers, rectangles, panels, buttons
// and labels on the 1920x1080 reference canvas, laid out the way the game's
// own screens are. Free functions, usable in scene builders too.

#include <string>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/text.h"

namespace testing_support {

// A screen layer over the whole canvas.
inline platform::GameObject& addCanvas(platform::Scene& scene, const std::string& name = "Canvas",
                                       int sortOrder = 0) {
    platform::GameObject& o = scene.createObject(name);
    o.addComponent<platform::Canvas>(sortOrder);
    o.addComponent<platform::ScreenRect>(
        platform::Rect{0, 0, platform::Canvas::kReferenceWidth, platform::Canvas::kReferenceHeight});
    return o;
}

inline platform::GameObject& screenObject(const std::string& name, platform::Rect rect,
                                          platform::GameObject& parent) {
    platform::GameObject& o = parent.scene().createObject(name, &parent);
    o.addComponent<platform::ScreenRect>(rect);
    return o;
}

// A panel that covers what lies beneath it; inactive until the game (or the test) shows it.
inline platform::GameObject& panelObject(const std::string& name, platform::GameObject& parent) {
    platform::GameObject& o = screenObject(name, platform::Rect{360, 140, 1200, 800}, parent);
    o.addComponent<platform::Image>(platform::Colour{0, 0, 0, 0.8f});
    o.setActive(false);
    return o;
}

template <class F>
platform::Button& buttonOn(platform::GameObject& o, F handler) {
    if (!o.getComponent<platform::Image>()) o.addComponent<platform::Image>();
    auto& b = o.addComponent<platform::Button>();
    b.onClick.addListener(handler);
    return b;
}

template <class F>
platform::Button& button(const std::string& name, platform::Rect rect, platform::GameObject& parent,
                         F handler) {
    return buttonOn(screenObject(name, rect, parent), handler);
}

inline platform::Text& label(const std::string& name, platform::Rect rect, platform::GameObject& parent,
                             std::string text = {}) {
    return screenObject(name, rect, parent).addComponent<platform::Text>(std::move(text));
}

}  // namespace testing_support

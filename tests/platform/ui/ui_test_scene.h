/*
 * Each helper creates an object, gives it a rectangle and adds what makes it visible or clickable,
 * then returns a reference for the test to keep. A test makes a canvas first and passes it on as
 * the parent, which gives the others their layer and their origin. The helpers never start the
 * scene: the test calls start itself.
 */
#pragma once
// Builds small screens for the interface tests: canvases, panels and buttons
// placed by canvas rectangles.

#include <string>

#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace ui_testing {

class UiFixture : public testing_support::EngineFixture {
protected:
    platform::UiSystem& ui() { return engine.service<platform::UiSystem>(); }
    // Whether some log line contains `part`.
    bool logMentions(const std::string& part) {
        for (const std::string& line : engine.log().texts()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    platform::GameObject& canvas(const std::string& name, int sortOrder = 0) {
        platform::GameObject& o = object(name);
        o.addComponent<platform::Canvas>(sortOrder);
        // The rectangle starts at 0, 0 and has the full reference size, so a direct child's
        // rectangle reads as plain canvas coordinates.
        o.addComponent<platform::ScreenRect>(
            platform::Rect{0, 0, platform::Canvas::kReferenceWidth, platform::Canvas::kReferenceHeight});
        return o;
    }
    // A panel that covers whatever lies under it.
    platform::GameObject& panel(const std::string& name, platform::Rect rect, platform::GameObject& parent) {
        platform::GameObject& o = object(name, &parent);
        o.addComponent<platform::ScreenRect>(rect);
        // Half transparent, yet it still takes the pointer: tests rely on such a panel blocking a
        // button beneath it.
        o.addComponent<platform::Image>(platform::Colour{0, 0, 0, 0.5f});
        return o;
    }
    platform::Button& button(const std::string& name, platform::Rect rect, platform::GameObject& parent) {
        platform::GameObject& o = object(name, &parent);
        o.addComponent<platform::ScreenRect>(rect);
        o.addComponent<platform::Image>();
        // Returns the component, not the object, since tests mostly need its events. The object is
        // reached through gameObject().
        return o.addComponent<platform::Button>();
    }
    platform::Slider& slider(const std::string& name, platform::Rect rect, platform::GameObject& parent) {
        platform::GameObject& o = object(name, &parent);
        o.addComponent<platform::ScreenRect>(rect);
        o.addComponent<platform::Image>();
        return o.addComponent<platform::Slider>();
    }
};

}  // namespace ui_testing

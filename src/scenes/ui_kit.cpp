/*
 * Builds screen pieces as trees of scene objects: a canvas layer at the root, then objects with a
 * ScreenRect and, on top of that, an image, text, button or slider. The richer pieces are made
 * from the plainer ones, so a button is an image with a Button component and a text child, and a
 * modal is a panel holding an image. No state is kept here; callers get references or pointers to
 * what the scene holds. Boxes and labels are found again by name, so the "Box" and "Label"
 * suffixes must match where they are made and searched.
 */
#include "scenes/ui_kit.h"

#include "platform/authoring_fault.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen_rect.h"

namespace tanker::ui_kit {

platform::GameObject& canvas(platform::Scene& scene, const std::string& name, int sortOrder) {
    platform::GameObject& o = scene.createObject(name);
    o.addComponent<platform::Canvas>(sortOrder);
    o.addComponent<platform::ScreenRect>(kFullScreen);
    return o;
}

platform::GameObject& screenObject(const std::string& name, platform::Rect rect,
                                   platform::GameObject& parent) {
    platform::GameObject& o = parent.scene().createObject(name, &parent);
    o.addComponent<platform::ScreenRect>(rect);
    return o;
}

platform::GameObject& keepTo(platform::GameObject& object, platform::ScreenAnchor anchor) {
    object.requireComponent<platform::ScreenRect>().anchor = anchor;
    return object;
}

platform::Image& image(const std::string& name, platform::Rect rect, platform::GameObject& parent,
                       platform::Colour colour, const std::string& sprite, bool takesPointer) {
    auto& img = screenObject(name, rect, parent).addComponent<platform::Image>(colour, sprite);
    img.raycastTarget = takesPointer;
    return img;
}

platform::GameObject& panel(const std::string& name, platform::Rect rect, platform::GameObject& parent,
                            bool shown, platform::Colour colour) {
    platform::GameObject& o = image(name, rect, parent, colour).gameObject();
    o.setActive(shown);
    return o;
}

Modal modal(const std::string& name, platform::Rect rect, platform::GameObject& layer, bool shown,
            platform::Colour colour) {
    Modal m;
    m.shade = &panel(name, kFullScreen, layer, shown, look::shade);
    // The box is left active and never given `shown`: as a child of the shade it appears and
    // disappears with it, so callers switch one object.
    m.box = &image(name + "Box", rect, *m.shade, colour).gameObject();
    return m;
}

platform::GameObject& modalBox(platform::GameObject& shade) {
    for (platform::Transform* child : shade.transform().children()) {
        // Compares with the shade's present name, so a shade renamed after modal() no longer finds
        // its box: `Pause` needs a direct child `PauseBox`.
        if (child->gameObject().name() == shade.name() + "Box") return child->gameObject();
    }
    throw platform::AuthoringFault("'" + shade.name() + "' is not a panel with a box");
}

platform::Button& answersBack(platform::Button& b) {
    b.answersBackKey = true;
    return b;
}

platform::Button& focusFirst(platform::Button& b) {
    b.focusFirst = true;
    return b;
}

platform::Text& text(const std::string& name, platform::Rect rect, platform::GameObject& parent,
                     std::string initial, const TextStyle& style) {
    auto& t = screenObject(name, rect, parent).addComponent<platform::Text>(std::move(initial));
    t.fontSize = style.fontSize;
    t.colour = style.colour;
    t.alignment = style.alignment;
    t.bold = style.bold;
    // A label often lies right over a button, so if it took the pointer it would stand between the
    // press and the control.
    t.raycastTarget = false;
    return t;
}

platform::Button& button(const std::string& name, platform::Rect rect, platform::GameObject& parent,
                         std::string label, platform::Colour colour, int fontSize) {
    platform::GameObject& o = image(name, rect, parent, colour).gameObject();
    auto& b = o.addComponent<platform::Button>();
    // The label's rectangle is local to the button, hence the zero corner: a 300 by 110 button at
    // (800, 850) gets a label at (0, 0), 300 by 110.
    text(name + "Label", platform::Rect{0.0f, 0.0f, rect.width, rect.height}, o, std::move(label),
         TextStyle{fontSize, look::text, platform::TextAnchor::MiddleCenter, true});
    return b;
}

platform::Text* buttonLabel(platform::Button& b) {
    for (platform::Transform* child : b.gameObject().transform().children()) {
        platform::GameObject& c = child->gameObject();
        if (c.name() == b.gameObject().name() + "Label") return c.getComponent<platform::Text>();
    }
    return nullptr;
}

platform::Slider& slider(const std::string& name, platform::Rect rect, platform::GameObject& parent,
                         float minValue, float maxValue, float value, platform::Colour colour) {
    platform::GameObject& o = image(name, rect, parent, colour).gameObject();
    auto& s = o.addComponent<platform::Slider>();
    s.setRange(minValue, maxValue);
    s.setValueWithoutNotify(value);
    return s;
}

void hideOnClick(platform::Button& b, platform::GameObject& target) {
    // The listener runs long after this call has returned, so it holds its own copy of a Ref and
    // not the C++ reference.
    platform::Ref<platform::GameObject> ref(target);
    b.onClick.addListener([ref] { ref->setActive(false); });
}

}  // namespace tanker::ui_kit

/*
 * Paints the interface into an ImGui draw list by walking the UI system's draw order, one object
 * at a time. Each object's canvas rect is turned into window units first, and its image, slider,
 * toggle and text are then added in that order, which is also their layering, since the list
 * paints in the order it is filled. One selectable per object decides both the tint and whether a
 * slider or toggle is drawn. The focus ring is added after the objects so that none of them covers
 * it. Nothing is kept between calls.
 */
#include "backend/sdl_gl/screen_renderer.h"

#include <algorithm>
#include <cmath>

#include "backend/sdl_gl/imgui_colour.h"
#include "backend/sdl_gl/sprite_painter.h"
#include "backend/sdl_gl/text_layout.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"

namespace platform::sdl_gl {

namespace {

// Only the corner goes through the view's point mapping; width and height are lengths and take the
// scale alone.
Rect toWindow(const CanvasViewport& view, const Rect& r) {
    const Vec2 p = view.toWindow({r.x, r.y});
    return {p.x, p.y, r.width * view.scale(), r.height * view.scale()};
}

// The colour tint of a pointer target: a little darker when pressed, lighter under the pointer,
// faded when it does not take the pointer.
Colour tinted(Colour c, const Selectable* s) {
    // The order of the tests ranks the states: not interactable beats pressed, and pressed beats
    // hovered. Without a selectable the colour passes unchanged.
    if (!s) return c;
    if (!s->interactable()) return Colour{c.x * 0.78f, c.y * 0.78f, c.z * 0.78f, c.w * 0.5f};
    if (s->pressed()) return Colour{c.x * 0.72f, c.y * 0.72f, c.z * 0.72f, c.w};
    // Channels are held at 1, so 0.95 * 1.08 = 1.026 becomes 1.0; alpha is left as it was.
    if (s->hovered())
        return Colour{std::fmin(1.0f, c.x * 1.08f), std::fmin(1.0f, c.y * 1.08f),
                      std::fmin(1.0f, c.z * 1.08f), c.w};
    return c;
}

// A toggle made of pictures of its own draws none of its box; its words may sit on it.
bool hasPictureChildren(const GameObject& o) {
    // Looks at direct children only, and a disabled Image counts as well.
    return std::any_of(o.transform().children().begin(), o.transform().children().end(),
                       [](Transform* t) { return t->gameObject().getComponent<Image>() != nullptr; });
}

// A slider with a direct child that has a ScreenRect is taken to be built from its own parts, so
// drawObject leaves out the stock track and knob.
bool hasScreenChildren(const GameObject& o) {
    return std::any_of(o.transform().children().begin(), o.transform().children().end(),
                       [](Transform* t) { return t->gameObject().getComponent<ScreenRect>() != nullptr; });
}

void drawSlider(const Slider& slider, ImDrawList& list, const Rect& r) {
    const bool vertical = slider.direction() == SliderDirection::BottomToTop ||
                          slider.direction() == SliderDirection::TopToBottom;
    const float t = slider.normalizedValue();
    // The track takes 35% of the short side and is centred across it: a 200 x 20 horizontal slider
    // gets a track 7 high, 6.5 below the rect's top.
    const float thick = (vertical ? r.width : r.height) * 0.35f;
    Rect track = vertical ? Rect{r.x + (r.width - thick) * 0.5f, r.y, thick, r.height}
                          : Rect{r.x, r.y + (r.height - thick) * 0.5f, r.width, thick};
    const float alpha = slider.interactable() ? 1.0f : 0.5f;
    list.AddRectFilled(ImVec2(track.x, track.y), ImVec2(track.x + track.width, track.y + track.height),
                       toImColour(Colour{0.15f, 0.15f, 0.18f, 0.85f * alpha}), thick * 0.5f);
    // The fill starts as a copy of the track, so each case changes only the axis the slider runs
    // along. With a track 200 long and a value of 0.25, LeftToRight fills the first 50, while
    // RightToLeft starts at 150 and fills 50 to the right end.
    Rect fill = track;
    switch (slider.direction()) {
        case SliderDirection::LeftToRight:
            fill.width = track.width * t;
            break;
        case SliderDirection::RightToLeft:
            fill.x = track.x + track.width * (1.0f - t);
            fill.width = track.width * t;
            break;
        case SliderDirection::BottomToTop:
            fill.y = track.y + track.height * (1.0f - t);
            fill.height = track.height * t;
            break;
        case SliderDirection::TopToBottom:
            fill.height = track.height * t;
            break;
    }
    list.AddRectFilled(ImVec2(fill.x, fill.y), ImVec2(fill.x + fill.width, fill.y + fill.height),
                       toImColour(Colour{0.95f, 0.7f, 0.15f, alpha}), thick * 0.5f);
    // The knob sits on the moving end of the fill. Window y grows downwards, so for BottomToTop
    // that end is the fill's top edge, and for TopToBottom its bottom edge.
    const ImVec2 knob =
        vertical ? ImVec2(r.x + r.width * 0.5f,
                          fill.y + (slider.direction() == SliderDirection::BottomToTop ? 0.0f : fill.height))
                 : ImVec2(slider.direction() == SliderDirection::LeftToRight ? fill.x + fill.width : fill.x,
                          r.y + r.height * 0.5f);
    const float radius = std::min(r.width, r.height) * (vertical ? 0.45f : 0.45f);
    list.AddCircleFilled(knob, radius, toImColour(tinted(colours::white, &slider)), 24);
    list.AddCircle(knob, radius, toImColour(Colour{0.2f, 0.2f, 0.2f, alpha}), 24,
                   std::max(1.0f, radius * 0.12f));
}

}  // namespace

void ScreenRenderer::drawScreens(Engine& engine, ImDrawList& list, const FontSet& fonts, int windowWidth,
                                 int windowHeight) {
    // Built anew on each call, so a resized window is followed without any stored layout.
    const CanvasViewport view(windowWidth, windowHeight);
    UiSystem& ui = engine.service<UiSystem>();
    for (GameObject* o : ui.drawOrder()) drawObject(*o, list, fonts, view);
    if (Selectable* focused = ui.focus().shownFocus()) drawFocusRing(*focused, list, view);
}

void ScreenRenderer::drawFocusRing(const Selectable& focused, ImDrawList& list, const CanvasViewport& view) {
    const ScreenRect* screenRect = focused.gameObject().getComponent<ScreenRect>();
    // An element without a ScreenRect has no place on the canvas to ring.
    if (!screenRect) return;
    const Rect r = toWindow(view, screenRect->worldRect());
    // Gold on a dark edge, just outside the element, so it reads on light and dark alike.
    const float gap = 4.0f * view.scale() + 1.0f;
    const float thick = std::max(2.0f, 8.0f * view.scale());
    // ImGui centres a stroke on its path, hence the extra half thickness. At scale 1 the gap is 5
    // and the stroke 8, so the path lies 9 outside the element and the gold covers 5 to 13.
    const ImVec2 a(r.x - gap - thick * 0.5f, r.y - gap - thick * 0.5f);
    const ImVec2 b(r.x + r.width + gap + thick * 0.5f, r.y + r.height + gap + thick * 0.5f);
    const float round = 10.0f * view.scale();
    // The dark ring shares the gold one's path but is wider, and has to go first: at scale 1 it is
    // 10 thick, leaving 1 visible on either side of the gold.
    list.AddRect(a, b, toImColour(Colour{0.0f, 0.0f, 0.0f, 0.75f}), round, 0,
                 thick + 2.0f * std::max(1.0f, view.scale()));
    list.AddRect(a, b, toImColour(Colour{1.0f, 0.84f, 0.1f, 1.0f}), round, 0, thick);
}

void ScreenRenderer::drawObject(GameObject& object, ImDrawList& list, const FontSet& fonts,
                                const CanvasViewport& view) {
    const ScreenRect* screenRect = object.getComponent<ScreenRect>();
    if (!screenRect) return;
    const Rect canvasRect = screenRect->worldRect();
    Rect r = toWindow(view, canvasRect);
    // What covers the whole canvas (a shade, a loading screen, a fade) covers the bars beside it too, so a
    // dimmed screen is dimmed edge to edge in a window of any shape.
    const Rect whole = view.canvasInWindow();
    // Tested in canvas units, before scaling, so the answer does not depend on the window's size.
    const bool fullCanvas = canvasRect.x <= 0.0f && canvasRect.y <= 0.0f &&
                            canvasRect.x + canvasRect.width >= Canvas::kReferenceWidth &&
                            canvasRect.y + canvasRect.height >= Canvas::kReferenceHeight;
    // Counts the offset twice, once for the bar on each side: a canvas placed at x 240 and 1920
    // wide gives a background 2400 wide.
    const Rect background =
        fullCanvas ? Rect{0.0f, 0.0f, whole.width + 2.0f * whole.x, whole.height + 2.0f * whole.y} : r;
    const Selectable* selectable = nullptr;
    // The first enabled selectable wins. A disabled one gives no tint and draws no slider or
    // toggle, though the object's image and text still appear.
    for (const Selectable* s : object.getComponents<Selectable>()) {
        if (s->enabled()) {
            selectable = s;
            break;
        }
    }
    if (const Image* image = object.getComponent<Image>(); image && image->enabled()) {
        // Only an image without a sprite is spread over the bars; one with a sprite keeps its own
        // rect, so the picture is not stretched.
        SpritePainter::draw(list, image->sprite.empty() ? background : r, image->sprite,
                            tinted(image->colour, selectable));
    }
    // A dynamic_cast of a null pointer gives null, so an object with no enabled selectable skips
    // this and the toggle below.
    if (const auto* slider = dynamic_cast<const Slider*>(selectable); slider && !hasScreenChildren(object)) {
        drawSlider(*slider, list, r);
    }
    if (const auto* toggle = dynamic_cast<const Toggle*>(selectable); toggle && !hasPictureChildren(object)) {
        // The box is a square at the rect's left edge, centred vertically: a 300 x 40 toggle gets
        // a 40 x 40 box.
        const float side = std::min(r.width, r.height);
        const Rect box{r.x, r.y + (r.height - side) * 0.5f, side, side};
        list.AddRectFilled(ImVec2(box.x, box.y), ImVec2(box.x + side, box.y + side),
                           toImColour(tinted(colours::white, toggle)), side * 0.15f);
        if (toggle->isOn()) {
            SpritePainter::draw(list, box, SpritePainter::Shape::Check, Colour{0.1f, 0.6f, 0.2f, 1.0f});
        }
    }
    if (const Text* text = object.getComponent<Text>(); text && text->enabled() && !text->text.empty()) {
        // The clamp applies to the size in canvas pixels, before scaling: 30 at scale 0.5 is drawn
        // at 15, and a size of 0 counts as 1.
        const float size = static_cast<float>(std::clamp(text->fontSize, 1, 400)) * view.scale();
        TextLayout::draw(list, fonts.pick(size, text->bold), size, r, text->text, text->colour,
                         text->alignment);
    }
}

void ScreenRenderer::drawLabels(Engine& engine, ImDrawList& list, const FontSet& fonts) {
    for (const GuiLabel& label : engine.service<UiSystem>().labels()) {
        // Label rects and sizes are already in screen pixels, so no view scale is applied, unlike
        // in drawObject.
        const float size = static_cast<float>(std::clamp(label.style.fontSize, 1, 400));
        TextLayout::draw(list, fonts.pick(size, false), size, label.rect, label.text, label.style.colour,
                         label.style.anchor, true);
    }
}

}  // namespace platform::sdl_gl

/*
 * Queues pointer input and, once per frame in beforeUpdate, delivers it to the interface elements
 * it hits. The focus navigator runs first and may add its own events to the queue, which is then
 * emptied and processed in order. Hit testing walks drawOrder backwards to find the topmost object
 * that stops the pointer, then climbs from it to the first enabled Selectable. pressed_ and
 * hovered_ remember the current targets between events, so drags and the release go to the element
 * that took the press. click and dragSlider feed the same queue after checking that the target can
 * be reached.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace platform {

namespace {

// Interactability is not asked for here: an enabled but non-interactable Selectable still stops
// the pointer and shields what lies beneath.
bool pointerStopsAt(const GameObject& o) {
    if (const Image* i = o.getComponent<Image>(); i && i->enabled() && i->raycastTarget) return true;
    if (const Text* t = o.getComponent<Text>(); t && t->enabled() && t->raycastTarget) return true;
    for (const Selectable* s : o.getComponents<Selectable>()) {
        if (s->enabled()) return true;
    }
    return false;
}

bool finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

Rect rectOf(const GameObject& o) {
    const ScreenRect* r = o.getComponent<ScreenRect>();
    return r ? r->worldRect() : Rect{};
}

}  // namespace

bool UiSystem::takesPointer(const GameObject& object) {
    return pointerStopsAt(object);
}

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    engine_.addModule(*this);
}

UiSystem::~UiSystem() {
    engine_.removeModule(*this);
}

// A point that is not finite is nowhere on the canvas; such input is dropped.
void UiSystem::pointerDown(Vec2 point) {
    // The flag is stored with the event because keysSpeaking_ is already back to false when the
    // queue is delivered.
    if (finite(point)) queue_.push_back({EventKind::Down, point, keysSpeaking_});
}
void UiSystem::pointerMove(Vec2 point) {
    if (finite(point)) queue_.push_back({EventKind::Move, point, keysSpeaking_});
}
void UiSystem::pointerUp(Vec2 point) {
    if (finite(point)) queue_.push_back({EventKind::Up, point, keysSpeaking_});
}

std::vector<GameObject*> UiSystem::drawOrder() {
    struct Item {
        GameObject* object;
        int order;
    };
    std::vector<Item> items;
    // The screen rectangles of active objects come in scene order, so an object with two is met twice
    // in a row; it is drawn once.
    const std::vector<ScreenRect*> rects = engine_.findObjectsOfType<ScreenRect>();
    items.reserve(rects.size());
    GameObject* last = nullptr;
    for (ScreenRect* r : rects) {
        GameObject& o = r->gameObject();
        if (&o == last) continue;
        last = &o;
        const Canvas* canvas = o.getComponentInParent<Canvas>();
        if (!canvas || canvas->enabled()) items.push_back({&o, canvas ? canvas->sortOrder : 0});
    }
    // Stable, so objects of equal order stay in scene order: A(0), B(5), C(0) become A, C, B, with
    // B on top.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.order < b.order; });
    std::vector<GameObject*> out;
    out.reserve(items.size());
    for (const Item& i : items) out.push_back(i.object);
    return out;
}

GameObject* UiSystem::topmostAt(Vec2 point) {
    const std::vector<GameObject*> order = drawOrder();
    // Searched from the end, as the last object drawn is on top.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (takesPointer(**it) && rectOf(**it).contains(point)) return *it;
    }
    return nullptr;
}

Selectable* UiSystem::selectableAt(Vec2 point) {
    for (GameObject* o = topmostAt(point); o; o = o->parentObject()) {
        for (Selectable* s : o->getComponents<Selectable>()) {
            // The first enabled Selectable decides: if it does not accept the pointer the search
            // ends with nothing, and a parent's Selectable is not tried.
            if (s->enabled()) return s->acceptsPointer() ? s : nullptr;
        }
    }
    return nullptr;
}

std::string UiSystem::refusal(Selectable& target, Vec2 point) {
    // Not created yet: its scene has not started, and starting it drops queued input.
    if (!target.created() || !target.isActiveAndEnabled()) return "it is not active";
    if (!target.interactable()) return "it is not interactable";
    if (!target.gameObject().getComponent<ScreenRect>()) return "it has no screen rectangle";
    if (selectableAt(point) == &target) return {};
    const GameObject* top = topmostAt(point);
    if (!top) return "nothing takes the pointer there (hidden layer or empty rectangle)";
    return "it is covered by '" + top->name() + "'";
}

bool UiSystem::canReach(Selectable& target) {
    const ScreenRect* r = target.gameObject().getComponent<ScreenRect>();
    // The zero point is never judged: without a ScreenRect, refusal answers before it looks at the
    // point.
    return refusal(target, r ? r->worldRect().center() : Vec2{0.0f}).empty();
}

bool UiSystem::click(Selectable& target) {
    const ScreenRect* r = target.gameObject().getComponent<ScreenRect>();
    const Vec2 centre = r ? r->worldRect().center() : Vec2{0.0f};
    if (const std::string why = refusal(target, centre); !why.empty()) {
        engine_.log().info("click on '" + target.gameObject().name() + "' did not reach it: " + why);
        return false;
    }
    pointerDown(centre);
    pointerUp(centre);
    // True means queued: the target is looked up again on delivery, so a change before then can
    // still divert the click.
    return true;
}

bool UiSystem::clickForKey(Selectable& target) {
    const bool before = keysSpeaking_;
    keysSpeaking_ = true;
    const bool clicked = click(target);
    // Restored rather than set to false, so a call made while the focus navigator is speaking
    // leaves its mark in place.
    keysSpeaking_ = before;
    return clicked;
}

bool UiSystem::dragSlider(Slider& slider, float value, bool release) {
    const Vec2 exact = slider.pointFor(value);
    // The far edges lie outside the half-open rectangle: press just inside, then drag to the edge.
    const ScreenRect* r = slider.gameObject().getComponent<ScreenRect>();
    const Rect wr = r ? r->worldRect() : Rect{};
    Vec2 inside = exact;
    // For a rectangle at x 100 with width 200, the maximum of a left-to-right slider lies at x
    // 300, which contains() excludes; nextafter gives the nearest float below it.
    if (wr.width > 0.0f && inside.x >= wr.x + wr.width) inside.x = std::nextafter(wr.x + wr.width, wr.x);
    if (wr.height > 0.0f && inside.y >= wr.y + wr.height) inside.y = std::nextafter(wr.y + wr.height, wr.y);
    if (const std::string why = refusal(slider, inside); !why.empty()) {
        engine_.log().info("drag of '" + slider.gameObject().name() + "' did not reach it: " + why);
        return false;
    }
    pointerDown(inside);
    if (inside != exact) pointerMove(exact);
    if (release) pointerUp(exact);
    return true;
}

void UiSystem::beforeUpdate() {
    labels_.clear();
    // Events queued inside focus_.update carry byKeys, so press does not report them to the
    // navigator as pointer use.
    keysSpeaking_ = true;
    focus_.update(engine_.input());
    keysSpeaking_ = false;
    // Handlers may queue more input; that waits for the next frame.
    const std::vector<Event> events = std::move(queue_);
    queue_.clear();
    for (const Event& e : events) deliver(e);
}

void UiSystem::sceneLoaded() {
    // Input aimed at the scene that went away must not land on the new one.
    queue_.clear();
    pressed_.reset();
    hovered_.reset();
    held_ = false;
    focus_.reset();
}

void UiSystem::deliver(const Event& e) {
    position_ = e.point;
    switch (e.kind) {
        case EventKind::Down:
            press(e.point, e.byKeys);
            break;
        case EventKind::Move:
            hover(selectableAt(e.point));
            // Drags go to the element that took the press, even when the pointer has moved off it;
            // hover follows the pointer separately.
            if (Selectable* s = pressed_.rawIfAlive(); s && s->isActiveAndEnabled()) {
                engine_.guarded(s, "pointerDrag", [&] { s->pointerDragged(e.point); });
            }
            break;
        case EventKind::Up:
            release(e.point);
            break;
    }
}

void UiSystem::press(Vec2 point, bool byKeys) {
    // A second press without a release (a lost pointer-up) lets go of the first.
    if (held_) release(point);
    held_ = true;
    Selectable* s = selectableAt(point);
    hover(s);
    if (!byKeys) focus_.pointerUsed(s);
    if (!s) return;
    pressed_ = Ref<Selectable>(*s);
    s->pressed_ = true;
    engine_.guarded(s, "pointerDown", [&] { s->pointerPressed(point); });
}

void UiSystem::release(Vec2 point) {
    held_ = false;
    Selectable* s = pressed_.rawIfAlive();
    // Cleared before the handler is called, so the press is already over for code run from it.
    pressed_.reset();
    if (!s) return;
    s->pressed_ = false;
    // An element deactivated during the hold gets no release call, though its pressed flag is
    // cleared.
    if (!s->isActiveAndEnabled()) return;
    const bool over = selectableAt(point) == s;
    engine_.guarded(s, "pointerUp", [&] { s->pointerReleased(point, over); });
}

void UiSystem::hover(Selectable* s) {
    Selectable* old = hovered_.rawIfAlive();
    if (old == s) return;
    if (old) old->hovered_ = false;
    if (s) {
        s->hovered_ = true;
        hovered_ = Ref<Selectable>(*s);
    } else {
        hovered_.reset();
    }
}

}  // namespace platform

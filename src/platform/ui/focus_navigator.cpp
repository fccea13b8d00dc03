/*
 * Works out which interface elements the keyboard can reach and turns key presses into focus
 * moves, clicks and slider changes. update() first ends a finished slider hold, then handles back,
 * Tab, arrows and Return in that order, over the list from active(), which filters the sorted
 * result of reachable(). settle() reconciles the remembered focus with that list before a key acts
 * on it. The focus and the held slider are read through rawIfAlive(), so a reference to something
 * gone is dropped, not followed.
 */
#include "platform/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"

namespace platform {

namespace {

// A disabled selectable is passed over, so a later enabled one on the same object can stand in for
// it.
Selectable* firstEnabledSelectable(GameObject& o) {
    for (Selectable* s : o.getComponents<Selectable>()) {
        if (s->enabled()) return s;
    }
    return nullptr;
}

Rect rectOf(const GameObject& o) {
    const ScreenRect* r = o.getComponent<ScreenRect>();
    return r ? r->worldRect() : Rect{};
}

bool horizontal(const Slider& s) {
    return s.direction() == SliderDirection::LeftToRight || s.direction() == SliderDirection::RightToLeft;
}

// The way on screen (canvas y down) an arrow key points.
Vec2 directionOf(Key k) {
    // Anything but left, right and up counts as down, so callers pass only arrow keys.
    switch (k) {
        case Key::LeftArrow:
            return {-1.0f, 0.0f};
        case Key::RightArrow:
            return {1.0f, 0.0f};
        case Key::UpArrow:
            return {0.0f, -1.0f};
        default:
            return {0.0f, 1.0f};
    }
}

// The way on screen a slider's value grows.
Vec2 growthOf(const Slider& s) {
    switch (s.direction()) {
        case SliderDirection::LeftToRight:
            return {1.0f, 0.0f};
        case SliderDirection::RightToLeft:
            return {-1.0f, 0.0f};
        case SliderDirection::BottomToTop:
            return {0.0f, -1.0f};
        case SliderDirection::TopToBottom:
            break;
    }
    return {0.0f, 1.0f};
}

constexpr Key kArrows[] = {Key::LeftArrow, Key::RightArrow, Key::UpArrow, Key::DownArrow};

}  // namespace

// Keeps each selectable that a press at its own centre would reach, then groups the survivors into
// rows. The cover test compares elements with one another, so the cost can grow with the square of
// the draw order; update() asks for it only when a navigation key came.
std::vector<FocusNavigator::Target> FocusNavigator::reachable() {
    const std::vector<GameObject*> order = ui_.drawOrder();
    // Each element's rectangle and whether it takes the pointer, looked up once: every element asks
    // what lies over its middle.
    std::vector<Rect> rects(order.size());
    std::vector<bool> takes(order.size());
    for (std::size_t j = 0; j < order.size(); ++j) {
        rects[j] = rectOf(*order[j]);
        takes[j] = UiSystem::takesPointer(*order[j]);
    }
    std::vector<Target> found;
    for (std::size_t i = 0; i < order.size(); ++i) {
        Selectable* s = firstEnabledSelectable(*order[i]);
        if (!s || !s->acceptsPointer()) continue;
        const Rect r = rects[i];
        // Written as a negation so that a NaN size is dropped too.
        if (!(r.width > 0.0f && r.height > 0.0f)) continue;
        // What a press at its centre reaches: the topmost object that takes the pointer there, and the
        // first selectable on it or above it. Only an element a pointer could press gets the focus.
        const Vec2 c = r.center();
        GameObject* top = nullptr;
        // Later in the draw order means on top, so the search runs backwards. The test comes
        // before the decrement, which keeps the unsigned index from being used after it wraps at
        // zero.
        for (std::size_t j = order.size(); j-- > 0;) {
            if (takes[j] && rects[j].contains(c)) {
                top = order[j];
                break;
            }
        }
        Selectable* reached = nullptr;
        // Climbing the parents lets a label lying on a button lead to that button instead of
        // hiding it.
        for (GameObject* o = top; o && !reached; o = o->parentObject()) reached = firstEnabledSelectable(*o);
        if (reached != s) continue;
        // An element with no canvas above it counts as Always.
        const Canvas* canvas = order[i]->getComponentInParent<Canvas>();
        const Layer layer =
            canvas && canvas->focus == Canvas::Focus::OnRequest ? Layer::OnRequest : Layer::Always;
        found.push_back({s, r, layer});
    }
    // Reading order: rows from the top, each row from the left. An element whose middle lies within
    // the first one's height of a row belongs to it.
    std::stable_sort(found.begin(), found.end(),
                     [](const Target& a, const Target& b) { return a.rect.center().y < b.rect.center().y; });
    std::vector<Target> sorted;
    for (std::size_t i = 0; i < found.size();) {
        const Rect& head = found[i].rect;
        std::size_t j = i + 1;
        // The limit is half the smaller height, measured from the row's first element and not from
        // the previous one, so a slanting run does not chain into one row. With heights of 40 and
        // a head at y 100, a middle at 115 joins the row (15 < 20) and one at 125 starts the next.
        while (j < found.size() && found[j].rect.center().y - head.center().y <
                                       0.5f * std::min(head.height, found[j].rect.height)) {
            ++j;
        }
        std::stable_sort(
            found.begin() + static_cast<std::ptrdiff_t>(i), found.begin() + static_cast<std::ptrdiff_t>(j),
            [](const Target& a, const Target& b) { return a.rect.center().x < b.rect.center().x; });
        sorted.insert(sorted.end(), found.begin() + static_cast<std::ptrdiff_t>(i),
                      found.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
    }
    return sorted;
}

// Asking can change state: steppedIn_ is cleared as soon as an Always target exists or no
// on-request target is left. After a menu closes, the player therefore has to press Tab again to
// get back into the driving screen's controls. focused(), targets() and holdsArrowKeys() share
// this effect.
std::vector<FocusNavigator::Target> FocusNavigator::active() {
    const std::vector<Target> all = reachable();
    std::vector<Target> always;
    std::vector<Target> onRequest;
    for (const Target& t : all) (t.layer == Layer::Always ? always : onRequest).push_back(t);
    // A menu or a panel that is up has the keys; the driving screen under it waits.
    if (!always.empty()) {
        steppedIn_ = false;
        return always;
    }
    if (steppedIn_ && !onRequest.empty()) return onRequest;
    steppedIn_ = false;
    return {};
}

// Keeps the focus while its element is still in the list. Otherwise the focus goes to the first
// target with focusFirst set, or failing that to the first in reading order; an empty list clears
// it.
Selectable* FocusNavigator::settle(const std::vector<Target>& among) {
    Selectable* current = focused_.rawIfAlive();
    if (current &&
        std::any_of(among.begin(), among.end(), [&](const Target& t) { return t.element == current; }))
        return current;
    focused_.reset();
    if (among.empty()) return nullptr;
    const auto first =
        std::find_if(among.begin(), among.end(), [](const Target& t) { return t.element->focusFirst; });
    focused_ = Ref<Selectable>(*(first != among.end() ? first : among.begin())->element);
    return focused_.rawIfAlive();
}

Selectable* FocusNavigator::focused() {
    return settle(active());
}

Selectable* FocusNavigator::shownFocus() {
    Selectable* s = focused();
    return ringShown_ ? s : nullptr;
}

bool FocusNavigator::holdsArrowKeys() {
    return !active().empty();
}

std::vector<Selectable*> FocusNavigator::targets() {
    std::vector<Selectable*> out;
    for (const Target& t : active()) out.push_back(t.element);
    return out;
}

// ringShown_ is left as it was, so a player who was using the keys still sees the ring in the next
// scene.
void FocusNavigator::reset() {
    focused_.reset();
    held_.reset();
    steppedIn_ = false;
}

// A press on nothing leaves the focus where it was. A pressed element that the keys cannot reach
// is replaced at the next settle().
void FocusNavigator::pointerUsed(Selectable* pressed) {
    ringShown_ = false;
    if (pressed) focused_ = Ref<Selectable>(*pressed);
}

void FocusNavigator::move(const std::vector<Target>& among, Vec2 direction) {
    Selectable* current = settle(among);
    const auto from =
        std::find_if(among.begin(), among.end(), [&](const Target& t) { return t.element == current; });
    if (from == among.end()) return;
    const Vec2 origin = from->rect.center();
    const Target* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (const Target& t : among) {
        if (t.element == current) continue;
        const Vec2 v = t.rect.center() - origin;
        const float along = glm::dot(v, direction);
        // A target must lie at least one canvas pixel ahead, which rules out those behind or
        // exactly level.
        if (along < 1.0f) continue;
        // Straight ahead beats nearer but off to the side.
        const float aside = glm::length(v - direction * along);
        // A target 100 ahead and 0 aside scores 100, while one 40 ahead and 50 aside scores 140
        // and loses although it is nearer. On a tie the earlier in reading order wins, as the
        // comparison is strict.
        const float score = along + 2.0f * aside;
        if (score < bestScore) {
            bestScore = score;
            best = &t;
        }
    }
    if (best) focused_ = Ref<Selectable>(*best->element);
}

void FocusNavigator::step(const std::vector<Target>& among, int by) {
    Selectable* current = settle(among);
    const auto from =
        std::find_if(among.begin(), among.end(), [&](const Target& t) { return t.element == current; });
    if (from == among.end()) return;
    const auto n = static_cast<long long>(among.size());
    // Adding n before the last remainder keeps the index from going negative: with 5 targets,
    // stepping by -1 from index 0 gives (0 - 1 + 5) % 5 = 4. The signed type is needed for that
    // sum.
    const long long at = (static_cast<long long>(from - among.begin()) + by % n + n) % n;
    focused_ = Ref<Selectable>(*among[static_cast<std::size_t>(at)].element);
}

// Returns false when the key points across the slider, so that update() moves the focus instead.
// Along the slider it returns true even if the value cannot go further, which keeps the focus from
// jumping off at the end.
bool FocusNavigator::slide(Slider& slider, Key key) {
    const Vec2 d = directionOf(key);
    const bool along = horizontal(slider) ? d.y == 0.0f : d.x == 0.0f;
    if (!along) return false;
    // Compares screen directions, so the up arrow raises a BottomToTop slider and lowers a
    // TopToBottom one.
    const bool up = glm::dot(d, growthOf(slider)) > 0.0f;
    if (slider.heldByKeys) {
        // There is room for one hold only, so the previous one is released before held_ and
        // heldPoint_ are overwritten.
        letGoOfSlider();
        const float end = up ? slider.maxValue() : slider.minValue();
        if (ui_.dragSlider(slider, end, false)) {
            held_ = Ref<Slider>(slider);
            heldKey_ = key;
            heldPoint_ = slider.pointFor(end);
        }
    } else {
        // keyStep is a fraction of the range: with a range of 0 to 200 and a keyStep of 0.1, one
        // press moves the value by 20.
        const float span = slider.maxValue() - slider.minValue();
        slider.setValue(slider.value() + (up ? 1.0f : -1.0f) * slider.keyStep * span);
    }
    return true;
}

// May be called with nothing held. The pointer release is sent only while the slider is alive, at
// the point stored when the hold began.
void FocusNavigator::letGoOfSlider() {
    if (!held_.rawIfAlive()) {
        held_.reset();
        return;
    }
    ui_.pointerUp(heldPoint_);
    held_.reset();
}

void FocusNavigator::update(Input& input) {
    // A key-held slider rests again once its key is up, or it has gone from the screen.
    if (Slider* s = held_.rawIfAlive(); s && (!input.heldIgnoringClaims(heldKey_) || !s->acceptsPointer())) {
        // The key is asked for past claims because the press that began the hold claimed it
        // further down.
        letGoOfSlider();
    } else if (!s) {
        held_.reset();
    }
    const bool back = input.getKeyDown(Key::Escape);
    const bool tab = input.getKeyDown(Key::Tab);
    const bool press = input.getKeyDown(Key::Return);
    Key arrow = Key::Escape;
    bool anyArrow = false;
    // When several arrows go down in one frame, the last in kArrows wins, so down beats left.
    for (Key k : kArrows) {
        if (input.getKeyDown(k)) {
            arrow = k;
            anyArrow = true;
        }
    }
    // Most frames no navigation key comes: nothing to work out.
    if (!back && !tab && !press && !anyArrow) return;

    std::vector<Target> among = active();
    if (back) {
        // active() has already cleared steppedIn_ if a menu is up, so there Escape goes on to the
        // menu's own button.
        if (steppedIn_) {
            steppedIn_ = false;
            focused_.reset();
            letGoOfSlider();
            input.claim(Key::Escape);
        } else {
            // Searched from the end of the reading order, so the last button that answers wins. If
            // none does, Escape stays unclaimed.
            for (auto it = among.rbegin(); it != among.rend(); ++it) {
                auto* b = dynamic_cast<Button*>(it->element);
                if (b && b->answersBackKey) {
                    ui_.click(*b);
                    input.claim(Key::Escape);
                    break;
                }
            }
        }
    }
    if (tab) {
        if (among.empty()) {
            // Stepping into the driving screen's own controls.
            steppedIn_ = true;
            among = active();
            // With no controls to step into, active() has cleared steppedIn_ again and Tab stays
            // unclaimed.
            if (!among.empty()) {
                // Dropping the old focus makes entry start at the focusFirst element.
                focused_.reset();
                settle(among);
                ringShown_ = true;
                input.claim(Key::Tab);
            }
        } else {
            if (ringShown_) step(among, input.getKey(Key::LeftShift) ? -1 : 1);
            ringShown_ = true;
            input.claim(Key::Tab);
        }
    }
    // With nothing to focus, arrows and Return stay unclaimed and remain the game's, for steering
    // for instance.
    if (among.empty()) return;
    if (anyArrow) {
        input.claim(arrow);
        // A focused slider obeys the arrow even while the ring is hidden; only moving the focus
        // waits for a visible ring.
        auto* slider = dynamic_cast<Slider*>(settle(among));
        if (!(slider && slide(*slider, arrow))) {
            if (ringShown_) move(among, directionOf(arrow));
        }
        ringShown_ = true;
    }
    if (press) {
        // Settled afresh, since a Tab or an arrow in this same frame may have moved the focus;
        // Return then presses the new element. On anything but a button or toggle, Return only
        // brings back the ring and is not claimed.
        Selectable* s = settle(among);
        if (s && (dynamic_cast<Button*>(s) || dynamic_cast<Toggle*>(s))) {
            ui_.click(*s);
            input.claim(Key::Return);
        }
        ringShown_ = true;
    }
}

}  // namespace platform

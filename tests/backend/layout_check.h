#pragma once
// The layout check: what a player sees of the screens at one window size,
// and every place where two things collide. It walks what is drawn, in the
// order it is drawn, and keeps what is not dimmed: whatever lies under a later
// object that takes the pointer (a panel's shade, a dialog's box) is covered.
// Of what is left it reports
//   - a label whose words run out of their own place (a word wider than its
//     box, or more lines than its box holds), measured with the fonts the
//     window draws with at this size;
//   - two controls that overlap, a label over a control or another label, and
//     anything over a picture (the coin box, the mini-map) that is not its own;
//   - a control or a label that sticks out of the panel it belongs to;
//   - while the banner shows, anything in the strip kept for it;
//   - a control or a label under a native ad, under the on-screen driving
//     controls while they show, or under the notice of where a screenshot went
//     while it shows.
// Objects inside one another (a button and its label, a lock on its level)
// belong together and never collide.

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "backend/sdl_gl/font_set.h"
#include "backend/sdl_gl/input_router.h"
#include "backend/sdl_gl/screen_message.h"
#include "backend/sdl_gl/text_layout.h"
#include "platform/ads/ad_service.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_viewport.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace layout_testing {

using platform::Rect;

inline bool overlap(const Rect& a, const Rect& b, float slack = 0.5f) {
    return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height &&
           b.y + slack < a.y + a.height;
}

inline bool inside(const Rect& inner, const Rect& outer, float slack = 1.0f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

inline std::string describe(const Rect& r) {
    std::ostringstream s;
    s << "[" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.width) << "x"
      << std::lround(r.height) << "]";
    return s.str();
}

// The strip along the bottom of the canvas that the banner sits in, as wide as the canvas.
inline Rect bannerStrip(const platform::AdServiceConfig& config) {
    float top = platform::Canvas::kReferenceHeight;
    for (const auto& [placement, r] : config.bannerRects) top = std::min(top, r.y);
    return Rect{0.0f, top, platform::Canvas::kReferenceWidth, platform::Canvas::kReferenceHeight - top};
}

class LayoutCheck {
public:
    LayoutCheck(platform::Engine& engine, const platform::sdl_gl::FontSet& fonts, int windowWidth,
                int windowHeight, const platform::sdl_gl::InputRouter* input = nullptr,
                const platform::sdl_gl::ScreenMessage* notice = nullptr)
        : engine_(engine), fonts_(fonts), view_(windowWidth, windowHeight), input_(input), notice_(notice) {}

    // Every collision on the screen as it stands; empty when the screen is sound.
    std::vector<std::string> problems() {
        collect();
        std::vector<std::string> out;
        const auto say = [&](const std::string& line) { out.push_back(line); };
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const Item& a = items_[i];
            if (!a.live) continue;
            if (a.kind == Kind::Label) checkLabelFits(a, say);
            if (a.kind != Kind::Cover) checkWithinPanel(a, say);
            for (std::size_t j = i + 1; j < items_.size(); ++j) {
                const Item& b = items_[j];
                if (!b.live || related(a, b)) continue;
                // A panel drawn later over part of something that still shows: half hidden.
                if (b.kind == Kind::Cover && a.kind != Kind::Cover && overlap(a.box, b.rect)) {
                    say(kindName(a.kind) + " '" + a.object->name() + "' " + describe(a.box) +
                        " is half under '" + b.object->name() + "' " + describe(b.rect));
                    continue;
                }
                if (a.kind == Kind::Cover || b.kind == Kind::Cover) continue;
                if (a.kind == Kind::Picture && b.kind == Kind::Picture) continue;
                if (overlap(a.box, b.box)) {
                    say(kindName(a.kind) + " '" + a.object->name() + "' " + describe(a.box) +
                        " collides with " + kindName(b.kind) + " '" + b.object->name() + "' " +
                        describe(b.box));
                }
            }
        }
        checkAds(say);
        checkDrivingControls(say);
        checkNotice(say);
        return out;
    }

    // The names of what the player sees and can use (for a test that a screen shows what it should).
    std::vector<std::string> liveNames() {
        collect();
        std::vector<std::string> out;
        for (const Item& i : items_) {
            if (i.live && i.kind != Kind::Cover) out.push_back(i.object->name());
        }
        return out;
    }

private:
    // A control takes presses; a label is words; a picture is an image that lets presses through; a
    // cover is an image that takes them (a panel, a shade): it dims what it lies over.
    enum class Kind { Control, Label, Picture, Cover };
    struct Item {
        platform::GameObject* object;
        Kind kind;
        Rect rect;  // its screen rectangle, canvas pixels
        Rect box;   // what it fills: the rectangle, or for a label where its words land
        int fontSize = 0;
        bool live = true;
    };

    static std::string kindName(Kind k) {
        switch (k) {
            case Kind::Control:
                return "control";
            case Kind::Label:
                return "label";
            case Kind::Picture:
                return "picture";
            case Kind::Cover:
                break;
        }
        return "panel";
    }

    static bool isUnder(const platform::GameObject& o, const platform::GameObject& root) {
        for (const platform::GameObject* p = &o; p; p = p->parentObject()) {
            if (p == &root) return true;
        }
        return false;
    }
    static bool related(const Item& a, const Item& b) {
        return isUnder(*a.object, *b.object) || isUnder(*b.object, *a.object);
    }

    Rect toCanvas(const Rect& window) const {
        const platform::Vec2 p = view_.toCanvas({window.x, window.y});
        return {p.x, p.y, window.width / view_.scale(), window.height / view_.scale()};
    }
    Rect toWindow(const Rect& canvas) const {
        const platform::Vec2 p = view_.toWindow({canvas.x, canvas.y});
        return {p.x, p.y, canvas.width * view_.scale(), canvas.height * view_.scale()};
    }

    // Where the words of a label land, as the window draws them at this size, back in canvas pixels;
    // the line spacing above the capitals and below the letters is left out.
    Rect wordsOf(const platform::Text& t, const Rect& rect) const {
        const float size = static_cast<float>(std::clamp(t.fontSize, 1, 400)) * view_.scale();
        const Rect w = platform::sdl_gl::TextLayout::extent(fonts_.pick(size, t.bold), size, toWindow(rect),
                                                            t.text, t.alignment);
        Rect c = toCanvas(w);
        const float f = static_cast<float>(t.fontSize);
        c.y += 0.12f * f;
        c.height = std::max(0.0f, c.height - 0.22f * f);
        return c;
    }

    void collect() {
        items_.clear();
        for (platform::GameObject* o : engine_.service<platform::UiSystem>().drawOrder()) {
            const auto* sr = o->getComponent<platform::ScreenRect>();
            if (!sr || o->getComponent<platform::Canvas>()) continue;
            const Rect r = sr->worldRect();
            const platform::Selectable* control = nullptr;
            for (const platform::Selectable* s : o->getComponents<platform::Selectable>()) {
                if (s->enabled()) control = s;
            }
            const auto* image = o->getComponent<platform::Image>();
            const bool drawnImage = image && image->enabled() && image->colour.w > 0.02f;
            if (control) {
                items_.push_back({o, Kind::Control, r, r});
            } else if (drawnImage) {
                items_.push_back({o, image->raycastTarget ? Kind::Cover : Kind::Picture, r, r});
            }
            const auto* text = o->getComponent<platform::Text>();
            if (text && text->enabled() && !text->text.empty() && text->colour.w > 0.02f) {
                items_.push_back({o, Kind::Label, r, wordsOf(*text, r), text->fontSize});
            }
        }
        // Dimmed: its middle under a later cover that is not its own panel.
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const platform::Vec2 c = items_[i].box.center();
            for (std::size_t j = i + 1; j < items_.size() && items_[i].live; ++j) {
                const Item& cover = items_[j];
                if (cover.kind == Kind::Cover && !related(items_[i], cover) && cover.rect.contains(c))
                    items_[i].live = false;
            }
        }
    }

    template <class Say>
    void checkLabelFits(const Item& label, Say& say) const {
        const float f = static_cast<float>(label.fontSize);
        if (label.box.width > label.rect.width + 1.0f) {
            say("label '" + label.object->name() + "' is wider than its place: " + describe(label.box) +
                " in " + describe(label.rect));
        }
        if (label.box.height > label.rect.height + 0.25f * f) {
            say("label '" + label.object->name() + "' has more lines than its place holds: " +
                describe(label.box) + " in " + describe(label.rect));
        }
    }

    // Inside the nearest panel above it (an image that belongs to the same screen).
    template <class Say>
    void checkWithinPanel(const Item& item, Say& say) const {
        for (const platform::GameObject* p = item.object->parentObject(); p; p = p->parentObject()) {
            if (p->getComponent<platform::Canvas>()) return;
            const auto* image = p->getComponent<platform::Image>();
            const auto* sr = p->getComponent<platform::ScreenRect>();
            if (!image || !image->enabled() || !sr) continue;
            if (!inside(item.box, sr->worldRect(), 2.0f)) {
                say(kindName(item.kind) + " '" + item.object->name() + "' " + describe(item.box) +
                    " sticks out of '" + p->name() + "' " + describe(sr->worldRect()));
            }
            return;
        }
    }

    template <class Say>
    void checkAds(Say& say) const {
        auto* ads = engine_.findService<platform::AdService>();
        if (!ads) return;
        const platform::AdOverlay overlay = ads->overlay();
        std::vector<std::pair<std::string, Rect>> taken;
        if (overlay.banner) taken.push_back({"the banner's strip", bannerStrip(ads->config())});
        for (const auto& n : overlay.natives) taken.push_back({"a native ad", n.rect});
        for (const Item& i : items_) {
            if (!i.live || i.kind == Kind::Cover) continue;
            for (const auto& [what, r] : taken) {
                if (overlap(i.box, r)) {
                    say(kindName(i.kind) + " '" + i.object->name() + "' " + describe(i.box) + " lies in " +
                        what + " " + describe(r));
                }
            }
        }
    }

    template <class Say>
    void checkDrivingControls(Say& say) const {
        if (!input_ || !input_->controls().visible()) return;
        for (const Rect& c : input_->controls().shownAreas()) {
            for (const Item& i : items_) {
                if (i.live && i.kind != Kind::Cover && overlap(i.box, c)) {
                    say(kindName(i.kind) + " '" + i.object->name() + "' " + describe(i.box) +
                        " lies under an on-screen driving control " + describe(c));
                }
            }
        }
    }

    template <class Say>
    void checkNotice(Say& say) const {
        if (!notice_ || notice_->showing().empty()) return;
        const Rect strip = notice_->area(fonts_, view_);
        if (!inside(strip, view_.windowInCanvas())) {
            say("the notice '" + notice_->showing() + "' " + describe(strip) + " runs out of the window");
        }
        for (const Item& i : items_) {
            if (i.live && i.kind != Kind::Cover && overlap(i.box, strip)) {
                say(kindName(i.kind) + " '" + i.object->name() + "' " + describe(i.box) +
                    " lies under the notice '" + notice_->showing() + "' " + describe(strip));
            }
        }
    }

    platform::Engine& engine_;
    const platform::sdl_gl::FontSet& fonts_;
    platform::CanvasViewport view_;
    const platform::sdl_gl::InputRouter* input_;
    const platform::sdl_gl::ScreenMessage* notice_;
    std::vector<Item> items_;
};

}  // namespace layout_testing

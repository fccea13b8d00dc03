// The interface model in the window: images and texts appear where their
// rectangles say (the 1920 x 1080 canvas scaled to 320 x 180, a sixth), and
// SDL pointer events reach buttons, while the game does not see a press the
// interface took.

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_viewport.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/text.h"
#include "window_fixture.h"

namespace {

using platform::Colour;
using platform::Rect;
using platform::Vec2;

// Places interface objects in canvas units, draws or sends SDL events through the session, and
// checks pixels, click counts and the pointer state the game sees. screenObject() puts the objects
// of a test under one shared canvas, and onWindow() turns their rectangles into window pixels with
// this scale. Events are only queued when pushed; the next frame handles them, so a check on input
// has to follow a frame. The scale holds for the default window size, and a test with another size
// has to use CanvasViewport instead.
constexpr float kScale = 320.0f / 1920.0f;

// Multiplies without any offset, so it fits only a window that the canvas fills without bars. A
// rectangle at (960, 540) of 600 x 300 becomes (160, 90) of 100 x 50.
Rect onWindow(const Rect& canvas) {
    return {canvas.x * kScale, canvas.y * kScale, canvas.width * kScale, canvas.height * kScale};
}

// The middle of a rectangle, shrunk so edges (antialiased) do not count.
Rect inner(const Rect& r) {
    // Cuts a fifth off each side: (160, 90) of 100 x 50 becomes (180, 100) of 60 x 30.
    return {r.x + r.width * 0.2f, r.y + r.height * 0.2f, r.width * 0.6f, r.height * 0.6f};
}

class ScreenInputTest : public window_testing::WindowFixture {
protected:
    platform::GameObject& screenObject(const std::string& name, const Rect& rect) {
        // The canvas is made on the first call and shared by later ones, so a test that builds its
        // own canvas should not call this as well.
        if (!canvas_) {
            canvas_ = &object("Canvas");
            canvas_->addComponent<platform::Canvas>();
        }
        auto& o = object(name, canvas_);
        o.addComponent<platform::ScreenRect>(rect);
        return o;
    }
    // Counts pixels in `area` whose colour is close to `wanted`.
    static int countNear(const platform::sdl_gl::Pixels& shot, const Rect& area, const Colour& wanted) {
        int n = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
                const Colour c = shot.at(x, y);
                // Distance in red, green and blue, without alpha. Against pure red, (0.9, 0.1,
                // 0.1) is about 0.17 away and counts, while (0.8, 0.2, 0.2) is about 0.35 away and
                // does not.
                if (glm::length(glm::vec3(c) - glm::vec3(wanted)) < 0.25f) ++n;
            }
        }
        return n;
    }
    // Takes canvas units and stores window pixels, so 960 becomes 160. The event waits in SDL's
    // queue until a frame is run.
    void pushMouse(Uint32 type, float canvasX, float canvasY) {
        SDL_Event e{};
        e.type = type;
        // Marks the event as coming from the session's window, as a real press would be.
        e.button.windowID = SDL_GetWindowID(session->window().window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(canvasX * kScale);
        e.button.y = static_cast<int>(canvasY * kScale);
        // SDL_PushEvent() returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative value on error. A failed ASSERT leaves only this helper, not the test that
        // called it.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

private:
    // Not owned here. GoogleTest builds a new fixture for each test, so this starts as null every
    // time.
    platform::GameObject* canvas_ = nullptr;
};

TEST_F(ScreenInputTest, ImageAndTextAppearWhereTheirRectanglesSay) {
    const Rect imageRect{960.0f, 540.0f, 600.0f, 300.0f};
    screenObject("Panel", imageRect).addComponent<platform::Image>(Colour{1.0f, 0.0f, 0.0f, 1.0f});
    const Rect textRect{120.0f, 120.0f, 700.0f, 300.0f};
    auto& label = screenObject("Title", textRect).addComponent<platform::Text>("WWW");
    label.fontSize = 200;
    label.colour = Colour{0.0f, 1.0f, 0.0f, 1.0f};
    label.alignment = platform::TextAnchor::MiddleCenter;
    open();
    const platform::sdl_gl::Pixels shot = frameAndCapture();

    const Rect image = onWindow(imageRect);
    const Colour inside = shot.mean(inner(image));
    EXPECT_GT(inside.x, 0.9f);
    EXPECT_LT(inside.y, 0.1f);
    // The square ends 5 pixels short of the image's upper left corner, so smoothed edges cannot
    // reach it.
    EXPECT_EQ(countNear(shot, Rect{image.x - 20.0f, image.y - 20.0f, 15.0f, 15.0f}, Colour{1, 0, 0, 1}), 0)
        << "nothing red outside the image";

    const Rect text = onWindow(textRect);
    // Asks for a number of pixels and not a mean colour, because glyphs cover only part of their
    // rectangle.
    EXPECT_GT(countNear(shot, text, Colour{0, 1, 0, 1}), 60) << "green glyphs inside the text's rectangle";
    // Strips to the right of the text and below it, each 2 pixels away, catch glyphs that run out
    // of the rectangle.
    EXPECT_EQ(
        countNear(shot, Rect{text.x + text.width + 2.0f, text.y, 60.0f, text.height}, Colour{0, 1, 0, 1}), 0);
    EXPECT_EQ(
        countNear(shot, Rect{text.x, text.y + text.height + 2.0f, text.width, 40.0f}, Colour{0, 1, 0, 1}), 0);
}

TEST_F(ScreenInputTest, InANarrowerWindowTheCanvasIsScaledWholeBetweenBars) {
    const Rect imageRect{0.0f, 0.0f, 480.0f, 270.0f};
    screenObject("Corner", imageRect).addComponent<platform::Image>(Colour{0.0f, 0.0f, 1.0f, 1.0f});
    open(240, 180);
    const platform::sdl_gl::Pixels shot = frameAndCapture();
    ASSERT_EQ(shot.width(), 240);
    // 4:3 holds the 16:9 canvas at an eighth of its size, with bars above and below.
    const platform::CanvasViewport view(240, 180);
    // The scale is 240 / 1920 = 0.125, which makes the canvas 135 high; the remaining 45 pixels
    // are split into two bars of 22.5.
    const Vec2 corner = view.toWindow({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(corner.y, 22.5f);
    // onWindow() would be wrong here, so the place comes from the viewport: 60 x 33.75 pixels,
    // starting below the upper bar.
    const Rect onScreen{corner.x, corner.y, imageRect.width * view.scale(), imageRect.height * view.scale()};
    EXPECT_GT(shot.mean(inner(onScreen)).z, 0.9f);
    // Rows 2 to 17 lie wholly inside the upper bar.
    EXPECT_LT(shot.mean(Rect{2.0f, 2.0f, 40.0f, 15.0f}).z, 0.1f)
        << "the bar above the canvas is not the image";
}

enum class Pointer { Mouse, Finger };

void PrintTo(Pointer p, std::ostream* os) {
    *os << (p == Pointer::Mouse ? "mouse" : "finger");
}

// Runs the same click test with mouse and touch events; press() picks the kind from the parameter.
class PointerClickTest : public ScreenInputTest, public ::testing::WithParamInterface<Pointer> {
protected:
    void press(bool down, float canvasX, float canvasY) {
        if (GetParam() == Pointer::Mouse) {
            pushMouse(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, canvasX, canvasY);
            return;
        }
        SDL_Event e{};
        e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
        // Press and release carry the same id, so they belong to one touch.
        e.tfinger.fingerId = 7;
        // SDL gives touch positions as a fraction of the window, from 0 to 1, so 960 becomes 0.5.
        // Dividing by the canvas size is right only because the canvas fills this window.
        e.tfinger.x = canvasX / 1920.0f;
        e.tfinger.y = canvasY / 1080.0f;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
};

TEST_P(PointerClickTest, ClickFromSdlEventsReachesTheButtonListener) {
    auto& o = screenObject("Play", Rect{800.0f, 400.0f, 320.0f, 160.0f});
    o.addComponent<platform::Image>(Colour{0.2f, 0.4f, 0.9f, 1.0f});
    auto& button = o.addComponent<platform::Button>();
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    open();
    frameAndCapture();

    // (960, 480) is the middle of the button. Press and release both wait for the one frame that
    // follows, so a quick tap within a single frame must still give a click.
    press(true, 960.0f, 480.0f);
    press(false, 960.0f, 480.0f);
    session->frame(1.0 / 60.0);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(engine.input().getPointerButtonDown(0))
        << "the game does not see a press the interface took";

    // Pressed on the button, released away from it: no click.
    press(true, 960.0f, 480.0f);
    press(false, 200.0f, 900.0f);
    session->frame(1.0 / 60.0);
    // The count stays at the 1 from the first pair; a button that fired on the press alone would
    // give 2.
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, PointerClickTest, ::testing::Values(Pointer::Mouse, Pointer::Finger),
                         [](const ::testing::TestParamInfo<Pointer>& info) {
                             // The suffix for the test's name, kept apart from PrintTo(), which
                             // writes the value in failure messages.
                             return std::string(info.param == Pointer::Mouse ? "Mouse" : "Finger");
                         });

// The pointer shows the system's arrow over the window, from the first frame on, while it moves over
// the screens and presses on them.
TEST_F(ScreenInputTest, ThePointerKeepsTheSystemArrowShown) {
    auto& canvas = object("Canvas");
    canvas.addComponent<platform::Canvas>();
    canvas.addComponent<platform::ScreenRect>(Rect{0, 0, 1920, 1080});
    auto& button = object("Button", &canvas);
    button.addComponent<platform::ScreenRect>(Rect{100, 100, 400, 200});
    button.addComponent<platform::Image>();
    button.addComponent<platform::Button>();
    open();
    frameAndCapture();
    // Kept from the first frame on and compared by pointer below, so putting another cursor in its
    // place at any time shows up.
    SDL_Cursor* arrow = SDL_GetCursor();
    EXPECT_NE(arrow, nullptr);
    EXPECT_NE(arrow, SDL_GetDefaultCursor()) << "the system's arrow, not SDL's own drawing of one";
    // SDL_QUERY asks for the state without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    // Two rounds of move, press and release. x runs from 30 to 55 at y = 25 in window pixels,
    // which stays on the button, about 17 to 83 across and 17 to 50 down.
    for (int i = 0; i < 6; ++i) {
        SDL_Event e{};
        e.type = i % 3 == 0 ? SDL_MOUSEMOTION : (i % 3 == 1 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
        // SDL_Event is a union whose motion and button members both begin with the type, the time
        // and the window id, so this one write serves all three kinds.
        e.motion.windowID = SDL_GetWindowID(session->window().window());
        e.motion.x = 30 + 5 * i;
        e.motion.y = 25;
        if (e.type != SDL_MOUSEMOTION) {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = 30 + 5 * i;
            e.button.y = 25;
        }
        SDL_PushEvent(&e);
        frameAndCapture();
        EXPECT_EQ(SDL_GetCursor(), arrow) << "frame " << i;
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE) << "frame " << i;
    }
}

TEST_F(ScreenInputTest, PressOnEmptyScreenGoesToTheGame) {
    auto& o = screenObject("Play", Rect{800.0f, 400.0f, 320.0f, 160.0f});
    o.addComponent<platform::Image>();
    int clicks = 0;
    o.addComponent<platform::Button>().onClick.addListener([&] { ++clicks; });
    open();
    // (200, 200) is left of and above the button, which starts at (800, 400).
    pushMouse(SDL_MOUSEBUTTONDOWN, 200.0f, 200.0f);
    // Press and release get a frame each, because the Down and Up queries are each checked right
    // after the frame that handled the event.
    session->frame(1.0 / 60.0);
    EXPECT_TRUE(engine.input().getPointerButtonDown(0));
    pushMouse(SDL_MOUSEBUTTONUP, 200.0f, 200.0f);
    session->frame(1.0 / 60.0);
    EXPECT_TRUE(engine.input().getPointerButtonUp(0));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScreenInputTest, PressedButtonIsDrawnDarkerUntilReleased) {
    const Rect rect{800.0f, 400.0f, 320.0f, 160.0f};
    auto& o = screenObject("Play", rect);
    o.addComponent<platform::Image>(Colour{0.2f, 0.8f, 0.9f, 1.0f});
    o.addComponent<platform::Button>();
    open();
    const float idle = frameAndCapture().meanBrightness(inner(onWindow(rect)));
    // No release is queued yet, so the next picture shows the button held down.
    pushMouse(SDL_MOUSEBUTTONDOWN, 960.0f, 480.0f);
    const float held = frameAndCapture().meanBrightness(inner(onWindow(rect)));
    pushMouse(SDL_MOUSEBUTTONUP, 960.0f, 480.0f);
    const float after = frameAndCapture().meanBrightness(inner(onWindow(rect)));
    // The image's colour has a brightness of about 0.63, so drawn as given it must fall below
    // about 0.54 while held.
    EXPECT_LT(held, idle * 0.85f);
    // Compared with the held picture, so a button that stays dark after its release fails.
    EXPECT_GT(after, held * 1.1f);
}

}  // namespace

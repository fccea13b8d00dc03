#pragma once
// Turns SDL's events into the engine's input. Presses go, in this order, to a
// showing ad, to the interface model (where it has something under the
// pointer), to the on-screen driving controls, and otherwise to the game; a
// pointer then belongs to what took its press until it lifts. Game input
// (pointer buttons and motion) is ignored while the interface wants the
// pointer. Escape and the device's back key reach the game as Escape, except
// while a full-screen ad shows (they close an interstitial). Keys, game
// controllers, the controls and tilt are written into the vehicle input feed
// before each frame; H and the controller's Y button hold the horn.
//
// The on-screen driving controls show while the truck is driven by pointer
// (a finger, or the mouse pressing the game), and hide as soon as a key or a
// pad is used; before any input they show only for the wheel and tilt schemes,
// which a player picks to drive on screen.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "backend/sdl_gl/driving_controls.h"
#include "backend/sdl_gl/gamepads.h"
#include "backend/sdl_gl/tilt_sensor.h"
#include "platform/input.h"
#include "platform/ui/canvas_viewport.h"
#include "platform/vehicle/vehicle_input.h"

namespace platform {
class Engine;
}

namespace platform::sdl_gl {

class InputRouter {
public:
    // The pointer id of the mouse; fingers use SDL's finger ids.
    static constexpr std::int64_t kMouse = -1;

    explicit InputRouter(Engine& engine);

    // The window's size in points, which pointer events are in.
    void setWindowSize(int width, int height);
    // ImGui's own windows (if any) want the pointer.
    void setImGuiWantsPointer(bool on) { imguiWantsPointer_ = on; }

    void handle(const SDL_Event& event);
    // Once per frame before the engine steps: motion axes, on-screen control visibility and the
    // driving input.
    void beforeStep();

    DrivingControls& controls() { return controls_; }
    const Gamepads& gamepads() const { return gamepads_; }
    const DrivingControls& controls() const { return controls_; }
    CanvasViewport viewport() const { return CanvasViewport(width_, height_); }
    // The driving input the keyboard, controllers, on-screen controls and tilt give now.
    VehicleInput drivingInput() const;
    // Something of the interface (an ad, a screen object, ImGui) is under this window point.
    bool interfaceWantsPointer(Vec2 windowPoint) const;

    // What the player used last: the on-screen controls follow it.
    enum class LastInput { None, Pointer, Keys };
    LastInput lastInput() const { return lastInput_; }
    // The on-screen controls are wanted now (while a truck is driven).
    bool controlsWanted() const;

private:
    enum class Owner { Ads, Interface, Controls, Game };

    void press(std::int64_t pointer, Vec2 windowPoint);
    void move(std::int64_t pointer, Vec2 windowPoint, Vec2 delta);
    void release(std::int64_t pointer, Vec2 windowPoint);
    void key(const SDL_Keysym& key, bool down);
    // A key of the game from the keyboard or a pad; `source` tells one key or button from another.
    void gameKey(Key key, bool down, int source);
    bool keyHeld(SDL_Scancode code) const { return keys_.count(code) != 0; }

    Engine& engine_;
    int width_ = 1280;
    int height_ = 720;
    bool imguiWantsPointer_ = false;
    DrivingControls controls_;
    Gamepads gamepads_;
    TiltSensor tilt_;
    std::map<std::int64_t, Owner> owners_;
    // The one pointer the interface follows (the mouse, or the first finger on it).
    std::optional<std::int64_t> interfacePointer_;
    // The pointer the game sees as its button 0 (the mouse, or the first finger the game got).
    std::optional<std::int64_t> gamePointer_;
    // Keys held, by where they sit on the keyboard.
    std::set<SDL_Scancode> keys_;
    // Keys and pad buttons whose press an ad took; their release is the ad's too.
    std::set<int> swallowed_;
    Vec2 mouse_{0.0f};
    bool mouseInside_ = false;
    Vec2 motion_{0.0f};
    float wheel_ = 0.0f;
    bool droveLastFrame_ = false;
    LastInput lastInput_ = LastInput::None;
    // A truck is being driven (the controls may show).
    bool driving_ = false;
    // The controller's horn button (Y) is held.
    bool padHorn_ = false;
};

}  // namespace platform::sdl_gl

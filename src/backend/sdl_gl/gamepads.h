#pragma once
// The game controllers plugged in, opened as they arrive and closed as they
// go. Driving reads the first one that is moved.

#include <SDL.h>

#include <map>

namespace platform::sdl_gl {

class Gamepads {
public:
    struct Driving {
        float steer = 0.0f;         // left stick, -1 .. 1
        bool steerIsOnOff = false;  // the steer is the pad's arrows, not the stick
        float throttle = 0.0f;      // right trigger minus left trigger, -1 .. 1
        bool brake = false;         // X / square
        bool handbrake = false;     // A / cross
        bool active() const { return steer != 0.0f || throttle != 0.0f || brake || handbrake; }
    };
    // Stick travel ignored round the centre, so a worn stick does not steer.
    static constexpr float kDeadZone = 0.18f;

    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Device added and removed events; true when the event was one of them.
    bool handle(const SDL_Event& event);
    // With `crossSteers` off the cross (D-pad) and A are the interface's: they move its focus and
    // press, and neither steers nor holds the handbrake.
    Driving driving(bool crossSteers = true) const;
    std::size_t count() const { return open_.size(); }

    // A raw axis value (-32768 .. 32767) with the dead zone taken out, in -1 .. 1.
    static float shaped(int raw);

private:
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};

}  // namespace platform::sdl_gl

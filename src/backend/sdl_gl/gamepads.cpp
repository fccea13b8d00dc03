/*
 * Keeps a map of open controllers keyed by SDL's instance id and turns the state of one of them
 * into driving values. Device events passed to handle() fill and empty the map; driving() polls
 * the pads in it, and the destructor closes whatever is still open.
 */
#include "backend/sdl_gl/gamepads.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl_gl {

Gamepads::~Gamepads() {
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
}

bool Gamepads::handle(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // An added event carries a device index, a removed event an instance id, so the id is
        // looked up here for the map key.
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (open_.count(id)) {
                // SDL counts opens per device: this close gives back only the extra one, and the
                // stored pointer stays valid.
                SDL_GameControllerClose(pad);
            } else {
                open_[id] = pad;
            }
        }
        return true;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        auto it = open_.find(event.cdevice.which);
        if (it != open_.end()) {
            SDL_GameControllerClose(it->second);
            open_.erase(it);
        }
        return true;
    }
    return false;
}

// Rescales what lies past the dead zone so output starts from 0 without a jump: raw 16384 is about
// 0.5, giving (0.5 - 0.18) / 0.82, about 0.39. The clamp catches -32768, which divides to just
// under -1.
float Gamepads::shaped(int raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float magnitude = std::fabs(v);
    if (magnitude <= kDeadZone) return 0.0f;
    return std::copysign((magnitude - kDeadZone) / (1.0f - kDeadZone), v);
}

Gamepads::Driving Gamepads::driving(bool crossSteers) const {
    for (const auto& [id, pad] : open_) {
        Driving d;
        d.steer = shaped(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
        const bool left = crossSteers && SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0;
        const bool right = crossSteers && SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0;
        // Both arrows together cancel out and leave the stick's value.
        if (left != right) {
            d.steer = left ? -1.0f : 1.0f;
            d.steerIsOnOff = true;
        }
        const float gas = shaped(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        const float back = shaped(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        d.throttle = std::clamp(gas - back, -1.0f, 1.0f);
        d.brake = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_X) != 0;
        d.handbrake = crossSteers && SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_A) != 0;
        // Pads are not blended: the lowest instance id with any input wins.
        if (d.active()) return d;
    }
    return {};
}

}  // namespace platform::sdl_gl

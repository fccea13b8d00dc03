#include "backend/sdl_gl/input_router.h"

#include <algorithm>
#include <cmath>

#include "backend/sdl_gl/ad_overlay_painter.h"
#include "platform/ads/ad_service.h"
#include "platform/engine.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_global_settings.h"
#include "platform/vehicle/vehicle_input_feed.h"

namespace platform::sdl_gl {

namespace {

// The driving keys go by where they sit on the keyboard (W, A, S and D are the same four keys on
// an AZERTY or a Dvorak layout); the others by what they say (P for pause wherever P is).
std::optional<Key> keyOf(const SDL_Keysym& key) {
    switch (key.scancode) {
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        default:
            break;
    }
    switch (key.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_h:
            return Key::H;
        case SDLK_r:
            return Key::R;
        case SDLK_p:
            return Key::P;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_f:
            return Key::F;
        case SDLK_F3:
            return Key::F3;
        default:
            return std::nullopt;
    }
}

// What a game pad's buttons stand for on the interface and in the game; the sticks, triggers, X
// and A also drive (Gamepads::driving).
std::optional<Key> padKeyOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Return;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::P;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::H;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::Tab;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::F;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::RightArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::DownArrow;
        default:
            return std::nullopt;
    }
}

// Mouse buttons as the engine numbers them: 0 left, 1 right, 2 middle.
int buttonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return 3 + static_cast<int>(sdlButton);
    }
}

}  // namespace

InputRouter::InputRouter(Engine& engine) : engine_(engine) {}

void InputRouter::setWindowSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    controls_.setWindowSize(width_, height_);
}

bool InputRouter::interfaceWantsPointer(Vec2 windowPoint) const {
    if (imguiWantsPointer_) return true;
    const CanvasViewport view = viewport();
    const Vec2 canvas = view.toCanvas(windowPoint);
    if (AdService* ads = engine_.findService<AdService>();
        ads && AdOverlayPainter::covers(ads->overlay(), canvas)) {
        return true;
    }
    if (engine_.service<UiSystem>().topmostAt(canvas)) return true;
    return controls_.controlAt(canvas) != DrivingControls::Control::None;
}

void InputRouter::press(std::int64_t pointer, Vec2 windowPoint) {
    const Vec2 canvas = viewport().toCanvas(windowPoint);
    Owner owner = Owner::Game;
    AdService* ads = engine_.findService<AdService>();
    UiSystem& ui = engine_.service<UiSystem>();
    if (ads && AdOverlayPainter::covers(ads->overlay(), canvas)) {
        owner = Owner::Ads;
    } else if (ui.topmostAt(canvas) && (!interfacePointer_ || *interfacePointer_ == pointer)) {
        owner = Owner::Interface;
    } else {
        // A press on the driving view: the pointer drives now, so the controls come up under it.
        lastInput_ = LastInput::Pointer;
        controls_.setVisible(driving_ && controlsWanted());
        if (controls_.pointerDown(pointer, canvas)) owner = Owner::Controls;
    }
    owners_[pointer] = owner;
    if (owner == Owner::Interface) {
        interfacePointer_ = pointer;
        ui.pointerDown(canvas);
    }
    // The first pointer the game gets is its pointer button 0, a finger as well as the mouse.
    if (owner == Owner::Game && !gamePointer_ && !imguiWantsPointer_) {
        gamePointer_ = pointer;
        engine_.input().setPointerPosition(windowPoint);
        engine_.input().setPointerButton(0, true);
    }
}

void InputRouter::move(std::int64_t pointer, Vec2 windowPoint, Vec2 delta) {
    const Vec2 canvas = viewport().toCanvas(windowPoint);
    if (pointer == kMouse) {
        mouse_ = windowPoint;
        mouseInside_ = true;
    }
    if (gamePointer_ ? *gamePointer_ == pointer : pointer == kMouse)
        engine_.input().setPointerPosition(windowPoint);
    auto it = owners_.find(pointer);
    const std::optional<Owner> owner = it == owners_.end() ? std::nullopt : std::optional<Owner>(it->second);
    if (owner == Owner::Controls) controls_.pointerMove(pointer, canvas);
    // The interface follows its pointer for dragging, and the free mouse for hovering.
    if (owner == Owner::Interface || (!owner && pointer == kMouse && !interfacePointer_)) {
        engine_.service<UiSystem>().pointerMove(canvas);
    }
    const bool free = !owner && !interfaceWantsPointer(windowPoint);
    if ((owner == Owner::Game && gamePointer_ == pointer) || (pointer == kMouse && free)) motion_ += delta;
}

void InputRouter::release(std::int64_t pointer, Vec2 windowPoint) {
    const Vec2 canvas = viewport().toCanvas(windowPoint);
    auto it = owners_.find(pointer);
    if (it == owners_.end()) return;
    const Owner owner = it->second;
    owners_.erase(it);
    switch (owner) {
        case Owner::Ads:
            if (AdService* ads = engine_.findService<AdService>()) AdOverlayPainter::release(*ads, canvas);
            break;
        case Owner::Interface:
            engine_.service<UiSystem>().pointerUp(canvas);
            interfacePointer_.reset();
            break;
        case Owner::Controls:
            controls_.pointerUp(pointer);
            break;
        case Owner::Game:
            if (gamePointer_ == pointer) {
                engine_.input().setPointerButton(0, false);
                gamePointer_.reset();
            }
            break;
    }
}

void InputRouter::key(const SDL_Keysym& sym, bool down) {
    if (down) {
        keys_.insert(sym.scancode);
        lastInput_ = LastInput::Keys;
    } else {
        keys_.erase(sym.scancode);
    }
    const std::optional<Key> k = keyOf(sym);
    if (k) gameKey(*k, down, sym.scancode);
}

void InputRouter::gameKey(Key k, bool down, int source) {
    // A full-screen ad takes the interface's keys while it shows, as it takes every press: the back
    // key or Return closes an interstitial, a rewarded video plays on (its close button is the way
    // out), and the game hears neither press nor release of any of them.
    const bool interfaceKey = k == Key::Escape || k == Key::Return || k == Key::Tab || k == Key::P ||
                              k == Key::LeftArrow || k == Key::RightArrow || k == Key::UpArrow ||
                              k == Key::DownArrow;
    if (interfaceKey) {
        if (down) {
            AdService* ads = engine_.findService<AdService>();
            if (ads && ads->interstitialShowing()) {
                if (k == Key::Escape || k == Key::Return) ads->closeInterstitial();
                swallowed_.insert(source);
                return;
            }
            if (ads && ads->rewardedShowing()) {
                swallowed_.insert(source);
                return;
            }
        } else if (swallowed_.erase(source)) {
            return;
        }
    }
    engine_.input().setKey(k, down);
}

void InputRouter::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!e.key.repeat) key(e.key.keysym, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            move(kMouse, Vec2{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                 Vec2{static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) {
                mouse_ = p;
                if (down) {
                    press(kMouse, p);
                } else {
                    release(kMouse, p);
                }
            } else if (!down || !interfaceWantsPointer(p)) {
                engine_.input().setPointerButton(buttonOf(e.button.button), down);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID && !interfaceWantsPointer(mouse_)) {
                wheel_ += e.wheel.preciseY;
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vec2 p{e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_)};
            const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) press(id, p);
            if (e.type == SDL_FINGERMOTION) {
                move(id, p,
                     Vec2{e.tfinger.dx * static_cast<float>(width_),
                          e.tfinger.dy * static_cast<float>(height_)});
            }
            if (e.type == SDL_FINGERUP) release(id, p);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) mouseInside_ = false;
            // Keys held when the window lost focus never send their release here.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                for (SDL_Scancode code : std::set<SDL_Scancode>(keys_)) {
                    SDL_Keysym sym{};
                    sym.scancode = code;
                    sym.sym = SDL_GetKeyFromScancode(code);
                    key(sym, false);
                }
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (down) lastInput_ = LastInput::Keys;
            // Pad buttons are told apart from the keyboard's keys by a source number of their own.
            if (const std::optional<Key> k = padKeyOf(e.cbutton.button))
                gameKey(*k, down, -1 - e.cbutton.button);
            // The pad's Y button holds the horn, as H does.
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_Y) padHorn_ = down;
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (std::abs(static_cast<int>(e.caxis.value)) > 16000) lastInput_ = LastInput::Keys;
            break;
        default:
            gamepads_.handle(e);
            break;
    }
}

bool InputRouter::controlsWanted() const {
    switch (lastInput_) {
        case LastInput::Pointer:
            return true;
        case LastInput::Keys:
            return false;
        case LastInput::None:
            break;
    }
    return controls_.mode() != MobileInputMode::TouchButtons;
}

VehicleInput InputRouter::drivingInput() const {
    VehicleInput in;
    // While the interface has the arrows (a panel, or the driving screen's controls stepped into with
    // Tab) they and the pad's cross move its focus, not the truck.
    const bool arrows = !engine_.service<UiSystem>().focus().holdsArrowKeys();
    const bool left = (arrows && keyHeld(SDL_SCANCODE_LEFT)) || keyHeld(SDL_SCANCODE_A);
    const bool right = (arrows && keyHeld(SDL_SCANCODE_RIGHT)) || keyHeld(SDL_SCANCODE_D);
    const bool up = (arrows && keyHeld(SDL_SCANCODE_UP)) || keyHeld(SDL_SCANCODE_W);
    const bool down = (arrows && keyHeld(SDL_SCANCODE_DOWN)) || keyHeld(SDL_SCANCODE_S);
    const Gamepads::Driving pad = gamepads_.driving(arrows);
    const DrivingControls::Output touch = controls_.output();

    if (left != right) {
        in.steer = left ? -1.0f : 1.0f;
        in.rampSteer = true;
    } else if (touch.steer) {
        in.steer = *touch.steer;
        in.rampSteer = touch.steerIsOnOff;
    } else if (pad.steer != 0.0f) {
        in.steer = pad.steer;
        in.rampSteer = pad.steerIsOnOff;
    } else if (controls_.visible() && controls_.mode() == MobileInputMode::Tilt) {
        if (std::optional<float> t = tilt_.steer(engine_.screen().orientation())) {
            in.steer = *t;
        } else if (mouseInside_ && !interfaceWantsPointer(mouse_)) {
            // A desktop has no accelerometer: the pointer's place across the window tilts instead.
            in.steer = std::clamp((mouse_.x / static_cast<float>(width_) * 2.0f - 1.0f) * 1.4f, -1.0f, 1.0f);
        }
    }
    // Nothing steering: the wheels come back straight at the truck's own pace, as they do when a key is
    // let go.
    if (in.steer == 0.0f) in.rampSteer = true;
    if (up != down) {
        in.throttle = up ? 1.0f : -1.0f;
    } else if (touch.gas != touch.brake) {
        in.throttle = touch.gas ? 1.0f : -1.0f;
    } else {
        in.throttle = pad.throttle;
    }
    in.brake = keyHeld(SDL_SCANCODE_SPACE) || pad.brake ? 1.0f : 0.0f;
    in.handbrake = keyHeld(SDL_SCANCODE_LSHIFT) || pad.handbrake;
    in.horn = keyHeld(SDL_SCANCODE_H) || padHorn_;
    return in.clamped();
}

void InputRouter::beforeStep() {
    Input& input = engine_.input();
    // Screen y runs down; the axis grows upwards. The cameras read the pointer's motion from the
    // virtual input, which holds this frame's motion until the next.
    const Vec2 axes{motion_.x * 0.1f, -motion_.y * 0.1f};
    input.setAxisForOneFrame("Mouse X", axes.x);
    input.setAxisForOneFrame("Mouse Y", axes.y);
    input.setAxisForOneFrame("Mouse ScrollWheel", wheel_ * 0.1f);
    engine_.virtualInput().setAxis("Mouse X", axes.x);
    engine_.virtualInput().setAxis("Mouse Y", axes.y);
    motion_ = Vec2{0.0f};
    wheel_ = 0.0f;

    controls_.setMode(engine_.service<VehicleGlobalSettings>().mobileInputMode());
    VehicleController* player = activePlayerVehicle(engine_);
    driving_ = player && player->isSimulating() && engine_.time().timeScale() > 0.0f;
    controls_.setVisible(driving_ && controlsWanted());
    for (auto it = owners_.begin(); it != owners_.end();) {
        it = (it->second == Owner::Controls && !controls_.holds(it->first)) ? owners_.erase(it)
                                                                            : std::next(it);
    }

    const VehicleInput in = drivingInput();
    input.setAxis("Horizontal", in.steer);
    input.setAxis("Vertical", in.throttle);
    // Only a driver who is at the controls writes the feed, so an idle player leaves it to others (the
    // bot, a cut-scene) after one last write that lets go.
    const bool active =
        in.steer != 0.0f || in.throttle != 0.0f || in.brake != 0.0f || in.handbrake || in.horn;
    if (active || droveLastFrame_) engine_.service<VehicleInputFeed>().set(in);
    droveLastFrame_ = active;
}

}  // namespace platform::sdl_gl

/*
 * Works out the menu camera's vertical field of view from the window's shape and writes it to the
 * Camera on the same object; an object without one is left alone.
 */
#include "scenes/menu_framing.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"

namespace tanker {

namespace {
constexpr float kWide = 16.0f / 9.0f;
constexpr float kPi = 3.14159265358979f;
}  // namespace

float menuFieldOfView(float wideFieldOfView, int width, int height) {
    if (width <= 0 || height <= 0) return wideFieldOfView;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    if (aspect >= kWide) return wideFieldOfView;
    // The width in view follows the half angle's tangent times the aspect, so the tangent must
    // grow as the aspect shrinks: 60 degrees in a 4:3 window gives 0.577 * 1.333 = 0.770, about 75
    // degrees.
    const float halfTan = std::tan(wideFieldOfView * kPi / 360.0f) * kWide / aspect;
    return std::atan(halfTan) * 360.0f / kPi;
}

void MenuFraming::onStart() {
    frame();
}

void MenuFraming::onLateUpdate() {
    frame();
}

void MenuFraming::frame() {
    if (auto* camera = gameObject().getComponent<platform::Camera>()) {
        const platform::Screen& screen = engine().screen();
        camera->fieldOfView = menuFieldOfView(wideFieldOfView, screen.width(), screen.height());
    }
}

}  // namespace tanker

/*
 * Clamps the stored angles and applies them on top of the rotation captured at start. The selected
 * axes decide whether yaw, pitch or both take part.
 */
#include "game/cameras/smooth_mouse_look.h"

#include "platform/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/transform.h"

namespace tanker {

// Only one turn is taken off: with limits of -360 to 360, 370 becomes 10, but 800 becomes 440 and
// is then clamped to 360.
float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

void SmoothMouseLook::onStart() {
    // Keeps physics from turning the body against the rotation set here.
    if (auto* body = gameObject().getComponent<platform::Rigidbody>()) body->setFreezeRotation(true);
    originalRotation = transform().localRotation();
}

void SmoothMouseLook::onUpdate() {
    switch (axes) {
        case RotationAxes::MouseXAndY: {
            rotationX = ClampAngle(rotationX, minimumX, maximumX);
            rotationY = ClampAngle(rotationY, minimumY, maximumY);
            const platform::Quat turn = platform::angleAxis(rotationX, platform::axis::up) *
                                        platform::angleAxis(rotationY, -platform::axis::right);
            // Built from the start rotation, not the current one, so the turn does not pile up
            // frame after frame. Pitch applies first, then yaw about the starting up axis.
            transform().setLocalRotation(originalRotation * turn);
            break;
        }
        case RotationAxes::MouseX:
            rotationX = ClampAngle(rotationX, minimumX, maximumX);
            transform().setLocalRotation(originalRotation *
                                         platform::angleAxis(rotationX, platform::axis::up));
            break;
        case RotationAxes::MouseY:
            rotationY = ClampAngle(rotationY, minimumY, maximumY);
            transform().setLocalRotation(originalRotation *
                                         platform::angleAxis(-rotationY, platform::axis::right));
            break;
    }
}

}  // namespace tanker

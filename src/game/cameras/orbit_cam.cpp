#include "game/cameras/orbit_cam.h"

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/physics/rigidbody.h"

namespace tanker {

namespace {
// Spin added per unit of pointer movement and of speed: a fixed factor, not the frame time.
constexpr float kDragGain = 0.02f;
}  // namespace

float OrbitCam::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

void OrbitCam::onStart() {
    const platform::Vec3 euler = transform().eulerAngles();
    rotationYAxis = euler.y;
    // Euler angles read back in [0, 360): a camera tilted up by 10 degrees reads 350, which the pitch
    // limits would turn into the highest pitch. Signed, it stays the tilt the scene gave it.
    rotationXAxis = platform::wrapAngle180(euler.x);
    if (auto* body = gameObject().getComponent<platform::Rigidbody>()) body->setFreezeRotation(true);
}

void OrbitCam::onLateUpdate() {
    if (!target) return;
    if (engine().input().getPointerButton(0)) {
        const platform::VirtualInput& pointer = engine().virtualInput();
        velocityX += xSpeed * pointer.getAxis("Mouse X") * kDragGain;
        velocityY += ySpeed * pointer.getAxis("Mouse Y") * kDragGain;
    }
    rotationYAxis += velocityX;
    rotationXAxis -= velocityY;
    rotationXAxis = ClampAngle(rotationXAxis, yMinLimit, yMaxLimit);

    const platform::Quat rotation = platform::fromEuler(rotationXAxis, rotationYAxis, 0.0f);
    const platform::Vec3 position = rotation * platform::Vec3{0.0f, 0.0f, -distance} + target->position();
    transform().setRotation(rotation);
    transform().setPosition(position);

    const float decay = time().deltaTime() * smoothTime;
    velocityX = platform::lerp(velocityX, 0.0f, decay);
    velocityY = platform::lerp(velocityY, 0.0f, decay);
}

}  // namespace tanker

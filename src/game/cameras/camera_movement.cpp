/*
 * Moves and turns the camera from raw input once per update. Scroll and arrow keys shift the
 * position in world space, while dragging builds up two angles that are written out as a whole
 * local rotation.
 */
#include "game/cameras/camera_movement.h"

#include "platform/engine.h"
#include "platform/math.h"

namespace tanker {

void CameraMovement::onUpdate() {
    const platform::Input& input = engine().input();
    const float dt = time().deltaTime();
    platform::Transform& t = transform();

    const float scroll = input.getAxis("Mouse ScrollWheel");
    // The scroll reading is not scaled by frame time: a reading of 0.5 gives 1 unit up and 1
    // forward at any frame rate.
    t.translate(platform::Vec3{0.0f, scroll * zoomSpeed, scroll * zoomSpeed}, platform::Space::World);

    // Keys are tested separately, so opposite ones cancel and two neighbouring ones add up to a
    // diagonal.
    const float step = speed * dt;
    if (input.getKey(platform::Key::RightArrow))
        t.translate(platform::axis::right * step, platform::Space::World);
    if (input.getKey(platform::Key::LeftArrow))
        t.translate(-platform::axis::right * step, platform::Space::World);
    if (input.getKey(platform::Key::UpArrow))
        t.translate(platform::axis::forward * step, platform::Space::World);
    if (input.getKey(platform::Key::DownArrow))
        t.translate(-platform::axis::forward * step, platform::Space::World);

    if (input.getPointerButton(0)) {
        const platform::VirtualInput& pointer = engine().virtualInput();
        rotationX += pointer.getAxis("Mouse X") * sensX * dt;
        rotationY += pointer.getAxis("Mouse Y") * sensY * dt;
        // Written out rather than std::clamp: limits set the wrong way round must not be undefined.
        if (rotationY < minY) {
            rotationY = minY;
        } else if (rotationY > maxY) {
            rotationY = maxY;
        }
        // Positive pitch tilts down, hence the minus sign.
        t.setLocalEulerAngles(platform::Vec3{-rotationY, rotationX, 0.0f});
    }
}

}  // namespace tanker

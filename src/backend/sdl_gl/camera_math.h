#pragma once
// The one place where the game's left-handed world (y up, +z forward) meets
// OpenGL's right-handed view space: the view matrix flips z, nothing else does.
// Triangles keep their winding in the world, so the flip makes outward faces
// clockwise on screen; the renderer culls with that in mind.

#include <array>

#include "backend/sdl_gl/render_frame.h"

namespace platform::sdl_gl {

class CameraMath {
public:
    // World to OpenGL view space for an eye at `position` looking along `rotation`'s forward axis.
    static glm::mat4 view(Vec3 position, const Quat& rotation);
    // Perspective for a vertical field of view in degrees; unusable values fall back to sane ones.
    static glm::mat4 projection(float fieldOfViewDegrees, float aspect, float nearClip, float farClip);
    static glm::mat4 viewProjection(const CameraView& camera, float aspect);
    // Where a world point lands on a `width` x `height` window (pixels, origin top-left, y down);
    // false when it lies behind the eye.
    // The six planes bounding what `viewProjection` sees (left, right, bottom, top, near, far), each
    // with a unit normal pointing inside: dot(normal, p) + w is a point's distance in from the plane.
    static std::array<Vec4, 6> frustumPlanes(const glm::mat4& viewProjection);
    static bool toWindow(const glm::mat4& viewProjection, Vec3 world, float width, float height, Vec2& out);
};

}  // namespace platform::sdl_gl

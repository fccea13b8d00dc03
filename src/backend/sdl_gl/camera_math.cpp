/*
 * Builds the view and projection matrices of a camera and reads their product back in two ways.
 * toWindow carries a world point through it to a pixel, and frustumPlanes takes the view's
 * bounding planes straight from its rows.
 */
#include "backend/sdl_gl/camera_math.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace platform::sdl_gl {

glm::mat4 CameraMath::view(Vec3 position, const Quat& rotation) {
    const glm::mat4 eyeToWorld =
        glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
    const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), Vec3{1.0f, 1.0f, -1.0f});
    // The flip comes after the inverse, so it acts in eye space: a point 5 m ahead has z = 5 there
    // and leaves with z = -5, the side glm::perspective looks down.
    return flipZ * glm::inverse(eyeToWorld);
}

glm::mat4 CameraMath::projection(float fieldOfViewDegrees, float aspect, float nearClip, float farClip) {
    float fov = std::isfinite(fieldOfViewDegrees) ? fieldOfViewDegrees : 60.0f;
    fov = fov < 1.0f ? 1.0f : (fov > 179.0f ? 179.0f : fov);
    float n = std::isfinite(nearClip) && nearClip > 0.0f ? nearClip : 0.3f;
    // Tested against the near distance already settled above: near 2 with far 1 gives 2 and 1002.
    float f = std::isfinite(farClip) && farClip > n ? farClip : n + 1000.0f;
    const float a = std::isfinite(aspect) && aspect > 0.0f ? aspect : 16.0f / 9.0f;
    return glm::perspective(glm::radians(fov), a, n, f);
}

glm::mat4 CameraMath::viewProjection(const CameraView& camera, float aspect) {
    return projection(camera.fieldOfView, aspect, camera.nearClip, camera.farClip) *
           view(camera.position, camera.rotation);
}

bool CameraMath::toWindow(const glm::mat4& viewProjection, Vec3 world, float width, float height, Vec2& out) {
    const Vec4 clip = viewProjection * Vec4(world, 1.0f);
    // The negated test also refuses a w that is not a number, and keeps the division below away
    // from zero.
    if (!(clip.w > 1e-5f)) return false;
    const Vec3 ndc = Vec3(clip) / clip.w;
    out = Vec2{(ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

std::array<Vec4, 6> CameraMath::frustumPlanes(const glm::mat4& m) {
    const Vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    // A point is in view when -w <= x <= w, and likewise for y and z. The left plane is therefore
    // r3 + r0 >= 0 and the right one r3 - r0 >= 0.
    std::array<Vec4, 6> planes{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : planes) {
        const float len = glm::length(Vec3(p));
        if (len > 0.0f) p /= len;
    }
    return planes;
}

}  // namespace platform::sdl_gl

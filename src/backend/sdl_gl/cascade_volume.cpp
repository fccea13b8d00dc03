#include "backend/sdl_gl/cascade_volume.h"

#include <algorithm>
#include <cmath>

#include "backend/sdl_gl/camera_math.h"

namespace platform::sdl_gl {

CascadeVolume::CascadeVolume(const CameraView& camera, float aspect, float nearDistance, float farDistance,
                             Vec3 lightDirection, float beamLength, float margin)
    : margin_(std::max(margin, 0.0f)) {
    CameraView slice = camera;
    slice.nearClip = std::max(nearDistance, 0.01f);
    slice.farClip = std::max(farDistance, slice.nearClip + 0.01f);
    // The projection's near and far planes lie across the view axis, as the shader measures a pixel's
    // distance when it picks the cascade.
    const glm::mat4 m = CameraMath::viewProjection(slice, aspect);
    planes_ = CameraMath::frustumPlanes(m);
    const glm::mat4 back = glm::inverse(m);
    lowest_ = slice.position.y;
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            for (float z : {-1.0f, 1.0f}) {
                const Vec4 corner = back * Vec4{x, y, z, 1.0f};
                if (std::fabs(corner.w) > 1e-9f) lowest_ = std::min(lowest_, corner.y / corner.w);
            }
        }
    }
    if (glm::length(lightDirection) > 1e-6f) light_ = glm::normalize(lightDirection);
    beamLength_ = std::max(beamLength, 0.0f);
}

bool CascadeVolume::reaches(Vec3 centre, float radius) const {
    const float r = radius + margin_;
    // Past the volume's lowest corner the beam can shade nothing in it.
    float length = beamLength_;
    if (light_.y < -1e-4f) length = std::clamp((centre.y + r - lowest_) / -light_.y, 0.0f, beamLength_);
    const Vec3 end = centre + light_ * length;
    // The caster swept along its beam: out only when both ends lie wholly outside one plane. Near a
    // corner this can keep a caster that misses, never drop one that shades the inside.
    for (const Vec4& p : planes_) {
        const Vec3 n(p);
        if (glm::dot(n, centre) + p.w < -r && glm::dot(n, end) + p.w < -r) return false;
    }
    return true;
}

}  // namespace platform::sdl_gl

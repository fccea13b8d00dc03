#pragma once
// The part of the view one shadow cascade shades: the camera's view between
// two distances along it. A caster matters to the cascade only when its
// shadow, thrown along the light, can fall somewhere in that volume; the rest
// of the cascade's square map (its corners, what lies behind the eye) is never
// read, so casters whose shadows fall only there are left out of it.

#include <array>

#include "backend/sdl_gl/render_frame.h"

namespace platform::sdl_gl {

class CascadeVolume {
public:
    // The view of `camera` (its picture `aspect` wide per unit of height) from `nearDistance` to
    // `farDistance` along it. Shadows are followed along `lightDirection`, the way the light travels,
    // until they pass below the volume's lowest corner, and at most `beamLength` metres; the volume is
    // widened by `margin` metres for the filter's reach.
    CascadeVolume(const CameraView& camera, float aspect, float nearDistance, float farDistance,
                  Vec3 lightDirection, float beamLength, float margin);
    // Whether a caster in a sphere at `centre` of `radius` can shade something inside.
    bool reaches(Vec3 centre, float radius) const;

private:
    // Facing inwards: a point is inside when its distance to every plane is at least zero.
    std::array<Vec4, 6> planes_{};
    Vec3 light_{0.0f};
    float beamLength_ = 0.0f;
    float lowest_ = 0.0f;
    float margin_ = 0.0f;
};

}  // namespace platform::sdl_gl

// Which casters a shadow cascade keeps: those whose shadows can fall in the
// part of the view it shades, and only those. A caster dropped while its
// shadow shows would leave a hole in the picture, so the first test throws
// casters all round the eye under several suns and fails on any dropped one
// whose beam, followed point by point, enters the slice.

#include "backend/sdl_gl/cascade_volume.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "backend/sdl_gl/camera_math.h"

namespace {

using platform::Vec3;
using platform::Vec4;
using platform::sdl_gl::CameraMath;
using platform::sdl_gl::CameraView;
using platform::sdl_gl::CascadeVolume;

constexpr float kAspect = 16.0f / 9.0f;
constexpr float kBeam = 400.0f;

CameraView cameraAt(Vec3 position, float yawDegrees, float pitchDownDegrees) {
    CameraView camera;
    camera.position = position;
    camera.rotation = glm::angleAxis(glm::radians(yawDegrees), Vec3{0.0f, 1.0f, 0.0f}) *
                      glm::angleAxis(glm::radians(pitchDownDegrees), Vec3{1.0f, 0.0f, 0.0f});
    return camera;
}

// The slice by its definition: in front of the eye between the two distances, inside the picture.
bool inSlice(const CameraView& camera, const glm::mat4& viewProjection, float nearDistance, float farDistance,
             Vec3 p) {
    const Vec3 forward = camera.rotation * Vec3{0.0f, 0.0f, 1.0f};
    const float depth = glm::dot(p - camera.position, forward);
    if (depth < nearDistance || depth > farDistance) return false;
    const Vec4 clip = viewProjection * Vec4(p, 1.0f);
    return std::fabs(clip.x) <= clip.w && std::fabs(clip.y) <= clip.w;
}

// Whether any point of the caster's sphere, followed along the light, passes through the slice.
bool shadesSlice(const CameraView& camera, float nearDistance, float farDistance, Vec3 light, Vec3 centre,
                 float radius) {
    const Vec3 d = glm::normalize(light);
    const glm::mat4 viewProjection = CameraMath::viewProjection(camera, kAspect);
    const Vec3 offsets[] = {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& o : offsets) {
        for (float t = 0.0f; t <= kBeam; t += 1.0f) {
            if (inSlice(camera, viewProjection, nearDistance, farDistance, centre + o * radius + d * t))
                return true;
        }
    }
    return false;
}

TEST(CascadeVolumeTest, NoCasterWhoseShadowFallsInTheSliceIsDropped) {
    struct Sun {
        const char* name;
        Vec3 direction;
    };
    const Sun suns[] = {{"noon", {0.1f, -1.0f, 0.05f}},
                        {"low sun from behind the eye", {0.0f, -0.45f, 1.0f}},
                        {"low sun ahead, to the left", {0.7f, -0.4f, -0.6f}}};
    const CameraView cameras[] = {cameraAt({0.0f, 3.0f, 0.0f}, 0.0f, 8.0f),
                                  cameraAt({40.0f, 9.0f, -20.0f}, 120.0f, 25.0f)};
    const float slices[][2] = {{0.3f, 18.0f}, {18.0f, 60.0f}, {60.0f, 150.0f}};
    int kept = 0, dropped = 0;
    for (const Sun& sun : suns) {
        for (const CameraView& camera : cameras) {
            for (const auto& slice : slices) {
                const CascadeVolume volume(camera, kAspect, slice[0], slice[1], sun.direction, kBeam, 0.0f);
                for (float x = -180.0f; x <= 180.0f; x += 30.0f) {
                    for (float z = -180.0f; z <= 180.0f; z += 30.0f) {
                        for (float y : {0.5f, 6.0f, 30.0f}) {
                            const Vec3 centre = camera.position + Vec3{x, y - camera.position.y, z};
                            const float radius = y;
                            const bool shades =
                                shadesSlice(camera, slice[0], slice[1], sun.direction, centre, radius);
                            const bool reaches = volume.reaches(centre, radius);
                            if (shades) {
                                EXPECT_TRUE(reaches) << sun.name << ", slice " << slice[0] << "-" << slice[1]
                                                     << " m, caster at " << centre.x << ", " << centre.y
                                                     << ", " << centre.z << " radius " << radius;
                            }
                            (reaches ? kept : dropped) += 1;
                        }
                    }
                }
            }
        }
    }
    // The test means something only when the volume really leaves casters out.
    EXPECT_GT(dropped, kept);
}

TEST(CascadeVolumeTest, KeepsEachCasterInTheSlicesItShades) {
    const CameraView camera = cameraAt({0.0f, 2.0f, 0.0f}, 0.0f, 0.0f);
    struct Case {
        const char* name;
        Vec3 sun;
        Vec3 centre;
        float radius;
        bool near, middle, far;
    };
    const Case cases[] = {
        {"a crate just ahead, sun overhead",
         {0.0f, -1.0f, 0.0f},
         {0.0f, 1.0f, 10.0f},
         1.0f,
         true,
         false,
         false},
        {"a tree up the road", {0.0f, -1.0f, 0.0f}, {0.0f, 3.0f, 40.0f}, 3.0f, false, true, false},
        {"a hall on the right, far off",
         {0.0f, -1.0f, 0.0f},
         {120.0f, 5.0f, 140.0f},
         5.0f,
         false,
         false,
         true},
        {"a tree behind the eye, sun overhead",
         {0.0f, -1.0f, 0.0f},
         {0.0f, 3.0f, -30.0f},
         3.0f,
         false,
         false,
         false},
        {"a shed far off to the side", {0.0f, -1.0f, 0.0f}, {300.0f, 5.0f, 50.0f}, 5.0f, false, false, false},
        // Out of the picture itself, but the evening sun throws its shadow up the road ahead.
        {"a tower behind the eye, low sun from behind",
         {0.0f, -0.5f, 1.0f},
         {0.0f, 20.0f, -15.0f},
         20.0f,
         true,
         true,
         true},
    };
    const float slices[][2] = {{0.3f, 18.0f}, {18.0f, 60.0f}, {60.0f, 150.0f}};
    for (const Case& c : cases) {
        const bool expected[] = {c.near, c.middle, c.far};
        for (int k = 0; k < 3; ++k) {
            const CascadeVolume volume(camera, kAspect, slices[k][0], slices[k][1], c.sun, kBeam, 0.5f);
            EXPECT_EQ(volume.reaches(c.centre, c.radius), expected[k]) << c.name << ", cascade " << k;
        }
    }
}

}  // namespace

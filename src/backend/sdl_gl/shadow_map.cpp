#include "backend/sdl_gl/shadow_map.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace platform::sdl_gl {

namespace {

const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uLightViewProj;
uniform mat4 uModel;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }
)";

const char* kDepthFragment = R"(
void main() {}
)";

}  // namespace

ShadowMap::ShadowMap() : ShadowMap(Settings{}) {}

ShadowMap::ShadowMap(Settings settings)
    : settings_(settings), depth_("shadow depth", kDepthVertex, kDepthFragment) {
    target_.ensure(settings_.resolution, settings_.resolution, RenderTarget::Format{0, true, false});
    // The map is compared, not read: sampler2DShadow in the surface shader.
    glBindTexture(GL_TEXTURE_2D, target_.depth());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

void ShadowMap::fit(const RenderFrame& frame) {
    const CameraView& cam = frame.camera;
    const Vec3 forward = glm::normalize(cam.rotation * Vec3{0.0f, 0.0f, 1.0f});
    const float reach = std::fmin(settings_.distance, cam.farClip);
    // A sphere round the near part of the view keeps the map's size steady as the camera turns.
    const float radius = reach * 0.5f * 1.15f;
    Vec3 centre = cam.position + forward * (reach * 0.5f);
    Vec3 dir = frame.sun.direction;
    if (!(glm::length(dir) > 1e-6f)) dir = Vec3{0.0f, -1.0f, 0.0f};
    dir = glm::normalize(dir);
    const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3{0.0f, 0.0f, 1.0f} : Vec3{0.0f, 1.0f, 0.0f};
    const glm::mat4 turn = glm::lookAt(Vec3{0.0f}, dir, up);
    // Snap the centre to whole texels of a grid fixed in the world, so shadow edges do not crawl while
    // the camera moves.
    worldTexel_ = 2.0f * radius / static_cast<float>(settings_.resolution);
    const Vec3 c = Vec3(turn * Vec4(centre, 1.0f));
    const Vec2 snapped = glm::floor(Vec2(c) / worldTexel_) * worldTexel_;
    // Casters up to `towardsLight` metres up the beam from the centre still reach the map.
    const float towardsLight = radius * 2.0f + 100.0f;
    const glm::mat4 lightView =
        glm::translate(glm::mat4(1.0f), Vec3{-snapped.x, -snapped.y, -c.z - towardsLight}) * turn;
    const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.0f, towardsLight + radius * 1.5f);
    lightViewProjection_ = proj * lightView;
}

void ShadowMap::render(const RenderFrame& frame, MeshCache& meshes) {
    if (frame.sun.shadows == ShadowQuality::None || !frame.sun.present) return;
    fit(frame);
    target_.bind();
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Both faces cast: thin boards and planes have no back to rely on.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_.use();
    depth_.set("uLightViewProj", lightViewProjection_);
    for (const DrawItem& item : frame.items) {
        if (!item.castShadows) continue;
        depth_.set("uModel", item.model);
        meshes.get(item.meshKey).draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void ShadowMap::bind(int unit, ShadowQuality quality) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, target_.depth());
    const GLint filter = quality == ShadowQuality::Soft ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace platform::sdl_gl

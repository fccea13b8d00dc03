#include "backend/sdl_gl/shadow_map.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>
#include <string>

#include "backend/sdl_gl/cascade_volume.h"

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

// Where each cascade ends, in metres along the view, for two and for three cascades.
constexpr float kTwoSplits[] = {26.0f, 150.0f};
constexpr float kThreeSplits[] = {18.0f, 60.0f, 150.0f};
// The far cascade of three covers the view from 60 m on, where a pixel spans several of its texels at
// full size: half as many texels each way look the same there and cost a quarter of the filling.
constexpr int kFarDivisor = 2;
// Casters this far up the beam beyond a cascade's own sphere still reach its map.
constexpr float kTowardsLight = 150.0f;
// How far, in texels of a full-size map, a pixel's shadow reads round its point: the push off the surface
// and the soft filter's spread of taps, with room to spare. The spread runs only in the nearest cascade,
// so a half-size far map's push and 2 x 2 filter, some two and a half of its own texels, stay inside.
constexpr float kFilterTexels = 6.0f;

}  // namespace

ShadowMap::ShadowMap() : ShadowMap(Settings{}) {}

ShadowMap::ShadowMap(Settings settings)
    : settings_(settings), depth_("shadow depth", kDepthVertex, kDepthFragment) {}

ShadowMap::~ShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
}

void ShadowMap::ensure(int layers) {
    if (texture_ && layers_ >= layers) return;
    // More cascades than the maps hold: made afresh, as many as asked, no more (each is memory).
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
    layers_ = 0;
    const int size = settings_.resolution;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    // Sixteen bits of depth resolve about a centimetre over the deepest cascade's few hundred metres,
    // finer than its texels, at half the memory of twenty-four.
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT16, size, size, layers, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The maps are compared, not read: sampler2DArrayShadow in the surface shader, filtered 2 x 2.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, texture_, 0, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &texture_);
        fbo_ = texture_ = 0;
        throw std::runtime_error("the shadow maps cannot be drawn into (status " + std::to_string(status) +
                                 ")");
    }
    layers_ = layers;
}

void ShadowMap::fit(const RenderFrame& frame, int cascade, int size, float nearDistance, float farDistance,
                    float aspect) {
    const CameraView& cam = frame.camera;
    const Vec3 forward = glm::normalize(cam.rotation * Vec3{0.0f, 0.0f, 1.0f});
    const float tanHalf = std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    const Vec3 centre = cam.position + forward * ((nearDistance + farDistance) * 0.5f);
    // A sphere round the slice keeps the map's size steady as the camera turns.
    const float farHalfHeight = farDistance * tanHalf, farHalfWidth = farHalfHeight * std::max(aspect, 0.1f);
    const float middle = (nearDistance + farDistance) * 0.5f;
    const float radius = std::sqrt((farDistance - middle) * (farDistance - middle) +
                                   farHalfHeight * farHalfHeight + farHalfWidth * farHalfWidth);
    Vec3 dir = frame.sun.direction;
    if (!(glm::length(dir) > 1e-6f)) dir = Vec3{0.0f, -1.0f, 0.0f};
    dir = glm::normalize(dir);
    const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3{0.0f, 0.0f, 1.0f} : Vec3{0.0f, 1.0f, 0.0f};
    const glm::mat4 turn = glm::lookAt(Vec3{0.0f}, dir, up);
    // Snap the centre to whole texels of a grid fixed in the world, so shadow edges do not crawl while
    // the camera moves.
    const float texel = 2.0f * radius / static_cast<float>(size);
    const Vec3 c = Vec3(turn * Vec4(centre, 1.0f));
    const Vec2 snapped = glm::floor(Vec2(c) / texel) * texel;
    const float towardsLight = radius + kTowardsLight;
    const glm::mat4 lightView =
        glm::translate(glm::mat4(1.0f), Vec3{-snapped.x, -snapped.y, -c.z - towardsLight}) * turn;
    const float depth = towardsLight + radius * 1.5f;
    const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.0f, depth);
    const auto i = static_cast<std::size_t>(cascade);
    lightViews_[i] = lightView;
    drawMatrices_[i] = proj * lightView;
    // A cascade drawn smaller than its layer fills only the layer's lower corner; the surface shader reads
    // it there. The rest of the layer stays cleared, lit, like everything outside a map.
    const float share = static_cast<float>(size) / static_cast<float>(settings_.resolution);
    const glm::mat4 corner = glm::translate(glm::mat4(1.0f), Vec3{share - 1.0f, share - 1.0f, 0.0f}) *
                             glm::scale(glm::mat4(1.0f), Vec3{share, share, 1.0f});
    matrices_[i] = corner * drawMatrices_[i];
    sizes_[i] = size;
    worldTexels_[i] = texel;
    radii_[i] = radius;
    depths_[i] = depth;
    splits_[i] = farDistance;
}

void ShadowMap::render(const RenderFrame& frame, MeshCache& meshes, int cascades, float aspect) {
    castersDrawn_ = 0;
    castersIn_ = {};
    cascades_ = 0;
    if (cascades <= 0 || frame.sun.shadows == ShadowQuality::None || !frame.sun.present) return;
    cascades = std::min(cascades, kMaxCascades);
    ensure(cascades);
    const float* splits = cascades >= 3 ? kThreeSplits : kTwoSplits;
    if (cascades == 1) splits = kThreeSplits + 2;
    const float farClip = std::max(frame.camera.farClip, 1.0f);
    float nearDistance = std::max(frame.camera.nearClip, 0.01f);
    std::array<float, kMaxCascades> nearDistances{};
    for (int k = 0; k < cascades; ++k) {
        const float farDistance = std::min(splits[k], farClip);
        nearDistances[static_cast<std::size_t>(k)] = nearDistance;
        const int size = cascades == kMaxCascades && k == kMaxCascades - 1
                             ? std::max(settings_.resolution / kFarDivisor, 1)
                             : settings_.resolution;
        fit(frame, k, size, nearDistance, std::max(farDistance, nearDistance + 1.0f), aspect);
        nearDistance = farDistance;
    }
    // All cascades look along the same light and differ only in where their boxes sit and how big
    // they are, so each is the first map's clip space scaled and shifted per axis.
    const glm::mat4 fromFirst = glm::inverse(matrices_[0]);
    for (int k = 0; k < cascades; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const glm::mat4 m = matrices_[i] * fromFirst;
        scalesFromFirst_[i] = Vec3{m[0][0], m[1][1], m[2][2]};
        offsetsFromFirst_[i] = Vec3(m[3]);
    }
    cascades_ = cascades;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    // Both faces cast: thin boards and planes have no back to rely on.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_.use();
    const GLint at = depth_.location("uModel");
    for (int k = 0; k < cascades; ++k) {
        const auto i = static_cast<std::size_t>(k);
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, texture_, 0, k);
        // The whole layer is cleared, also round a smaller cascade's corner.
        glViewport(0, 0, settings_.resolution, settings_.resolution);
        glClear(GL_DEPTH_BUFFER_BIT);
        glViewport(0, 0, sizes_[i], sizes_[i]);
        depth_.set("uLightViewProj", drawMatrices_[i]);
        const float r = radii_[i];
        // Only the view's own slice reads this map; the filter reaches a few texels past a pixel.
        const float fullTexel = 2.0f * r / static_cast<float>(settings_.resolution);
        const CascadeVolume seen(frame.camera, aspect, nearDistances[i], splits_[i], frame.sun.direction,
                                 depths_[i], fullTexel * kFilterTexels);
        for (const DrawItem& item : frame.items) {
            // A caster smaller than a texel of this map leaves no shadow worth drawing.
            if (!item.castShadows || item.colour.w < 0.5f || item.radius < worldTexels_[i]) continue;
            // Only what stands in this cascade's box, or up the beam from it, casts into it.
            const Vec3 p = Vec3(lightViews_[i] * Vec4(item.centre, 1.0f));
            const float reach = r + item.radius;
            if (std::fabs(p.x) > reach || std::fabs(p.y) > reach) continue;
            if (-p.z > depths_[i] + item.radius || -p.z < -item.radius) continue;
            // Nor what shades only the parts of the box the view never sees.
            if (!seen.reaches(item.centre, item.radius)) continue;
            ShaderProgram::setAt(at, item.model);
            if (item.geometry) {
                meshes.model(item.geometry).drawRange(item.firstIndex, item.indexCount);
            } else {
                meshes.get(item.meshKey).draw();
            }
            ++castersDrawn_;
            ++castersIn_[i];
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint16_t> ShadowMap::depths(int cascade) const {
    std::vector<std::uint16_t> all;
    if (!texture_ || cascade < 0 || cascade >= layers_) return all;
    const auto layer =
        static_cast<std::size_t>(settings_.resolution) * static_cast<std::size_t>(settings_.resolution);
    all.resize(layer * static_cast<std::size_t>(layers_));
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    glPixelStorei(GL_PACK_ALIGNMENT, 2);
    glGetTexImage(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, all.data());
    const auto from = all.begin() + static_cast<std::ptrdiff_t>(layer * static_cast<std::size_t>(cascade));
    return {from, from + static_cast<std::ptrdiff_t>(layer)};
}

void ShadowMap::bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
}

}  // namespace platform::sdl_gl

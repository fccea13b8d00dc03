#pragma once
// The sun's depth maps: up to three cascades, each an orthographic view along
// the light over a slice of the camera's view, nearest first, so shadows are
// sharp by the truck and still reach the distance. The maps are layers of one
// array texture, made the first time shadows are asked for and again when more
// cascades are. Hard shadows
// sample one filtered tap; soft ones four, for a wider, smooth edge.

#include <array>
#include <cstdint>
#include <vector>

#include "backend/sdl_gl/mesh_cache.h"
#include "backend/sdl_gl/render_frame.h"
#include "backend/sdl_gl/shader_program.h"

namespace platform::sdl_gl {

class ShadowMap {
public:
    static constexpr int kMaxCascades = 3;
    struct Settings {
        int resolution = 1024;
    };

    ShadowMap();
    explicit ShadowMap(Settings settings);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Fits `cascades` maps (1..3) to the camera of `frame` (its picture `aspect` wide per unit of
    // height) and draws the casters into each. Throws std::runtime_error when the driver cannot
    // make the maps.
    void render(const RenderFrame& frame, MeshCache& meshes, int cascades, float aspect);
    void bind(int unit) const;
    int cascades() const { return cascades_; }
    // Each cascade's world-to-map matrix as the surface shader reads it: a cascade drawn smaller than its
    // layer lands in the layer's lower corner.
    const std::array<glm::mat4, kMaxCascades>& matrices() const { return matrices_; }
    // Every cascade's map is the first one's, stretched and moved along its axes: a point at q in
    // the first map's clip space lies at q * scale + offset in each cascade's. A shader can then
    // take the world into the first map once and pick the cascade by choosing among vectors.
    const std::array<Vec3, kMaxCascades>& scalesFromFirst() const { return scalesFromFirst_; }
    const std::array<Vec3, kMaxCascades>& offsetsFromFirst() const { return offsetsFromFirst_; }
    // How far from the eye, along the view, each cascade reaches.
    const std::array<float, kMaxCascades>& splits() const { return splits_; }
    // World metres one texel covers in each cascade.
    const std::array<float, kMaxCascades>& worldTexels() const { return worldTexels_; }
    float texelSize() const { return 1.0f / static_cast<float>(settings_.resolution); }
    // Texels each way cascade `k` is drawn with: the layer's size, or half of it for the far one of three.
    int sizeOf(int k) const { return sizes_[static_cast<std::size_t>(k)]; }
    // What cascade `k`'s layer holds, row by row from the bottom, resolution x resolution (for checks: it
    // reads the map back from the driver).
    std::vector<std::uint16_t> depths(int k) const;
    int resolution() const { return settings_.resolution; }
    // Shadow casters drawn into the maps in the last render.
    int castersDrawn() const { return castersDrawn_; }
    // Those drawn into cascade `k`'s map.
    int castersIn(int k) const { return castersIn_[static_cast<std::size_t>(k)]; }

private:
    void ensure(int layers);
    void fit(const RenderFrame& frame, int cascade, int size, float nearDistance, float farDistance,
             float aspect);

    Settings settings_;
    ShaderProgram depth_;
    GLuint texture_ = 0;
    GLuint fbo_ = 0;
    int layers_ = 0;
    int cascades_ = 0;
    std::array<glm::mat4, kMaxCascades> matrices_{};
    // What each cascade is drawn with: its box onto the whole of its viewport.
    std::array<glm::mat4, kMaxCascades> drawMatrices_{};
    std::array<glm::mat4, kMaxCascades> lightViews_{};
    // Texels each way each cascade is drawn with, in the lower corner of its layer.
    std::array<int, kMaxCascades> sizes_{};
    std::array<float, kMaxCascades> splits_{};
    std::array<Vec3, kMaxCascades> scalesFromFirst_{};
    std::array<Vec3, kMaxCascades> offsetsFromFirst_{};
    std::array<float, kMaxCascades> worldTexels_{};
    std::array<float, kMaxCascades> radii_{};
    std::array<float, kMaxCascades> depths_{};
    int castersDrawn_ = 0;
    std::array<int, kMaxCascades> castersIn_{};
};

}  // namespace platform::sdl_gl

#pragma once
// The lit pass over every mesh of the frame that the camera can see: the sun
// with its cascaded shadows, sky and ground ambient, the nearest lamps, the
// surfaces' textures and shine, fog, then tone mapping to the screen's gamma.
// Each quality path is its own set of shader programs, made the first time it
// is used (one for each family of surfaces); a path the driver cannot
// build falls back to the cheapest, once.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/sdl_gl/mesh_cache.h"
#include "backend/sdl_gl/render_frame.h"
#include "backend/sdl_gl/render_quality.h"
#include "backend/sdl_gl/shader_program.h"
#include "backend/sdl_gl/shadow_map.h"
#include "backend/sdl_gl/surface_shading.h"
#include "backend/sdl_gl/surface_textures.h"

namespace platform::sdl_gl {

class SurfacePass {
public:
    SurfacePass();
    // Where the pass says, once, that a path fell back to a cheaper one.
    void setReporter(std::function<void(const std::string&)> report) { report_ = std::move(report); }
    // The opaque surfaces, or (with `translucent`) the see-through ones, blended over what is drawn.
    // `shadows` is read only when its cascades were drawn this frame.
    void draw(const RenderFrame& frame, const glm::mat4& viewProjection, MeshCache& meshes,
              const ShadowMap& shadows, RenderQuality quality, bool translucent);
    // Items the last opaque and translucent draws left out as out of view.
    int culled() const { return culled_; }
    int drawn() const { return drawn_; }
    // Triangles the last opaque and translucent draws sent.
    std::size_t triangles() const { return triangles_; }
    // The path a quality really takes here: a cheaper one when its program could not be built.
    // Makes the programs the frame's surfaces need on that path.
    RenderQuality available(RenderQuality wanted, const RenderFrame& frame);

private:
    struct Program {
        ShaderProgram shader;
        // Locations of what changes per draw.
        GLint model, normalMatrix, objectScale, halfWidth, colour, pattern, layer, patternScale, emission,
            shine, receive, lightCount, lightPos, lightColour, lightDir, band;
    };
    // The stretches of the view along it that a shadowed path draws with programs of their own: the
    // nearest cascade, and the farther ones.
    static constexpr int kBands = 2;
    struct Band {
        int index = 0;
        float from = 0.0f, to = 0.0f;
    };
    // One draw of an item in one band (of the item's first, when it is the first of its draws).
    struct Piece {
        std::size_t item = 0;
        Band band;
        bool first = true;
        // Reaching across a band's end: cut there. Clipping is left off for the rest, since the software
        // renderer clips on the calling thread.
        bool cut = false;
    };
    // Each path has a program for each family of surfaces: the software renderer runs every line of a
    // shader for every pixel, so a painted door does not pay for a facade's glazing or the sea's ripples.
    // `lamps`: whether it lights by the frame's lamps at all.
    Program& program(RenderQuality quality, SurfaceShading shading, bool lamps, int band = 0);
    // The shared light, sky, fog and shadow settings of the frame, in the program now in use.
    void setFrame(ShaderProgram& s, const RenderFrame& frame, const glm::mat4& viewProjection,
                  const ShadowMap& shadows, const QualityPath& path);

    // By path, family of surfaces, without or with lamps, and band.
    std::array<std::array<std::array<std::array<std::unique_ptr<Program>, kBands>, 2>, kSurfaceShadingCount>,
               3>
        programs_;
    std::array<bool, 3> failed_{};
    std::unique_ptr<SurfaceTextures> textures_;
    std::function<void(const std::string&)> report_;
    std::vector<std::pair<float, std::size_t>> order_;
    std::vector<Piece> pieces_;
    std::vector<bool> seen_;
    std::vector<LocalLight> lamps_;
    std::vector<float> weights_;
    std::vector<std::size_t> lightOrder_;
    std::vector<Vec4> lightPos_, lightColour_, lightDir_;
    int culled_ = 0;
    int drawn_ = 0;
    std::size_t triangles_ = 0;
};

}  // namespace platform::sdl_gl

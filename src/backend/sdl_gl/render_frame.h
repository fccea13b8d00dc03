#pragma once
// Everything the renderer draws in one frame, gathered from the scene first so
// that drawing never walks the scene and tests can hand a frame in directly.
// Positions and directions are world space (y up, +z forward, +x right).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render/colour.h"
#include "platform/render/model_geometry.h"
#include "platform/render/surface_kind.h"

namespace platform::sdl_gl {

enum class ShadowQuality { None, Hard, Soft };

struct DrawItem {
    // Key of the procedural shape in the renderer's mesh cache.
    std::uint64_t meshKey = 0;
    // Set: the item draws `indexCount` indices of this model from `firstIndex` instead of the shape.
    ModelGeometryPtr geometry;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    glm::mat4 model{1.0f};
    // A sphere round everything the item draws, world space, for leaving out what no view sees.
    Vec3 centre{0.0f};
    float radius = 1.0f;
    Colour colour = colours::white;
    // The surface pass draws the pattern of this kind (its number is the shader's pattern code).
    SurfaceKind surface = SurfaceKind::Plain;
    // World size of one pattern repeat.
    float patternScale = 2.0f;
    // Glows without light (lamps, flames, screens).
    float emission = 0.0f;
    bool castShadows = true;
    bool receiveShadows = true;
    // Still things merged into one model: the colour of each vertex is in its tint, and in the tint's
    // alpha which pattern's rows of windows a facade's wall reads.
    bool merged = false;
};

struct LineItem {
    std::vector<Vec3> points;
    float width = 0.1f;
    Colour colour = colours::white;
    // The width at the last point as a share of `width` at the first, narrowing evenly point by point.
    float taper = 1.0f;
};

struct ParticleItem {
    Vec3 position{0.0f};
    // 0 at birth .. 1 at death.
    float life = 0.0f;
    // Times the batch's size at that age.
    float scale = 1.0f;
};

// How one particle looks across: a soft round puff, or a flame's tongue that narrows upwards.
enum class ParticleShape { Puff, Flame };

struct ParticleBatch {
    std::vector<ParticleItem> particles;
    Colour startColour{1.0f, 0.8f, 0.3f, 1.0f};
    Colour endColour{0.6f, 0.1f, 0.0f, 0.0f};
    // World size at birth and death.
    float startSize = 0.4f;
    float endSize = 1.0f;
    // Added light (fire) instead of covering (water).
    bool additive = true;
    ParticleShape shape = ParticleShape::Puff;
};

// A point or spot light: lamps, head- and tail-lights, sirens, flames.
struct LocalLight {
    Vec3 position{0.0f};
    // Linear colour times intensity.
    Vec3 colour{1.0f};
    float range = 10.0f;
    bool spot = false;
    // Spot lights: the way the light shines, and the cosines of the cone's edge and of its full core.
    Vec3 direction{0.0f, 0.0f, 1.0f};
    float cosOuter = 0.0f;
    float cosInner = 0.0f;
};

struct CameraView {
    Vec3 position{0.0f, 2.0f, -10.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool clearToSky = true;
    Colour clearColour{0.19f, 0.30f, 0.47f, 1.0f};
};

struct SunLight {
    bool present = false;
    // The way the light travels.
    Vec3 direction{0.3f, -1.0f, 0.4f};
    Colour colour = colours::white;
    float intensity = 1.0f;
    ShadowQuality shadows = ShadowQuality::None;
};

struct Environment {
    Colour ambient{0.45f, 0.45f, 0.5f, 1.0f};
    bool fog = false;
    Colour fogColour{0.6f, 0.65f, 0.7f, 1.0f};
    float fogDensity = 0.01f;
    Colour skyTop{0.25f, 0.45f, 0.8f, 1.0f};
    Colour skyHorizon{0.7f, 0.8f, 0.9f, 1.0f};
    Colour skyGround{0.35f, 0.33f, 0.3f, 1.0f};
};

struct PostEffects {
    // All off: the plain picture.
    float bloom = 0.0f;  // intensity, already weighted
    float bloomThreshold = 1.0f;
    float vignette = 0.0f;
    Colour vignetteColour = colours::black;
    bool grading = false;
    float exposure = 0.0f;
    float contrast = 0.0f;
    float saturation = 0.0f;
    Colour filter = colours::white;
    bool antialiasing = false;

    bool any() const { return bloom > 0.0f || vignette > 0.0f || grading || antialiasing; }
};

struct RenderFrame {
    // Seconds since the game started, for what moves by itself (water, flames).
    float time = 0.0f;
    bool hasCamera = false;
    CameraView camera;
    SunLight sun;
    Environment environment;
    PostEffects post;
    std::vector<DrawItem> items;
    std::vector<LocalLight> lights;
    std::vector<LineItem> lines;
    std::vector<ParticleBatch> particles;
};

}  // namespace platform::sdl_gl

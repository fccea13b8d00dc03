#pragma once
// Reads the scene's render components into a RenderFrame: the camera that
// renders (highest priority), the sun (the first enabled directional light),
// every active mesh renderer with its first material, lines, particle
// emitters, the scene look and the post-processing of the camera's layer.

#include "backend/sdl_gl/render_frame.h"
#include "platform/render/material.h"

namespace platform {
class Engine;
class ParticleEmitter;
}  // namespace platform

namespace platform::sdl_gl {

class FrameCollector {
public:
    static RenderFrame collect(Engine& engine);

    // How a material looks, from the words in its texture and material names: road/asphalt/street
    // (asphalt with lane markings along the object's z), grass/terrain/lawn/park, water/sea/harbour,
    // brick/wall/building, hazard/stripe/barrier, checker/tile/finish; anything else is plain colour.
    static SurfacePattern patternOf(const Material* material);
    // Glow without light: flame/fire strongly, light/lamp/glow/emissive/neon less.
    static float emissionOf(const Material* material);
    // Flames glow, water and smoke cover; chosen from the emitter's object name.
    static ParticleBatch particleLookOf(const ParticleEmitter& emitter);
};

}  // namespace platform::sdl_gl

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

class StillBatches;

class FrameCollector {
public:
    // With `still`, the renderers the scene marks still are drawn from afar merged by it.
    static RenderFrame collect(Engine& engine, StillBatches* still = nullptr);

    // How an emitter's particles are drawn, from its kind: flames glow, water and smoke cover.
    static ParticleBatch particleLookOf(const ParticleEmitter& emitter);
};

}  // namespace platform::sdl_gl

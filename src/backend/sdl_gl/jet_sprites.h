#pragma once
// What a water jet shows beyond its drops: a stream through them from the
// nozzle, broad and bright where it leaves and narrowing as it breaks up;
// droplets between the drops, so that it reads as one body of water; and
// where the water lands (on the fire, a wall or the ground) a splash of
// droplets thrown back off the surface with a mist spreading from it. Drawn
// from the clock and the jet's own drops alone.

#include <cstddef>
#include <vector>

#include "backend/sdl_gl/render_frame.h"
#include "platform/physics/particle.h"

namespace platform::sdl_gl {

class JetSprites {
public:
    // The most sprites the droplets of one stream and one jet's splashes add.
    static constexpr std::size_t kMaxStreamSprites = 160;
    static constexpr std::size_t kMaxSplashSprites = 120;

    // `drops`: the jet's live drops as sprites, oldest first, to which the droplets are added;
    // `splashes`: where its drops have lately landed.
    static void add(RenderFrame& frame, ParticleBatch& drops, const std::vector<ParticleSplash>& splashes);
};

}  // namespace platform::sdl_gl

#pragma once
// The lamps a surface is lit by, as the lit pass takes them. A pair of lamps
// side by side that shine alike (a vehicle's two headlamps, its two tail
// lamps) light the ground as one lamp between them, twice as bright, so the
// pair takes one of a surface's few lamp places instead of two. The lamps
// are then ranked by how much they can light round the eye, the strongest
// first: a surface with more lamps round it than its path takes keeps those.

#include <vector>

#include "backend/sdl_gl/render_frame.h"

namespace platform::sdl_gl {

class LampPairs {
public:
    // Lamps this close, of one kind and colour and (spots) aimed alike, light as one.
    static constexpr float kPairSpan = 2.5f;

    // `lights` with each such pair made one, in their first lamp's place in the list.
    static std::vector<LocalLight> merged(const std::vector<LocalLight>& lights);
    // How much a lamp can light as seen from `eye`: its brightness over the area it reaches, less
    // as it lies farther off than its reach.
    static float weight(const LocalLight& light, Vec3 eye);
};

}  // namespace platform::sdl_gl

/*
 * Reduces a list of lamps to fewer entries by joining matching neighbours, and scores a lamp for
 * ranking against the others. Both work on values passed in and keep no state between calls.
 */
#include "backend/sdl_gl/lamp_pairs.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl_gl {

namespace {

// Two lamps without colour never match, and neither do near-black lamps whose difference exceeds
// 5% of the brightest channel. Direction and cone are compared for spots alone.
bool alike(const LocalLight& a, const LocalLight& b) {
    if (a.spot != b.spot) return false;
    if (glm::length(a.position - b.position) > LampPairs::kPairSpan) return false;
    const float brightest =
        std::max({a.colour.x, a.colour.y, a.colour.z, b.colour.x, b.colour.y, b.colour.z});
    if (!(brightest > 0.0f) || glm::length(a.colour - b.colour) > 0.05f * brightest) return false;
    if (std::fabs(a.range - b.range) > 0.05f * std::max(a.range, b.range)) return false;
    if (!a.spot) return true;
    return glm::dot(a.direction, b.direction) > 0.98f && std::fabs(a.cosOuter - b.cosOuter) < 0.01f &&
           std::fabs(a.cosInner - b.cosInner) < 0.01f;
}

}  // namespace

std::vector<LocalLight> LampPairs::merged(const std::vector<LocalLight>& lights) {
    std::vector<LocalLight> out;
    out.reserve(lights.size());
    std::vector<bool> taken(lights.size(), false);
    for (std::size_t i = 0; i < lights.size(); ++i) {
        if (taken[i]) continue;
        LocalLight l = lights[i];
        // Candidates are tested against the untouched first lamp and the search stops at the first
        // match, so of three alike lamps two join and the third stays single.
        for (std::size_t j = i + 1; j < lights.size(); ++j) {
            if (taken[j] || !alike(lights[i], lights[j])) continue;
            const LocalLight& other = lights[j];
            // Between the two, reaching as far as either did.
            const float apart = glm::length(l.position - other.position);
            l.position = (l.position + other.position) * 0.5f;
            l.colour = l.colour + other.colour;
            // Lamps 2 apart with range 10 give 11, since the midpoint lies 1 from each.
            l.range = std::max(l.range, other.range) + apart * 0.5f;
            if (l.spot) l.direction = glm::normalize(l.direction + other.direction);
            taken[j] = true;
            break;
        }
        out.push_back(l);
    }
    return out;
}

float LampPairs::weight(const LocalLight& light, Vec3 eye) {
    const float brightness = 0.3f * light.colour.x + 0.59f * light.colour.y + 0.11f * light.colour.z;
    // Within its range a lamp scores in full; range 10 seen from 20 away gives a share of 0.5.
    const float distance = std::max(glm::length(light.position - eye), light.range);
    const float share = light.range / std::max(distance, 1e-3f);
    const float w = brightness * light.range * share;
    return std::isfinite(w) ? w : 0.0f;
}

}  // namespace platform::sdl_gl

#include "backend/sdl_gl/render_quality.h"

namespace platform::sdl_gl {

RenderQuality qualityOf(const RenderFrame& frame) {
    if (!frame.sun.present) return RenderQuality::Low;
    switch (frame.sun.shadows) {
        case ShadowQuality::None:
            return RenderQuality::Low;
        case ShadowQuality::Hard:
            return RenderQuality::Medium;
        case ShadowQuality::Soft:
            return RenderQuality::High;
    }
    return RenderQuality::Low;
}

bool lampsLight(RenderQuality quality, const RenderFrame& frame) {
    // By day their pools barely show on the ground, and they are a good share of the cheapest path's
    // cost. Lamps still glow where they hang.
    return quality != RenderQuality::Low || !frame.sun.present;
}

QualityPath pathOf(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::Low:
            return {0, false, 2, false, false, 0.5f};
        case RenderQuality::Medium:
            return {2, false, 2, true, false, 0.75f};
        case RenderQuality::High:
            return {3, true, 2, true, true, 1.0f};
    }
    return {};
}

}  // namespace platform::sdl_gl

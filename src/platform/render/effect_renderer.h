#pragma once
// A looping visual effect at its object: flames, smoke, exhaust puffs, spray,
// dust. The backend draws it from the clock alone, so it weighs nothing in the
// simulation and a headless run never sees it. Flames and smoke rise from the
// object; exhaust, spray and dust leave along its forward axis.

#include "platform/component.h"
#include "platform/math.h"

namespace platform {

enum class EffectKind { Flames, Smoke, Exhaust, Spray, Dust };

class EffectRenderer : public Component {
public:
    EffectRenderer() = default;
    explicit EffectRenderer(EffectKind k, float s = 1.0f) : kind(k), size(s) {}

    EffectKind kind = EffectKind::Flames;
    // Metres across at the source.
    float size = 1.0f;
    // How busy it is: 1 as designed, 0 nothing.
    float rate = 1.0f;
    // Metres per second the wind carries it, world space.
    Vec3 wind{0.6f, 0.0f, 0.25f};
};

}  // namespace platform

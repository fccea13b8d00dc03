#pragma once
// Screen effects for the cameras that carry an enabled PostProcessLayer. The
// volume counts only while its object is active and the component enabled.

#include "platform/component.h"
#include "platform/render/colour.h"

namespace platform {

class PostProcessVolume : public Component {
public:
    struct Bloom {
        bool enabled = false;
        float intensity = 1.0f;
        // Brightness above which pixels glow.
        float threshold = 1.0f;
    };
    struct Vignette {
        bool enabled = false;
        // 0..1: how far the darkening reaches in from the edges.
        float intensity = 0.3f;
        Colour colour = colours::black;
    };
    struct ColourGrading {
        bool enabled = false;
        // In stops; contrast and saturation in -1..1, 0 leaving the picture as it is.
        float exposure = 0.0f;
        float contrast = 0.0f;
        float saturation = 0.0f;
        Colour filter = colours::white;
    };

    // 0..1: how strongly the effects apply.
    float weight = 1.0f;
    Bloom bloom;
    Vignette vignette;
    ColourGrading colourGrading;

    // The weight the backend applies: 0 unless active and enabled; clamped to 0..1, 0 if not a number.
    float effectiveWeight() const;
};

}  // namespace platform

/*
 * NaN is tested before the clamp because comparisons with it are false.
 */
#include "platform/render/post_process_volume.h"

#include <cmath>

namespace platform {

float PostProcessVolume::effectiveWeight() const {
    if (!isActiveAndEnabled() || std::isnan(weight)) return 0.0f;
    return clamp01(weight);
}

}  // namespace platform

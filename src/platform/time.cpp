/*
 * Stores a new time scale, keeping the old one when input is refused, infinity included.
 */
#include "platform/time.h"

#include <cmath>

namespace platform {

void Time::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) return;
    timeScale_ = scale > kMaxTimeScale ? kMaxTimeScale : scale;
}

}  // namespace platform

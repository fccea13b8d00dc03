/*
 * Names the outlines a map item can choose for its marker.
 */
#pragma once

namespace platform {

enum class MarkerShape { Circle, Square, Triangle, Diamond };

}  // namespace platform

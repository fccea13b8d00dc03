#include "platform/render/camera.h"

#include <cmath>
#include <limits>

#include "platform/engine.h"

namespace platform {

namespace {
// A priority that is not a number ranks below every other.
float rank(const Camera& c) {
    return std::isnan(c.priority) ? -std::numeric_limits<float>::infinity() : c.priority;
}
}  // namespace

Camera* activeCamera(Engine& engine) {
    Camera* best = nullptr;
    for (Camera* c : engine.findObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        // >= : a camera later in scene order wins a tie, as the one drawn last would.
        if (!best || rank(*c) >= rank(*best)) best = c;
    }
    return best;
}

}  // namespace platform

/*
 * Re-aims the object at the target's current position every late update.
 */
#include "game/cameras/camera_target.h"

namespace tanker {

void CameraTarget::onLateUpdate() {
    transform().lookAt(m_TargetOffset->position());
}

}  // namespace tanker

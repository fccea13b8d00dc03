#pragma once
// Turns its object to look at another object, after everything has moved this frame.

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace tanker {

class CameraTarget : public platform::Component {
public:
    // The object looked at; it must be set.
    platform::Ref<platform::Transform> m_TargetOffset;

    void onLateUpdate() override;
};

}  // namespace tanker

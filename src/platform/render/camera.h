#pragma once
// A camera: looks along its object's forward axis. Of the active cameras the
// one with the highest priority renders the frame.

#include "platform/component.h"
#include "platform/render/colour.h"

namespace platform {

class Engine;

class Camera : public Component {
public:
    Camera() = default;
    explicit Camera(float prio) : priority(prio) {}

    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float priority = 0.0f;
    // Clear to the sky colours of RenderSettings, or to clearColour.
    bool clearToSky = true;
    Colour clearColour{0.19f, 0.30f, 0.47f, 1.0f};
};

// The camera that renders: the enabled Camera on an active object with the highest priority;
// between equal priorities the later one in scene order. nullptr when there is none.
Camera* activeCamera(Engine& engine);

}  // namespace platform

#pragma once
// A service that plugs into the frame loop (physics, the interface model,
// audio). The engine calls it at fixed points of the frame order.

namespace platform {

class Engine;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    // One fixed step of game time, after the physics-step hooks: simulate.
    virtual void fixedStep(double /*dt*/) {}
    // Right after fixedStep: deliver what the step produced (contacts, breaks).
    virtual void dispatchFixedEvents() {}
    // After start hooks, before per-frame hooks: interface events (clicks, drags).
    virtual void beforeUpdate() {}
    // After late per-frame hooks: draw, play, present (windowed backends).
    virtual void afterLateUpdate() {}
    // After the scene of the frame has been replaced.
    virtual void sceneLoaded() {}
};

}  // namespace platform

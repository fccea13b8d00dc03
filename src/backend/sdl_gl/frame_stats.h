#pragma once
// Where the time of the last frame went, in seconds.

namespace platform::sdl_gl {

struct FrameStats {
    // engine.step(): game logic, physics, interface events.
    double step = 0.0;
    // Gathering the scene, drawing it, the interface and presenting.
    double render = 0.0;
    long long frames = 0;
};

}  // namespace platform::sdl_gl

#pragma once
// Game time: the engine's scaled time. At time scale 0 frame time is 0 and
// physics steps, delayed calls and routine waits stand still.

#include <cstdint>

namespace platform {

class Time {
public:
    // Seconds of game time since the engine started.
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    // Scaled duration of the last frame; the fixed step inside physics-step hooks.
    float deltaTime() const { return inFixedStep_ ? static_cast<float>(fixedDelta_) : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    float fixedDeltaTime() const { return static_cast<float>(fixedDelta_); }
    double fixedTime() const { return fixedTime_; }
    std::uint64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    // Negative or non-finite scales are refused: they would run time backwards. Scales above
    // kMaxTimeScale are held there, so that one frame's physics catch-up stays bounded.
    void setTimeScale(float scale);
    static constexpr float kMaxTimeScale = 100.0f;

    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class Engine;
    double time_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double realtime_ = 0.0;
    double fixedDelta_ = 0.02;
    double fixedTime_ = 0.0;
    double accumulator_ = 0.0;
    std::uint64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    bool inFixedStep_ = false;
};

}  // namespace platform

#pragma once
// An OpenAL Soft device with its context: the speakers, or a loopback device
// that mixes only when asked (tests, recordings), at 48 kHz stereo. Every
// other AL call of the backend goes through the context made current here.

#include <AL/alc.h>

#include <string>

namespace platform::sdl_gl {

class AlDevice {
public:
    enum class Kind { Speakers, Loopback };

    static constexpr int kRate = 48000;

    // A device that cannot open leaves `problem()` set and `open()` false; nothing is heard.
    explicit AlDevice(Kind kind);
    ~AlDevice();
    AlDevice(const AlDevice&) = delete;
    AlDevice& operator=(const AlDevice&) = delete;

    bool open() const { return context_ != nullptr; }
    Kind kind() const { return kind_; }
    const std::string& problem() const { return problem_; }
    // The device's own name, or empty.
    std::string name() const;
    // Head-related filtering (headphones) is on.
    bool hrtf() const;

    // Makes this device's context the current one; false when it is not open.
    bool makeCurrent();
    // Loopback only: mixes `frames` stereo frames of float samples into `out` (2 x frames floats).
    void render(float* out, int frames);
    // Silence while the window is in the background, and back.
    void setPaused(bool on);

private:
    Kind kind_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool paused_ = false;
    std::string problem_;
};

}  // namespace platform::sdl_gl

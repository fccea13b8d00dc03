#pragma once
// Mixes the playing voices into the device's stereo float stream. The main
// thread sets what each voice plays once a frame; the device's thread pulls
// samples. A held voice keeps its place in silence (the global pause); a
// muted one moves on in silence.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace platform::sdl_gl {

class SoundMixer {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;

    struct VoiceSettings {
        Samples samples;
        float volume = 1.0f;
        // Playback speed: 1 plays at the clip's rate.
        float pitch = 1.0f;
        bool loop = false;
        bool held = false;
        // A new value starts the voice again from the beginning.
        std::uint64_t start = 0;
    };

    explicit SoundMixer(int outputRate = 48000) : outputRate_(outputRate) {}

    // Main thread.
    void set(std::uint64_t voice, const VoiceSettings& settings);
    // Stops every voice not in `keep`.
    void keepOnly(const std::set<std::uint64_t>& keep);
    std::size_t voiceCount() const;
    // Where a voice is, in seconds of its clip; negative when it is not playing.
    double position(std::uint64_t voice) const;

    // Device thread: `frames` stereo frames into `out` (2 x frames floats), replacing what is there.
    void mix(float* out, int frames);

private:
    struct Voice {
        VoiceSettings settings;
        double position = 0.0;  // in source samples
        bool finished = false;
        // Volume actually applied, eased towards the wanted one so changes do not click.
        float gain = 0.0f;
    };

    mutable std::mutex mutex_;
    std::map<std::uint64_t, Voice> voices_;
    int outputRate_;
};

}  // namespace platform::sdl_gl

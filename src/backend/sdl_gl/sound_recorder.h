#pragma once
// What the player would hear, into a WAV file instead of the speakers: a
// loopback AudioOutput mixed at the game's own pace, so a recording of a run
// with fixed frames is the same every time.

#include <string>
#include <vector>

#include "backend/sdl_gl/audio_output.h"
#include "backend/sdl_gl/wav_writer.h"

namespace platform {
class Engine;
}

namespace platform::sdl_gl {

class SoundRecorder {
public:
    explicit SoundRecorder(const std::string& path);

    // Empty when recording; else the one line that says why not.
    const std::string& problem() const { return problem_; }
    // After each engine step of `realSeconds`: the sources, then that long of sound.
    void frame(Engine& engine, double realSeconds);
    // Seconds written so far.
    double seconds() const;
    // The stereo frames the last frame() wrote, left and right interleaved.
    const std::vector<float>& lastSound() const { return last_; }
    void close() { wav_.close(); }
    AudioOutput& output() { return output_; }

private:
    AudioOutput output_;
    WavWriter wav_;
    std::string problem_;
    double owed_ = 0.0;
    std::vector<float> last_;
};

}  // namespace platform::sdl_gl

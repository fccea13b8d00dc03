/*
 * Renders as many loopback frames as the elapsed time calls for and writes them to the WAV file. A
 * problem found at construction stays set, and frame then leaves lastSound empty.
 */
#include "backend/sdl_gl/sound_recorder.h"

#include <cmath>

#include "backend/sdl_gl/al_device.h"

namespace platform::sdl_gl {

SoundRecorder::SoundRecorder(const std::string& path)
    : output_(AudioOutput::Mode::Loopback), wav_(path, AlDevice::kRate) {
    if (!output_.deviceOpen()) {
        problem_ = output_.problem();
    } else if (!wav_.good()) {
        problem_ = "cannot write the sound recording '" + path + "'";
    }
}

void SoundRecorder::frame(Engine& engine, double realSeconds) {
    last_.clear();
    if (!problem_.empty()) return;
    // The sources are brought up to date first, so this step's sound reflects this step's engine
    // state.
    output_.sync(engine);
    // Whole frames of sound; the parts of a frame left over carry to the next.
    owed_ += std::isfinite(realSeconds) && realSeconds > 0.0 ? realSeconds * AlDevice::kRate : 0.0;
    const auto frames = static_cast<int>(std::floor(owed_));
    if (frames <= 0) return;
    // With 800.6 frames owed, 800 are rendered and 0.6 stays, so rounding never adds up to drift.
    owed_ -= frames;
    last_ = output_.render(frames);
    wav_.write(last_);
}

double SoundRecorder::seconds() const {
    return static_cast<double>(wav_.frames()) / AlDevice::kRate;
}

}  // namespace platform::sdl_gl

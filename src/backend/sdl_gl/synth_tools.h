#pragma once
// The small pieces every synthesised sound is made of: a repeatable noise, a
// buffer of a given length, tones with an envelope, seamless loop ends and
// normalising. For the synth's own files only.

#include <cstdint>
#include <vector>

namespace platform::sdl_gl::synth {

inline constexpr int kRate = 48000;
inline constexpr float kRateF = static_cast<float>(kRate);
inline constexpr float kTau = 6.28318530718f;

// A small deterministic noise source, so every run sounds the same.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1u) {}
    // -1 .. 1.
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x800000) - 1.0f;
    }

private:
    std::uint32_t state_;
};

// One pole low-pass: `amount` 0..1 of the way to the input each sample.
class LowPass {
public:
    explicit LowPass(float amount) : a_(amount) {}
    float operator()(float x) { return y_ += (x - y_) * a_; }

private:
    float a_;
    float y_ = 0.0f;
};

// Silence of `seconds` (kept within 0.01 .. 300 s; a length that is not finite is 1 s).
std::vector<float> buffer(double seconds);
float midiToHz(int note);
// Attack and release in seconds around a note of `length` seconds, at time t into it.
float envelope(float t, float length, float attack, float release);
// A tone with a couple of overtones added into `out` from `start` seconds.
void addTone(std::vector<float>& out, float start, float length, float hz, float gain, float attack,
             float release, float brightness = 0.3f);
// Makes the last few milliseconds fade into the first ones, so a loop has no seam (the loop gets shorter).
void seamless(std::vector<float>& s);
// For a loop of exactly `loopLength` samples made with a little more after it: what runs on past the end
// fades into the start, and the rest is cut. A whole number of periods stays whole.
void joinLoop(std::vector<float>& s, std::size_t loopLength);
// For a loop of notes: what rings on past the end is added into the start, as it would be heard when the
// loop comes round, and then cut.
void wrapTail(std::vector<float>& s, std::size_t loopLength);
void normalise(std::vector<float>& s, float peak);

}  // namespace platform::sdl_gl::synth

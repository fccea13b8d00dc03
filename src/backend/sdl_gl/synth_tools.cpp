/*
 * Works on buffers of float samples at kRate. Tones are mixed into a buffer by adding, so they can
 * overlap; seamless, joinLoop and wrapTail are three ways to close a buffer into a loop, and each
 * shortens it. Scaling with normalise belongs after these steps, because adding or blending
 * samples can change the peak.
 */
#include "backend/sdl_gl/synth_tools.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl_gl::synth {

std::vector<float> buffer(double seconds) {
    const double s = std::isfinite(seconds) ? std::clamp(seconds, 0.01, 300.0) : 1.0;
    return std::vector<float>(static_cast<std::size_t>(s * kRate), 0.0f);
}

float midiToHz(int note) {
    // Twelve notes double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

float envelope(float t, float length, float attack, float release) {
    if (t < 0.0f || t > length) return 0.0f;
    const float a = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    const float r = release > 0.0f ? std::min(1.0f, (length - t) / release) : 1.0f;
    // In a note shorter than attack plus release the ramps overlap and multiply: with all three at
    // 0.1 s, the middle reaches only 0.25.
    return a * r;
}

void addTone(std::vector<float>& out, float start, float length, float hz, float gain, float attack,
             float release, float brightness) {
    const auto first = static_cast<std::size_t>(std::max(0.0f, start) * kRateF);
    const auto count = static_cast<std::size_t>(length * kRateF);
    // A tone running past the buffer is cut off there; the buffer never grows.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        const float ph = kTau * hz * t;
        const float wave =
            std::sin(ph) + brightness * std::sin(2.0f * ph) * 0.5f + brightness * std::sin(3.0f * ph) * 0.25f;
        out[first + i] += wave * gain * envelope(t, length, attack, release);
    }
}

void seamless(std::vector<float>& s) {
    // The fade is 960 samples (20 ms), or a quarter of a shorter buffer.
    const std::size_t fade = std::min<std::size_t>(s.size() / 4, kRate / 50);
    for (std::size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        const std::size_t tail = s.size() - fade + i;
        // At i = 0 the weight is all on the tail, so the first sample becomes the one that
        // followed the last sample kept.
        s[i] = s[i] * w + s[tail] * (1.0f - w);
    }
    s.resize(s.size() - fade);
}

void joinLoop(std::vector<float>& s, std::size_t loopLength) {
    if (loopLength == 0 || loopLength >= s.size()) return;
    // Limited by the extra samples there are, and to a quarter of the loop.
    const std::size_t fade = std::min(s.size() - loopLength, loopLength / 4);
    for (std::size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        s[i] = s[i] * w + s[loopLength + i] * (1.0f - w);
    }
    s.resize(loopLength);
}

void wrapTail(std::vector<float>& s, std::size_t loopLength) {
    if (loopLength == 0 || loopLength >= s.size()) return;
    // The modulo lets a long tail go round more than once: with a loop of 100, sample 250 lands on
    // 50.
    for (std::size_t i = loopLength; i < s.size(); ++i) s[(i - loopLength) % loopLength] += s[i];
    s.resize(loopLength);
}

void normalise(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::fabs(v));
    // Silence has no peak to divide by and stays as it is.
    if (m <= 0.0f) return;
    for (float& v : s) v *= peak / m;
}

}  // namespace platform::sdl_gl::synth

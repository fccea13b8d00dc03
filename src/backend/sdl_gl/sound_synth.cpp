#include "backend/sdl_gl/sound_synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace platform::sdl_gl {

namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kRateF = static_cast<float>(SoundSynth::kRate);

// A small deterministic noise source, so every run sounds the same.
class Noise {
public:
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x800000) - 1.0f;
    }

private:
    std::uint32_t state_ = 0x9E3779B9u;
};

std::vector<float> buffer(double seconds) {
    const double s = std::isfinite(seconds) ? std::clamp(seconds, 0.01, 300.0) : 1.0;
    return std::vector<float>(static_cast<std::size_t>(s * SoundSynth::kRate), 0.0f);
}

float midiToHz(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// Attack and release in seconds around a note of `length` seconds at time t into it.
float envelope(float t, float length, float attack, float release) {
    if (t < 0.0f || t > length) return 0.0f;
    const float a = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    const float r = release > 0.0f ? std::min(1.0f, (length - t) / release) : 1.0f;
    return a * r;
}

void addTone(std::vector<float>& out, float start, float length, float hz, float gain, float attack,
             float release, float brightness = 0.3f) {
    const auto first = static_cast<std::size_t>(std::max(0.0f, start) * kRateF);
    const auto count = static_cast<std::size_t>(length * kRateF);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        const float ph = kTau * hz * t;
        const float wave =
            std::sin(ph) + brightness * std::sin(2.0f * ph) * 0.5f + brightness * std::sin(3.0f * ph) * 0.25f;
        out[first + i] += wave * gain * envelope(t, length, attack, release);
    }
}

// Makes the last few milliseconds fade into the first ones, so a loop has no seam.
void seamless(std::vector<float>& s) {
    const std::size_t fade = std::min<std::size_t>(s.size() / 4, SoundSynth::kRate / 50);
    for (std::size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        const std::size_t tail = s.size() - fade + i;
        s[i] = s[i] * w + s[tail] * (1.0f - w);
    }
    s.resize(s.size() - fade);
}

void normalise(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m <= 0.0f) return;
    for (float& v : s) v *= peak / m;
}

bool has(const std::string& s, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return s.find(w) != std::string::npos; });
}

}  // namespace

SoundSynth::Kind SoundSynth::kindOf(std::string_view clipName) {
    std::string s(clipName);
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (has(s, {"music", "theme", "song", "menu", "bgm", "soundtrack"})) return Kind::Music;
    if (has(s, {"click", "button", "tap"})) return Kind::Click;
    // Sirens and horns before engines: a fire engine's siren is a siren.
    if (has(s, {"siren", "police", "alarm"})) return Kind::Siren;
    if (has(s, {"horn", "honk"})) return Kind::Horn;
    if (has(s, {"engine", "motor", "idle"})) return Kind::Engine;
    if (has(s, {"water", "jet", "hose", "spray", "extinguish"})) return Kind::Water;
    if (has(s, {"fire", "flame", "burn"})) return Kind::Fire;
    if (has(s, {"fail", "lose", "gameover", "game over", "game_over", "wrong"})) return Kind::Failure;
    if (has(s, {"crash", "hit", "accident", "collision", "bump", "explo"})) return Kind::Crash;
    if (has(s, {"fill", "fuel", "pour", "oil", "pump", "refuel"})) return Kind::Pour;
    if (has(s, {"coin", "cash", "money", "reward", "buy"})) return Kind::Coin;
    if (has(s, {"win", "success", "complete", "level", "checkpoint", "star"})) return Kind::Success;
    return Kind::Beep;
}

std::vector<float> SoundSynth::make(Kind kind, double seconds) {
    switch (kind) {
        case Kind::Music:
            return music(seconds > 0.0 ? seconds : 16.0);
        case Kind::Click:
            return click();
        case Kind::Engine:
            return engineHum();
        case Kind::Horn:
            return horn();
        case Kind::Water:
            return water();
        case Kind::Siren:
            return siren();
        case Kind::Fire:
            return fire();
        case Kind::Success:
            return jingle(true);
        case Kind::Failure:
            return jingle(false);
        case Kind::Crash:
            return crash();
        case Kind::Pour:
            return pour();
        case Kind::Coin:
            return coin();
        case Kind::Beep:
            return beep();
    }
    return beep();
}

std::vector<float> SoundSynth::music(double seconds) {
    // Four bars a loop at 112 beats a minute: I - V - vi - IV in C, bass on the beat, chord stabs
    // off the beat and a small arpeggio on top. The loop is a whole number of bars so it repeats cleanly.
    constexpr float kBeat = 60.0f / 112.0f;
    constexpr float kBar = kBeat * 4.0f;
    const std::array<std::array<int, 3>, 4> chords{{{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}};
    // Whole groups of four bars, at most sixteen: the pattern repeats every four anyway, and a long
    // clip would only cost time to make.
    const double wanted = std::isfinite(seconds) ? std::clamp(seconds, 4.0, 16.0 * kBar) : 16.0;
    const int bars = std::max(4, static_cast<int>(std::round(wanted / kBar / 4.0)) * 4);
    std::vector<float> out = buffer(bars * kBar + 0.05);
    Noise noise;
    for (int bar = 0; bar < bars; ++bar) {
        const auto& chord = chords[static_cast<std::size_t>(bar % 4)];
        const float t0 = static_cast<float>(bar) * kBar;
        for (int beat = 0; beat < 4; ++beat) {
            const float tb = t0 + static_cast<float>(beat) * kBeat;
            addTone(out, tb, kBeat * 0.9f, midiToHz(chord[0] - 24), 0.32f, 0.005f, 0.2f, 0.6f);
            for (int note : chord)
                addTone(out, tb + kBeat * 0.5f, kBeat * 0.35f, midiToHz(note), 0.07f, 0.01f, 0.1f, 0.2f);
            const int top = chord[static_cast<std::size_t>((bar + beat) % 3)] + 12;
            addTone(out, tb, kBeat * 0.45f, midiToHz(top), 0.08f, 0.005f, 0.15f, 0.1f);
            // A soft hi-hat on every half beat.
            for (int h = 0; h < 2; ++h) {
                const auto first =
                    static_cast<std::size_t>((tb + static_cast<float>(h) * kBeat * 0.5f) * kRateF);
                for (std::size_t i = 0; i < SoundSynth::kRate / 40 && first + i < out.size(); ++i) {
                    const float t = static_cast<float>(i) / kRateF;
                    out[first + i] += noise.next() * 0.03f * std::exp(-t * 120.0f);
                }
            }
        }
    }
    out.resize(static_cast<std::size_t>(static_cast<float>(bars) * kBar * kRateF));
    normalise(out, 0.5f);
    return out;
}

std::vector<float> SoundSynth::click() {
    std::vector<float> out = buffer(0.05);
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        out[i] = (std::sin(kTau * 1800.0f * t) * 0.6f + noise.next() * 0.4f) * std::exp(-t * 160.0f);
    }
    normalise(out, 0.6f);
    return out;
}

std::vector<float> SoundSynth::engineHum() {
    // A diesel idle: firing pulses at 30 Hz through a low-pass filter, with a little rumble. One
    // second long, a whole number of pulses, so the pitch shift of the mixer keeps it smooth.
    std::vector<float> out = buffer(1.0);
    Noise noise;
    float low = 0.0f, lower = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        const float phase = std::fmod(t * 30.0f, 1.0f);
        const float pulse = std::exp(-phase * 9.0f) - 0.2f;
        const float raw = pulse * 0.8f + noise.next() * 0.35f + std::sin(kTau * 60.0f * t) * 0.3f;
        low += (raw - low) * 0.08f;
        lower += (low - lower) * 0.12f;
        out[i] = lower;
    }
    seamless(out);
    normalise(out, 0.5f);
    return out;
}

std::vector<float> SoundSynth::horn() {
    std::vector<float> out = buffer(0.7);
    for (float hz : {311.0f, 370.0f}) addTone(out, 0.0f, 0.7f, hz, 0.4f, 0.02f, 0.08f, 0.9f);
    for (float& v : out) v = std::tanh(v * 1.6f);
    normalise(out, 0.6f);
    return out;
}

std::vector<float> SoundSynth::water() {
    std::vector<float> out = buffer(2.0);
    Noise noise;
    float band = 0.0f, low = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        const float n = noise.next();
        low += (n - low) * 0.25f;
        band += ((n - low) - band) * 0.5f;
        out[i] = band * (0.8f + 0.2f * std::sin(kTau * 3.0f * t));
    }
    seamless(out);
    normalise(out, 0.35f);
    return out;
}

std::vector<float> SoundSynth::siren() {
    std::vector<float> out = buffer(2.0);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        const float hz = 700.0f + 300.0f * std::sin(kTau * 0.5f * t);
        phase += kTau * hz / kRateF;
        out[i] = std::sin(phase) * 0.8f + std::sin(phase * 2.0f) * 0.2f;
    }
    seamless(out);
    normalise(out, 0.4f);
    return out;
}

std::vector<float> SoundSynth::fire() {
    std::vector<float> out = buffer(2.0);
    Noise noise;
    float low = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float n = noise.next();
        low += (n - low) * 0.05f;
        out[i] = low * 0.7f;
        // Crackles: now and then a short sharp pop.
        if (noise.next() > 0.9996f) {
            for (std::size_t k = 0; k < 300 && i + k < out.size(); ++k) {
                out[i + k] += noise.next() * 0.8f * std::exp(-static_cast<float>(k) / 60.0f);
            }
        }
    }
    seamless(out);
    normalise(out, 0.4f);
    return out;
}

std::vector<float> SoundSynth::jingle(bool rising) {
    std::vector<float> out = buffer(1.1);
    const std::array<int, 4> up{72, 76, 79, 84};
    const std::array<int, 4> down{67, 63, 60, 55};
    const auto& notes = rising ? up : down;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        addTone(out, 0.15f * static_cast<float>(i), i + 1 == notes.size() ? 0.5f : 0.2f, midiToHz(notes[i]),
                0.35f, 0.005f, 0.12f, rising ? 0.4f : 0.8f);
    }
    normalise(out, 0.6f);
    return out;
}

std::vector<float> SoundSynth::crash() {
    std::vector<float> out = buffer(0.8);
    Noise noise;
    float low = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        low += (noise.next() - low) * 0.3f;
        out[i] = (low + std::sin(kTau * 55.0f * t) * 0.6f) * std::exp(-t * 6.0f);
    }
    normalise(out, 0.7f);
    return out;
}

std::vector<float> SoundSynth::pour() {
    std::vector<float> out = buffer(2.0);
    Noise noise;
    float low = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        low += (noise.next() - low) * 0.1f;
        // Glugs: the flow swells a few times a second.
        out[i] = low * (0.6f + 0.4f * std::sin(kTau * 5.0f * t)) + std::sin(kTau * 140.0f * t) * 0.05f;
    }
    seamless(out);
    normalise(out, 0.35f);
    return out;
}

std::vector<float> SoundSynth::coin() {
    std::vector<float> out = buffer(0.4);
    addTone(out, 0.0f, 0.08f, midiToHz(83), 0.4f, 0.002f, 0.02f, 0.1f);
    addTone(out, 0.07f, 0.3f, midiToHz(88), 0.4f, 0.002f, 0.2f, 0.1f);
    normalise(out, 0.5f);
    return out;
}

std::vector<float> SoundSynth::beep() {
    std::vector<float> out = buffer(0.15);
    addTone(out, 0.0f, 0.15f, 880.0f, 0.4f, 0.005f, 0.05f, 0.2f);
    normalise(out, 0.4f);
    return out;
}

}  // namespace platform::sdl_gl

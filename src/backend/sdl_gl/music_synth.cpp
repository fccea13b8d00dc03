// The music: one short piece per cue, each a whole number of bars with a
// bass, chords and a melody line, so that it loops without a seam.

#include <algorithm>
#include <array>
#include <cmath>

#include "backend/sdl_gl/sound_synth.h"
#include "backend/sdl_gl/synth_tools.h"

namespace platform::sdl_gl {

using namespace synth;

namespace {

using Chord = std::array<int, 3>;

struct Style {
    float bpm;
    std::array<Chord, 4> chords;
    // Bass on every beat, or on the first and third only.
    bool busyBass;
    // Chords as short stabs off the beat, or held as a pad through the bar.
    bool stabs;
    // Notes of the melody line a beat (1, 2 or 4).
    int arpeggio;
    bool hat;
    // The melody climbs or falls through the chord.
    bool falling;
};

Style styleOf(MusicCue cue) {
    switch (cue) {
        case MusicCue::Menus:
            return {96.0f, {{{65, 69, 72}, {62, 65, 69}, {58, 62, 65}, {60, 64, 67}}}, false, false, 2, true,
                    false};
        case MusicCue::Driving:
            return {112.0f, {{{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}}, true, true, 1, true,
                    false};
        case MusicCue::CutScene:
            return {80.0f, {{{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}}, false, false, 1, false,
                    false};
        case MusicCue::Win:
            return {126.0f, {{{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {60, 64, 67}}}, true, true, 4, true,
                    false};
        case MusicCue::Fail:
            return {72.0f, {{{62, 65, 69}, {58, 62, 65}, {55, 58, 62}, {57, 61, 64}}}, false, false, 1, false,
                    true};
    }
    return styleOf(MusicCue::Menus);
}

}  // namespace

std::vector<float> SoundSynth::music(MusicCue cue) {
    const Style st = styleOf(cue);
    const float beat = 60.0f / st.bpm;
    const float bar = beat * 4.0f;
    constexpr int kBars = 8;
    const auto loop = static_cast<std::size_t>(static_cast<float>(kBars) * bar * kRateF);
    // A little past the loop, so the last notes ring into the first.
    std::vector<float> out = buffer(static_cast<double>(kBars) * bar + 1.0);
    Noise noise;
    for (int b = 0; b < kBars; ++b) {
        const Chord& chord = st.chords[static_cast<std::size_t>(b % 4)];
        const float t0 = static_cast<float>(b) * bar;
        if (!st.stabs) {
            for (int note : chord)
                addTone(out, t0, bar * 1.02f, midiToHz(note), 0.05f, bar * 0.3f, bar * 0.4f, 0.15f);
        }
        for (int k = 0; k < 4; ++k) {
            const float tb = t0 + static_cast<float>(k) * beat;
            if (st.busyBass || k % 2 == 0)
                addTone(out, tb, beat * (st.busyBass ? 0.9f : 1.8f), midiToHz(chord[0] - 24), 0.3f, 0.005f,
                        0.2f, 0.6f);
            if (st.stabs) {
                for (int note : chord)
                    addTone(out, tb + beat * 0.5f, beat * 0.35f, midiToHz(note), 0.07f, 0.01f, 0.1f, 0.2f);
            }
            for (int a = 0; a < st.arpeggio; ++a) {
                const int step = (b + k) * st.arpeggio + a;
                const int pick = st.falling ? 2 - step % 3 : step % 3;
                const float ta = tb + beat * static_cast<float>(a) / static_cast<float>(st.arpeggio);
                const float len = beat / static_cast<float>(st.arpeggio) * 0.9f;
                addTone(out, ta, len, midiToHz(chord[static_cast<std::size_t>(pick)] + 12), 0.08f, 0.005f,
                        len * 0.4f, 0.1f);
            }
            if (!st.hat) continue;
            // A soft hi-hat on every half beat.
            for (int h = 0; h < 2; ++h) {
                const auto first =
                    static_cast<std::size_t>((tb + static_cast<float>(h) * beat * 0.5f) * kRateF);
                for (std::size_t i = 0; i < kRate / 40 && first + i < out.size(); ++i) {
                    const float t = static_cast<float>(i) / kRateF;
                    out[first + i] += noise.next() * 0.03f * std::exp(-t * 120.0f);
                }
            }
        }
    }
    wrapTail(out, loop);
    normalise(out, 0.5f);
    return out;
}

}  // namespace platform::sdl_gl

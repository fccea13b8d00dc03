// The synthesised sounds: every kind is heard and stays within range, the
// loops join without a click, an engine's note sits at its firing rate, each
// truck's engine sounds unlike the others', and each music cue has a piece
// of its own.

#include "backend/sdl_gl/sound_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "level_data/shipped_world.h"
#include "platform/audio/sound_kind.h"
#include "scenes/sound_kit.h"

namespace {

using platform::EngineVoice;
using platform::MusicCue;
using platform::SoundKind;
using platform::sdl_gl::SoundSynth;

constexpr double kRate = SoundSynth::kRate;

float peak(const std::vector<float>& s) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::fabs(v));
    return m;
}

// Strength of one frequency in the samples (a single bin of a Fourier transform), per sample.
double strengthAt(const std::vector<float>& s, double hz) {
    double re = 0.0, im = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double ph = 2.0 * M_PI * hz * static_cast<double>(i) / kRate;
        re += s[i] * std::cos(ph);
        im += s[i] * std::sin(ph);
    }
    return std::hypot(re, im) / static_cast<double>(s.size());
}

// How far apart two sounds are: the difference of their spectra (the first half second, at 5 Hz steps) as a
// share of the first one's.
double spectralDistance(const std::vector<float>& a, const std::vector<float>& b) {
    const std::vector<float> a2(a.begin(),
                                a.begin() + static_cast<std::ptrdiff_t>(std::min(a.size(), a.size() / 2)));
    const std::vector<float> b2(b.begin(),
                                b.begin() + static_cast<std::ptrdiff_t>(std::min(b.size(), b.size() / 2)));
    double diff = 0.0, size = 0.0;
    for (double hz = 20.0; hz < 2000.0; hz += 5.0) {
        const double x = strengthAt(a2, hz);
        const double d = x - strengthAt(b2, hz);
        diff += d * d;
        size += x * x;
    }
    return std::sqrt(diff / size);
}

TEST(SoundSynthTest, EveryKindIsHeardWithinRange) {
    for (int k = 0; k < platform::kSoundKindCount; ++k) {
        const auto kind = static_cast<SoundKind>(k);
        const std::vector<float> s = SoundSynth::make(kind);
        ASSERT_FALSE(s.empty()) << platform::nameOf(kind);
        EXPECT_GT(peak(s), 0.1f) << platform::nameOf(kind);
        EXPECT_LE(peak(s), 1.0f) << platform::nameOf(kind);
    }
}

TEST(SoundSynthTest, LoopsJoinWithoutAClick) {
    // At the seam the wave may move no more than it does anywhere inside the clip, or it clicks.
    const auto check = [](const std::vector<float>& s, const char* what) {
        float inside = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i) inside = std::max(inside, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), inside) << what;
    };
    for (SoundKind kind : {SoundKind::Engine, SoundKind::EngineLoad, SoundKind::TramMotor, SoundKind::Machine,
                           SoundKind::AirHorn, SoundKind::ReverseBeeper, SoundKind::TyreSqueal,
                           SoundKind::Siren, SoundKind::Fire, SoundKind::WaterJet, SoundKind::Pour}) {
        check(SoundSynth::make(kind), platform::nameOf(kind));
    }
    for (int c = 0; c < platform::kMusicCueCount; ++c)
        check(SoundSynth::music(static_cast<MusicCue>(c)), "music");
}

TEST(SoundSynthTest, AnEngineNoteSitsAtItsFiringRateAndWorkingMakesItBrighter) {
    for (float firing : {40.0f, 50.0f, 56.0f}) {
        EngineVoice v;
        v.firingHz = firing;
        const std::vector<float> idle = SoundSynth::engine(v, false);
        EXPECT_EQ(idle.size(), static_cast<std::size_t>(kRate)) << "one second at the reference revs";
        const double at = strengthAt(idle, firing);
        for (double off : {0.7, 1.3, 1.5})
            EXPECT_GT(at, 2.0 * strengthAt(idle, firing * off)) << firing << " x" << off;
        // Working: more of the sound lies in the upper harmonics.
        const std::vector<float> working = SoundSynth::engine(v, true);
        const auto upperShare = [&](const std::vector<float>& s) {
            double low = 0.0, high = 0.0;
            for (int h = 1; h <= 12; ++h) (h <= 2 ? low : high) += strengthAt(s, firing * h);
            return high / low;
        };
        EXPECT_GT(upperShare(working), 1.3 * upperShare(idle)) << firing;
    }
}

TEST(SoundSynthTest, EachTruckSoundsLikeItself) {
    std::vector<std::vector<float>> notes;
    const auto& trucks = tanker::level_data::testing::shippedWorld().trucks;
    for (const auto& truck : trucks)
        notes.push_back(SoundSynth::engine(tanker::sound_kit::engineVoice(truck.sound), false));
    ASSERT_EQ(notes.size(), 4u);
    // Against the same engine made twice (the synth repeats itself exactly), any two trucks differ clearly.
    EXPECT_EQ(spectralDistance(
                  notes[0], SoundSynth::engine(tanker::sound_kit::engineVoice(trucks.front().sound), false)),
              0.0);
    for (std::size_t a = 0; a < notes.size(); ++a) {
        for (std::size_t b = a + 1; b < notes.size(); ++b)
            EXPECT_GT(spectralDistance(notes[a], notes[b]), 0.2) << "trucks " << a + 1 << " and " << b + 1;
    }
}

TEST(SoundSynthTest, EachMusicCueHasAPieceOfItsOwn) {
    std::vector<std::vector<float>> pieces;
    for (int c = 0; c < platform::kMusicCueCount; ++c)
        pieces.push_back(SoundSynth::music(static_cast<MusicCue>(c)));
    for (std::size_t a = 0; a < pieces.size(); ++a) {
        EXPECT_GT(pieces[a].size(), static_cast<std::size_t>(8 * kRate))
            << "at least eight seconds before it repeats";
        for (std::size_t b = a + 1; b < pieces.size(); ++b) {
            const std::size_t n = std::min(pieces[a].size(), pieces[b].size());
            double diff = 0.0;
            for (std::size_t i = 0; i < n; ++i) diff += std::fabs(pieces[a][i] - pieces[b][i]);
            EXPECT_GT(diff / static_cast<double>(n), 0.01) << "cues " << a << " and " << b;
        }
    }
}

}  // namespace

/*
 * Computes the game's sounds sample by sample from sines, filtered noise and decaying envelopes.
 * make picks the recipe for a kind; a recipe fills a fresh buffer, using t as the time in seconds,
 * and passes it to normalise last, after shaping and mixing. Sounds meant to repeat go through
 * joinLoop or seamless before that, or end in silence. The recipes share no state, since their
 * noise, filters and phases are locals.
 */
#include "backend/sdl_gl/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "backend/sdl_gl/synth_tools.h"

namespace platform::sdl_gl {

using namespace synth;

std::vector<float> SoundSynth::make(const AudioClip& clip) {
    return make(clip.kind(), clip.voice());
}

// The voice matters only to the two engine kinds; the others ignore it, so callers may leave it at
// its default.
std::vector<float> SoundSynth::make(SoundKind kind, const EngineVoice& voice) {
    switch (kind) {
        case SoundKind::Music:
            return music(MusicCue::Menus);
        case SoundKind::Click:
            return click();
        case SoundKind::Success:
            return jingle(true);
        case SoundKind::Failure:
            return jingle(false);
        case SoundKind::Coin:
            return coin();
        case SoundKind::Beep:
            return beep();
        case SoundKind::Engine:
            return engine(voice, false);
        case SoundKind::EngineLoad:
            return engine(voice, true);
        case SoundKind::TramMotor:
            return tramMotor();
        case SoundKind::Machine:
            return machine();
        case SoundKind::AirHorn:
            return airHorn();
        case SoundKind::CarHorn:
            return carHorn();
        case SoundKind::TramBell:
            return tramBell();
        case SoundKind::AirBrake:
            return airBrake();
        case SoundKind::ReverseBeeper:
            return reverseBeeper();
        case SoundKind::TyreSqueal:
            return tyreSqueal();
        case SoundKind::Slosh:
            return slosh();
        case SoundKind::Siren:
            return siren();
        case SoundKind::Fire:
            return fire();
        case SoundKind::WaterJet:
            return water();
        case SoundKind::Crash:
            return crash();
        case SoundKind::Pour:
            return pour();
    }
    // Reached only by a value outside the listed kinds. With no default case in the switch,
    // compilers can warn when a new kind is not handled.
    return beep();
}

std::vector<float> SoundSynth::click() {
    std::vector<float> out = buffer(0.05);
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        // The decay falls to 1/e every 6.25 ms, so by the end at 50 ms it is near 0.0003 and the
        // cut is not heard.
        out[i] = (std::sin(kTau * 1800.0f * t) * 0.6f + noise.next() * 0.4f) * std::exp(-t * 160.0f);
    }
    normalise(out, 0.6f);
    return out;
}

std::vector<float> SoundSynth::tramMotor() {
    // An electric traction motor: a steady whine and its octave over the mains-like hum of the converter.
    std::vector<float> out = buffer(1.05);
    Noise noise;
    LowPass hiss(0.3f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        // 180, 360 and 100 Hz all complete whole cycles in one second, the length given to
        // joinLoop, so the tones are in phase again at the join. Keep whole frequencies when
        // changing them.
        out[i] = std::sin(kTau * 180.0f * t) * 0.5f + std::sin(kTau * 360.0f * t) * 0.25f +
                 std::sin(kTau * 100.0f * t) * 0.3f + hiss(noise.next()) * 0.2f;
    }
    joinLoop(out, kRate);
    normalise(out, 0.4f);
    return out;
}

std::vector<float> SoundSynth::machine() {
    // Hydraulics: the pump's whine, its pulses and the rush of oil through the valves.
    std::vector<float> out = buffer(2.05);
    Noise noise;
    LowPass oil(0.15f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        // The pulse swings between 0.4 and 1.0 twelve times a second, which is 24 whole pulses in
        // the two-second loop. It scales the whine alone; the oil noise below stays steady.
        const float pulse = 0.7f + 0.3f * std::sin(kTau * 12.0f * t);
        out[i] = (std::sin(kTau * 220.0f * t) * 0.35f + std::sin(kTau * 440.0f * t) * 0.12f) * pulse +
                 oil(noise.next()) * 0.5f;
    }
    joinLoop(out, 2 * kRate);
    normalise(out, 0.4f);
    return out;
}

std::vector<float> SoundSynth::airHorn() {
    // Two reeds a minor third apart, rich and a little rough; held, it loops.
    std::vector<float> out = buffer(1.05);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        float v = 0.0f;
        for (float hz : {233.0f, 277.0f}) {
            // Six harmonics weighted 1/h approach a sawtooth, which gives the reedy tone. Both
            // base pitches are whole numbers of hertz, so every harmonic also closes its cycle
            // within the one-second loop.
            for (int h = 1; h <= 6; ++h)
                v += std::sin(kTau * hz * static_cast<float>(h) * t) / static_cast<float>(h);
        }
        // The summed harmonics go well beyond 1; tanh bends the peaks over and adds the roughness.
        out[i] = std::tanh(v * 0.8f);
    }
    joinLoop(out, kRate);
    normalise(out, 0.6f);
    return out;
}

std::vector<float> SoundSynth::carHorn() {
    // Two short toots of a small car's horn.
    std::vector<float> out = buffer(0.5);
    for (float start : {0.0f, 0.26f}) {
        // The toots cover 0 to 0.18 s and 0.26 to 0.44 s, leaving a gap of 0.08 s between them.
        // The loop also checks the buffer's end, so a later start would be cut short rather than
        // written past it.
        const auto first = static_cast<std::size_t>(start * kRateF);
        const auto count = static_cast<std::size_t>(0.18f * kRateF);
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
            const float t = static_cast<float>(i) / kRateF;
            float v = 0.0f;
            for (float hz : {415.0f, 494.0f}) {
                // Weights of 1/h² fade the harmonics faster than the air horn's 1/h, for a
                // thinner, softer tone.
                for (int h = 1; h <= 4; ++h)
                    v += std::sin(kTau * hz * static_cast<float>(h) * t) / static_cast<float>(h * h);
            }
            out[first + i] += std::tanh(v) * envelope(t, 0.18f, 0.01f, 0.03f);
        }
    }
    normalise(out, 0.55f);
    return out;
}

std::vector<float> SoundSynth::tramBell() {
    // Ding-ding: a bell's inharmonic partials, struck twice.
    std::vector<float> out = buffer(1.2);
    const std::array<float, 4> partials{1.0f, 2.76f, 5.4f, 8.93f};
    // The second strike is added over the first, which is still ringing. Higher partials are
    // weaker and die sooner: the decay rate runs from 3 per second for the lowest to 12 for the
    // highest. That highest one lies near 7.9 kHz, well below half the sample rate.
    for (float start : {0.0f, 0.3f}) {
        const auto first = static_cast<std::size_t>(start * kRateF);
        for (std::size_t i = 0; first + i < out.size(); ++i) {
            const float t = static_cast<float>(i) / kRateF;
            float v = 0.0f;
            for (std::size_t p = 0; p < partials.size(); ++p)
                v += std::sin(kTau * 880.0f * partials[p] * t) *
                     std::exp(-t * (3.0f + 3.0f * static_cast<float>(p))) / static_cast<float>(p + 1);
            out[first + i] += v;
        }
    }
    normalise(out, 0.5f);
    return out;
}

std::vector<float> SoundSynth::airBrake() {
    // Pssht: air let out of the brake chambers, sharp at first, dying away.
    std::vector<float> out = buffer(1.2);
    Noise noise;
    LowPass low(0.5f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        const float n = noise.next();
        // Taking the low-passed noise away from the noise itself leaves the bright hiss.
        const float bright = n - low(n);
        // The 10 ms ramp avoids a click at the start, and the decay is down to about 3% at 1.2 s.
        out[i] = bright * std::min(1.0f, t / 0.01f) * std::exp(-t * 3.0f);
    }
    normalise(out, 0.55f);
    return out;
}

std::vector<float> SoundSynth::reverseBeeper() {
    // Half a second on, half off, at a pitch that carries over a working yard.
    std::vector<float> out = buffer(1.0);
    // The tone fills the first half and the rest stays silent. That silence is the pause between
    // beeps when the sound repeats, so no loop join is needed.
    addTone(out, 0.0f, 0.5f, 1100.0f, 0.5f, 0.005f, 0.01f, 0.6f);
    normalise(out, 0.5f);
    return out;
}

std::vector<float> SoundSynth::tyreSqueal() {
    // Rubber on the limit: a shrill, wavering whistle, roughened by the road.
    std::vector<float> out = buffer(1.05);
    Noise noise;
    float phase = 0.0f;
    LowPass body(0.2f);
    LowPass grain(0.08f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        const float hz = 1700.0f + 150.0f * std::sin(kTau * 7.0f * t) + 60.0f * std::sin(kTau * 13.0f * t);
        // The pitch changes from sample to sample, so the phase is summed step by step; sin(kTau *
        // hz * t) would sweep wrongly, as a new hz would apply to all the time already passed.
        // Over one second both wobbles complete whole cycles and cancel, leaving 1700 full turns,
        // so the whistle meets itself at the join.
        phase += kTau * hz / kRateF;
        const float n = body(noise.next());
        out[i] = std::sin(phase) * (0.7f + 0.3f * n * 3.0f) + grain(n) * 0.5f;
    }
    joinLoop(out, kRate);
    normalise(out, 0.45f);
    return out;
}

std::vector<float> SoundSynth::slosh() {
    // The load heaving against the baffles: a low gulp swelling and washing back.
    std::vector<float> out = buffer(1.5);
    Noise noise;
    LowPass wash(0.04f);
    LowPass deeper(0.1f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        // Half a sine over the full 1.5 s: zero at the start, full at 0.75 s and back to zero at
        // the end, so this single shot needs no further fades. The length here must match the
        // buffer's.
        const float swell = std::sin(3.14159265f * std::min(1.0f, t / 1.5f));
        // The gulp's pitch wanders between 20 and 120 Hz, so its phase is accumulated too.
        phase += kTau * (70.0f + 50.0f * std::sin(kTau * 1.3f * t)) / kRateF;
        out[i] = (deeper(wash(noise.next()) * 6.0f) + std::sin(phase) * 0.25f) * swell;
    }
    normalise(out, 0.5f);
    return out;
}

std::vector<float> SoundSynth::water() {
    std::vector<float> out = buffer(2.0);
    Noise noise;
    float band = 0.0f, low = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        const float n = noise.next();
        // low follows the noise by a quarter of the difference each sample. What remains above it
        // is then smoothed by band, so both the rumble and the sharpest hiss are reduced.
        low += (n - low) * 0.25f;
        band += ((n - low) - band) * 0.5f;
        // Three swells a second make six whole ones in the two-second buffer.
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
        // The pitch sweeps between 400 and 1000 Hz, and one full sweep takes 2 s, exactly the
        // buffer's length. Changing either alone would make the pitch jump where the loop repeats.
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
        // Moving only a twentieth of the way to each new noise value leaves a deep rumble.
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
    // MIDI note numbers: a rising C major chord from 72 to 84 for success, a falling C minor one
    // from 67 to 55 for failure.
    const std::array<int, 4> up{72, 76, 79, 84};
    const std::array<int, 4> down{67, 63, 60, 55};
    const auto& notes = rising ? up : down;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // Notes start every 0.15 s and last 0.2 s, so neighbours overlap by 0.05 s. The last
        // starts at 0.45 s and is held for 0.5 s, ending at 0.95 s inside the 1.1 s buffer; more
        // notes would need a longer one.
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
        // Noise and a 55 Hz thump share one decay, which is below 1% when the buffer ends at 0.8
        // s.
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
        // A slower filter than the crash's, 0.1 against 0.3, gives a duller rush. The 5 Hz swell
        // and the 140 Hz tone mixed in below both fit whole cycles into 2 s.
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
    // The higher note, five semitones up, enters at 0.07 s, just before the first ends at 0.08 s,
    // so no gap is heard. It stops at 0.37 s, within the 0.4 s buffer.
    addTone(out, 0.07f, 0.3f, midiToHz(88), 0.4f, 0.002f, 0.2f, 0.1f);
    normalise(out, 0.5f);
    return out;
}

std::vector<float> SoundSynth::beep() {
    std::vector<float> out = buffer(0.15);
    // The tone lasts exactly as long as the buffer, so the two lengths should change together.
    addTone(out, 0.0f, 0.15f, 880.0f, 0.4f, 0.005f, 0.05f, 0.2f);
    normalise(out, 0.4f);
    return out;
}

}  // namespace platform::sdl_gl

#include "backend/sdl_gl/al_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include <cstdlib>
#include <fstream>

namespace platform::sdl_gl {

namespace {

// The desktop sound server, and ALSA where there is a card. Other backends only when ALSOFT_DRIVERS names
// them: on a machine without them they fill the terminal with complaints.
void chooseDrivers() {
    if (const char* set = std::getenv("ALSOFT_DRIVERS"); set && *set) return;
    std::string drivers = "pulse";
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    if (std::getline(cards, first) && first.find("no soundcards") == std::string::npos) drivers += ",alsa";
    setenv("ALSOFT_DRIVERS", drivers.c_str(), 0);
}

}  // namespace

AlDevice::AlDevice(Kind kind) : kind_(kind) {
    if (kind == Kind::Speakers) {
        chooseDrivers();
        device_ = alcOpenDevice(nullptr);
        if (!device_) {
            problem_ = "no sound: no sound device";
            return;
        }
        // Many loud sounds at once are held within range rather than clipped.
        const ALCint attrs[] = {ALC_FREQUENCY, kRate, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
        context_ = alcCreateContext(device_, attrs);
    } else {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            problem_ = "no sound: OpenAL has no loopback device";
            return;
        }
        device_ = alcLoopbackOpenDeviceSOFT(nullptr);
        if (!device_) {
            problem_ = "no sound: the loopback device did not open";
            return;
        }
        // Plain stereo panning, so that what a test measures does not depend on the machine's settings.
        const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                                ALC_STEREO_SOFT,
                                ALC_FORMAT_TYPE_SOFT,
                                ALC_FLOAT_SOFT,
                                ALC_FREQUENCY,
                                kRate,
                                ALC_HRTF_SOFT,
                                ALC_FALSE,
                                ALC_OUTPUT_LIMITER_SOFT,
                                ALC_TRUE,
                                0};
        if (!alcIsRenderFormatSupportedSOFT(device_, kRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            problem_ = "no sound: the loopback device cannot mix float stereo";
            return;
        }
        context_ = alcCreateContext(device_, attrs);
    }
    if (!context_) {
        problem_ = "no sound: OpenAL could not make a context";
        return;
    }
    makeCurrent();
    // Distance and Doppler as in air: each doubling of distance beyond a source's near distance halves it.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alSpeedOfSound(343.3f);
    alDopplerFactor(1.0f);
}

AlDevice::~AlDevice() {
    if (context_) {
        if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

std::string AlDevice::name() const {
    if (!device_) return {};
    const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return n ? n : "";
}

bool AlDevice::hrtf() const {
    if (!device_ || !alcIsExtensionPresent(device_, "ALC_SOFT_HRTF")) return false;
    ALCint on = ALC_FALSE;
    alcGetIntegerv(device_, ALC_HRTF_SOFT, 1, &on);
    return on == ALC_TRUE;
}

bool AlDevice::makeCurrent() {
    if (!context_) return false;
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
    return true;
}

void AlDevice::render(float* out, int frames) {
    if (kind_ != Kind::Loopback || !context_ || frames <= 0) return;
    alcRenderSamplesSOFT(device_, out, frames);
}

void AlDevice::setPaused(bool on) {
    if (!context_ || on == paused_) return;
    paused_ = on;
    if (kind_ == Kind::Speakers && alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) {
        if (on) {
            alcDevicePauseSOFT(device_);
        } else {
            alcDeviceResumeSOFT(device_);
        }
    }
}

}  // namespace platform::sdl_gl

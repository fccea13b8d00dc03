#pragma once

namespace platform {

// How the audio layer voices a vehicle's engine: one looping source pitched
// with the revs, or several layered sources cross-faded by revs.
enum class EngineSoundMode { SingleSource, MultiSource };

}  // namespace platform

#pragma once
// What an emitter's particles are, which decides how they are drawn: flames
// glow, water and smoke cover what is behind them.

namespace platform {

enum class ParticleKind { Flame, Water, Smoke };

}  // namespace platform

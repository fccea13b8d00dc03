#pragma once
// A repeatable number in [0, 1) for a sprite, a cycle and a use: the effects
// drawn from the clock alone take their scatter from it, never from the
// game's random numbers.

#include <cstdint>

namespace platform::sdl_gl {

inline float spriteHash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint32_t h = a * 0x8da6b343u ^ b * 0xd8163841u ^ c * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffffu) / 16777216.0f;
}

}  // namespace platform::sdl_gl

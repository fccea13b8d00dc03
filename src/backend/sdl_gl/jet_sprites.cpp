#include "backend/sdl_gl/jet_sprites.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "backend/sdl_gl/sprite_hash.h"
#include "platform/physics/particle_emitter.h"

namespace platform::sdl_gl {

namespace {

// Drops further apart than this are two spurts, not one stream.
constexpr float kLongestGap = 3.0f;
constexpr int kDropletsPerGap = 2;
// Drops either side of a point of the stream that its middle is taken from.
constexpr std::ptrdiff_t kStreamSmoothing = 4;
constexpr int kSplashDroplets = 8;
constexpr int kSplashMists = 2;

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec3 unitOr(Vec3 v, Vec3 fallback) {
    const float length = glm::length(v);
    return length > 1e-4f && std::isfinite(length) ? v / length : fallback;
}

Vec3 scatter(std::uint32_t seed, std::uint32_t cycle, std::uint32_t use) {
    return {spriteHash(seed, cycle, use) - 0.5f, spriteHash(seed, cycle, use + 1u) - 0.5f,
            spriteHash(seed, cycle, use + 2u) - 0.5f};
}

void addStream(RenderFrame& frame, ParticleBatch& drops) {
    const std::vector<ParticleItem> live = drops.particles;
    if (live.size() < 2) return;
    LineItem stream;
    stream.width = 0.5f;
    stream.taper = 0.35f;
    stream.colour = {0.88f, 0.94f, 1.0f, 0.8f};
    // The drops leave the nozzle in turn: youngest last, so the stream runs from the nozzle outwards.
    // Each point is the middle of the drops round it: the body of the stream flies straight while its
    // drops stray either side.
    const auto n = static_cast<std::ptrdiff_t>(live.size());
    for (std::ptrdiff_t i = n - 1; i >= 0; --i) {
        const std::ptrdiff_t reach = std::min({kStreamSmoothing, i, n - 1 - i});
        Vec3 sum{0.0f};
        for (std::ptrdiff_t k = i - reach; k <= i + reach; ++k)
            sum += live[static_cast<std::size_t>(k)].position;
        stream.points.push_back(sum / static_cast<float>(2 * reach + 1));
    }
    frame.lines.push_back(std::move(stream));

    // Scattered afresh a dozen times a second, so the stream shimmers as it flies.
    const auto cycle = static_cast<std::uint32_t>(static_cast<std::int64_t>(frame.time * 12.0f) & 0xffffff);
    std::size_t added = 0;
    for (std::size_t k = 0; k + 1 < live.size() && added < JetSprites::kMaxStreamSprites; ++k) {
        const ParticleItem& a = live[k];
        const ParticleItem& b = live[k + 1];
        if (!(glm::length(b.position - a.position) <= kLongestGap)) continue;
        for (int j = 1; j <= kDropletsPerGap && added < JetSprites::kMaxStreamSprites; ++j, ++added) {
            const float t = static_cast<float>(j) / static_cast<float>(kDropletsPerGap + 1);
            const auto seed = static_cast<std::uint32_t>(k * kDropletsPerGap + static_cast<std::size_t>(j));
            const float life = a.life + (b.life - a.life) * t;
            // Further out, the stream has spread and its droplets stray further from its line.
            const Vec3 at =
                a.position + (b.position - a.position) * t + scatter(seed, cycle, 1u) * (0.15f + 0.7f * life);
            drops.particles.push_back({at, life, 0.55f + 0.4f * spriteHash(seed, cycle, 4u)});
        }
    }
}

// Where the jet breaks up in the air, having struck nothing: a burst round each of the oldest drops.
void addBreakUp(const RenderFrame& frame, const std::vector<ParticleItem>& drops, ParticleBatch& spray) {
    const std::size_t ends = std::min<std::size_t>(drops.size(), 5);
    const auto cycle = static_cast<std::uint32_t>(static_cast<std::int64_t>(frame.time * 2.5f) & 0xffff);
    for (std::size_t k = 0; k < ends; ++k) {
        for (std::uint32_t j = 0; j < 4; ++j) {
            const auto seed = static_cast<std::uint32_t>(k * 4 + j);
            const float phase = std::fmod(frame.time * 2.5f + spriteHash(seed, 0u, 9u), 1.0f);
            Vec3 offset = scatter(seed, cycle, 1u);
            offset.y = offset.y * 0.8f + 0.4f;
            spray.particles.push_back({drops[k].position + offset * (1.6f * phase), phase, 1.0f});
        }
    }
}

// Droplets thrown back off the struck surface, falling as they fly, and a mist drifting out from it.
void addSplash(const ParticleSplash& s, ParticleBatch& spray) {
    if (!finite(s.point) || !std::isfinite(s.age)) return;
    const Vec3 up{0.0f, 1.0f, 0.0f};
    const Vec3 normal = unitOr(s.normal, up);
    const Vec3 along = unitOr(s.velocity, -normal);
    const Vec3 off = along - normal * (2.0f * glm::dot(along, normal));
    const float t = std::clamp(s.age, 0.0f, ParticleEmitter::kSplashSeconds);
    const float life = t / ParticleEmitter::kSplashSeconds;
    // Each splash keeps its own scatter from where it struck, frame after frame.
    const std::uint32_t seed =
        std::bit_cast<std::uint32_t>(s.point.x) ^ std::bit_cast<std::uint32_t>(s.point.z) * 3u;
    for (std::uint32_t j = 0; j < kSplashDroplets; ++j) {
        const Vec3 way = unitOr(off * 0.5f + normal * 0.6f + up * 0.6f + scatter(seed, j, 1u) * 1.2f, normal);
        const float speed = 3.5f + 3.5f * spriteHash(seed, j, 5u);
        const Vec3 at = s.point + normal * 0.05f + way * (speed * t) + Vec3{0.0f, -4.9f * t * t, 0.0f};
        spray.particles.push_back({at, life, 0.35f + 0.25f * spriteHash(seed, j, 6u)});
    }
    for (std::uint32_t j = 0; j < kSplashMists; ++j) {
        const Vec3 at = s.point + normal * (0.3f + 1.5f * t) + up * (0.3f + 1.2f * t) +
                        scatter(seed, 16u + j, 1u) * (0.6f + 2.0f * t);
        spray.particles.push_back({at, life, 1.2f + 0.5f * spriteHash(seed, 16u + j, 7u)});
    }
}

}  // namespace

void JetSprites::add(RenderFrame& frame, ParticleBatch& drops, const std::vector<ParticleSplash>& splashes) {
    const std::vector<ParticleItem> live = drops.particles;
    addStream(frame, drops);

    ParticleBatch spray;
    spray.startColour = {0.94f, 0.97f, 1.0f, 0.9f};
    spray.endColour = {0.95f, 0.97f, 1.0f, 0.0f};
    spray.startSize = 0.5f;
    spray.endSize = 1.8f;
    spray.additive = false;
    if (splashes.empty()) {
        addBreakUp(frame, live, spray);
    } else {
        const std::size_t each = kSplashDroplets + kSplashMists;
        const std::size_t room = kMaxSplashSprites / each;
        const std::size_t from = splashes.size() > room ? splashes.size() - room : 0;
        for (std::size_t i = from; i < splashes.size(); ++i) addSplash(splashes[i], spray);
    }
    if (!spray.particles.empty()) frame.particles.push_back(std::move(spray));
}

}  // namespace platform::sdl_gl

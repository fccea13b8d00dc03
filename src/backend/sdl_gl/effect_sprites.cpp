/*
 * Turns an effect into one batch of particles for the current frame, keeping nothing from the
 * frame before. designOf gives the fixed numbers of each kind, and add scales them by the effect's
 * size, rate and wind. Where each sprite is in its life follows from the frame's time, and its
 * scatter from hashes of its index and life number, so the same time and effect give the same
 * sprites again.
 */
#include "backend/sdl_gl/effect_sprites.h"

#include <algorithm>
#include <cmath>

#include "backend/sdl_gl/sprite_hash.h"
#include "platform/transform.h"

namespace platform::sdl_gl {

namespace {

struct Design {
    int sprites;
    float period;    // seconds for one sprite's life
    float rise;      // metres risen over a life, per metre of size
    float spread;    // metres across at the source, per metre of size
    float converge;  // share the spread narrows by at the end of life
    // How much of the wind a sprite drifts with: at 1 it travels at the wind's full speed, at 0.25
    // at a quarter of it.
    float windShare;
    ParticleBatch look;
};

Design designOf(EffectKind kind) {
    Design d{};
    switch (kind) {
        case EffectKind::Flames:
            d = {32, 0.85f, 1.7f, 0.8f, 0.7f, 0.25f, {}};
            d.look.startColour = {2.4f, 1.35f, 0.35f, 0.9f};
            d.look.endColour = {1.1f, 0.22f, 0.04f, 0.0f};
            d.look.startSize = 0.95f;
            d.look.endSize = 0.35f;
            d.look.additive = true;
            d.look.shape = ParticleShape::Flame;
            break;
        case EffectKind::Smoke:
            d = {16, 4.5f, 5.0f, 0.6f, -1.2f, 1.0f, {}};
            d.look.startColour = {0.16f, 0.15f, 0.15f, 0.55f};
            d.look.endColour = {0.42f, 0.42f, 0.44f, 0.0f};
            d.look.startSize = 0.9f;
            d.look.endSize = 3.2f;
            d.look.additive = false;
            break;
        case EffectKind::Exhaust:
            d = {7, 1.3f, 2.0f, 0.2f, -2.0f, 1.0f, {}};
            d.look.startColour = {0.22f, 0.22f, 0.24f, 0.5f};
            d.look.endColour = {0.55f, 0.55f, 0.58f, 0.0f};
            d.look.startSize = 0.3f;
            d.look.endSize = 1.6f;
            d.look.additive = false;
            break;
        case EffectKind::Spray:
            d = {18, 0.7f, 1.4f, 1.2f, -1.0f, 0.2f, {}};
            d.look.startColour = {0.85f, 0.93f, 1.0f, 0.75f};
            d.look.endColour = {0.92f, 0.96f, 1.0f, 0.0f};
            d.look.startSize = 0.3f;
            d.look.endSize = 0.9f;
            d.look.additive = false;
            break;
        case EffectKind::Dust:
            d = {10, 1.6f, 0.6f, 1.5f, -1.5f, 0.8f, {}};
            d.look.startColour = {0.55f, 0.48f, 0.38f, 0.35f};
            d.look.endColour = {0.7f, 0.65f, 0.55f, 0.0f};
            d.look.startSize = 0.6f;
            d.look.endSize = 2.4f;
            d.look.additive = false;
            break;
    }
    return d;
}

float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

void EffectSprites::add(RenderFrame& frame, const EffectRenderer& effect, float detail) {
    // Non-finite values are replaced before the clamp, which would pass a NaN on.
    const float size = std::clamp(finiteOr(effect.size, 1.0f), 0.0f, 100.0f);
    const float rate = std::clamp(finiteOr(effect.rate, 1.0f), 0.0f, 4.0f);
    if (size <= 0.0f || rate <= 0.0f) return;
    Design d = designOf(effect.kind);
    // Smoke at rate 2 and detail 0.5 gives 16 * 2 * 0.5 = 16 sprites. At least one is kept,
    // however low the rate or detail.
    const int count =
        std::max(1, static_cast<int>(std::lround(d.sprites * rate * std::clamp(detail, 0.1f, 1.0f))));
    ParticleBatch batch = d.look;
    batch.startSize *= size;
    batch.endSize *= size;
    const Transform& t = effect.transform();
    const Vec3 origin = t.position();
    // One test covers all three parts, since a NaN or infinity in any of them makes the sum
    // non-finite.
    if (!std::isfinite(origin.x + origin.y + origin.z)) return;
    const bool upwards = effect.kind == EffectKind::Flames || effect.kind == EffectKind::Smoke;
    const Vec3 along = upwards ? Vec3{0.0f, 1.0f, 0.0f} : t.forward();
    Vec3 wind{finiteOr(effect.wind.x, 0.0f), finiteOr(effect.wind.y, 0.0f), finiteOr(effect.wind.z, 0.0f)};
    // When the effect points nearly straight up or down the cross product is close to zero and
    // could not be normalised, so the x axis stands in. Flames and smoke always take that path.
    const Vec3 side = glm::length(glm::cross(along, Vec3{0.0f, 1.0f, 0.0f})) > 0.1f
                          ? glm::normalize(glm::cross(along, Vec3{0.0f, 1.0f, 0.0f}))
                          : Vec3{1.0f, 0.0f, 0.0f};
    // Completes the plane across the direction of travel. For flames and smoke this is the
    // horizontal z axis, not up.
    const Vec3 up = glm::normalize(glm::cross(side, along));
    batch.particles.reserve(static_cast<std::size_t>(count));
    const float clock = frame.time / d.period;
    for (int i = 0; i < count; ++i) {
        const auto id = static_cast<std::uint32_t>(i);
        // The offset depends on the index alone, so it stays the same from life to life and keeps
        // the sprites from all starting at once.
        const float shifted = clock + spriteHash(id, 0u, 7u);
        const float phase = shifted - std::floor(shifted);
        // The whole part counts the lives: 3.25 is a quarter through life 3. A new number changes
        // the hashes below, so a sprite takes a new place just as its phase returns to 0. Going
        // through a signed integer keeps a negative time convertible.
        const auto cycle =
            static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(shifted)) & 0xffffff);
        const float a = spriteHash(id, cycle, 1u) - 0.5f, b = spriteHash(id, cycle, 2u) - 0.5f;
        // A positive converge draws the sprites together and a negative one spreads them: flames
        // end at 0.3 of their first width, smoke at 2.2 times it.
        const float narrow = 1.0f - d.converge * phase;
        Vec3 p = origin + along * (phase * d.rise * size) + (side * a + up * b) * (d.spread * size * narrow) +
                 wind * (phase * d.period * d.windShare);
        // The fall under gravity, half of 9.8 times the age squared: about 2.4 m at the end of a
        // 0.7 s life, whatever the effect's size.
        if (effect.kind == EffectKind::Spray) p.y -= 4.9f * (phase * d.period) * (phase * d.period);
        // Flames lick: each tongue sways a little as it rises.
        if (effect.kind == EffectKind::Flames)
            p += side * (0.12f * size * std::sin(6.2831853f * (phase * 1.5f + spriteHash(id, cycle, 3u))));
        batch.particles.push_back({p, phase, 0.7f + 0.6f * spriteHash(id, cycle, 4u)});
    }
    frame.particles.push_back(std::move(batch));
}

}  // namespace platform::sdl_gl

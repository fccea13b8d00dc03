/*
 * Computes surface pictures in code as square RGBA pixels, with nothing loaded and no state kept
 * between calls, so the same arguments give the same bytes. The maker visits the texels one by one
 * and hands the centre of each, as u and v between 0 and 1, to the painter of the wanted pattern.
 * A painter builds its answer from hashed lattice numbers, smooth noise and simple shapes, and
 * returns multipliers in which 1 is neutral, with alpha marking glass. Those are packed into bytes
 * with 128 standing for 1. Two lookups go with the pictures: which one a kind of surface uses, and
 * how many metres one repeat covers.
 */
#include "backend/sdl_gl/surface_patterns.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl_gl {

namespace {

constexpr float kTau = 6.2831853f;

// Scrambles the bits so that neighbouring inputs give unrelated outputs. Each step can be undone
// (a shifted xor, or a product with an odd number), so two different inputs never collide here.
// Unsigned arithmetic makes the overflow well defined.
std::uint32_t mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// A repeatable number in [0, 1) for a lattice point of one pattern.
float lattice(int x, int y, std::uint32_t seed) {
    // y is mixed with the seed before x joins in, so swapping x and y does not give the same
    // number.
    const auto h =
        mix(static_cast<std::uint32_t>(x) * 0x9e3779b1u ^ mix(static_cast<std::uint32_t>(y) + seed));
    // Keeps 24 bits, which a float holds exactly: the largest result is 16777215 / 16777216, so
    // rounding cannot reach 1.
    return static_cast<float>(h & 0xffffffu) / 16777216.0f;
}

// The remainder in C++ takes the sign of the dividend, so a negative one is lifted back into
// range: -1 with a period of 4 gives 3. The period must be above zero.
int wrap(int v, int period) {
    const int m = v % period;
    return m < 0 ? m + period : m;
}

// Smooth noise on a lattice of whole cells across the picture (`px` across, `py` down), so it tiles.
float noise(float u, float v, int px, int py, std::uint32_t seed) {
    const float x = u * static_cast<float>(px), y = v * static_cast<float>(py);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // Smoothstep weights have no slope at either end of a cell, so the lattice lines do not show
    // as creases.
    const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    // The four corners are wrapped so that the far edge blends into the near one. With 4 cells and
    // u at 0.9, x is 3.6: the left corner is column 3, and the right one, column 4, wraps to
    // column 0.
    const float a = lattice(wrap(x0, px), wrap(y0, py), seed);
    const float b = lattice(wrap(x0 + 1, px), wrap(y0, py), seed);
    const float c = lattice(wrap(x0, px), wrap(y0 + 1, py), seed);
    const float d = lattice(wrap(x0 + 1, px), wrap(y0 + 1, py), seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float noise(float u, float v, int period, std::uint32_t seed) {
    return noise(u, v, period, period, seed);
}

// Octaves of noise, each twice as fine and half as strong; about 0..1.
float fractal(float u, float v, int period, int octaves, std::uint32_t seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Doubling a whole period leaves it whole, so every octave still tiles. The shifted seed
        // keeps the octaves from repeating one another's numbers.
        sum += noise(u, v, period << o, seed + static_cast<std::uint32_t>(o) * 131u) * weight;
        total += weight;
        weight *= 0.5f;
    }
    // Dividing by the weights used keeps the range whatever the number of octaves; three of them
    // add up to 0.875. At least one octave is needed, or this divides zero by zero.
    return sum / total;
}

// A multiplier for each colour channel, not a colour: 1 is neutral, above it lighter, below it
// darker. A painter that gives three values leaves alpha at 1, which means not glazed.
struct Rgb {
    float r, g, b;
    float a = 1.0f;  // 0 where a facade is glazed
};

Rgb grey(float v) {
    return {v, v, v};
}

Rgb asphalt(float u, float v) {
    // The grain has 256 cells each way whatever the picture's size, so at 512 one grain covers two
    // texels by two.
    const float grain = lattice(static_cast<int>(u * 256.0f), static_cast<int>(v * 256.0f), 11u);
    const float patches = fractal(u, v, 4, 3, 17u);
    // Runs from about 0.85 to 1.15 before the stones, which take about 1.5 cells in a hundred.
    float m = 0.92f + 0.16f * patches + 0.14f * (grain - 0.5f);
    // Light stones in the mix.
    if (grain > 0.985f) m += 0.25f;
    return grey(m);
}

Rgb concrete(float u, float v, int size) {
    const float blotch = fractal(u, v, 3, 4, 23u);
    const float grain = lattice(static_cast<int>(u * 256.0f), static_cast<int>(v * 256.0f), 29u);
    float m = 0.9f + 0.18f * blotch + 0.06f * (grain - 0.5f);
    // Slabs with a dark joint between them, two each way.
    const float px = 1.5f / static_cast<float>(size);
    // Each joint lies only at the start of its slab, at 0 and 0.5, so repeated pictures do not
    // double it at their border. Its width comes from the size: a texel is 2 / size of a slab and
    // the limit 3 / size, one and a half texels.
    const float jx = std::fmod(u * 2.0f, 1.0f), jy = std::fmod(v * 2.0f, 1.0f);
    if (jx < px * 2.0f || jy < px * 2.0f) m *= 0.72f;
    return grey(m);
}

Rgb brick(float u, float v, int size) {
    constexpr int rows = 8, perRow = 4;
    const float y = v * rows;
    const int row = static_cast<int>(y);
    // Every other row is shifted by half a brick. The number of rows has to stay even, or two rows
    // with the same shift would meet where the picture repeats.
    const float x = u * perRow + (row % 2 ? 0.5f : 0.0f);
    const int col = static_cast<int>(std::floor(x));
    const float fx = x - std::floor(x), fy = y - static_cast<float>(row);
    // Mortar is 2.5 texels thick both ways at any size. At 256 a brick is 64 texels by 32, so the
    // limits are 0.039 of its width and 0.078 of its height.
    const float mortarX = 2.5f * perRow / static_cast<float>(size),
                mortarY = 2.5f * rows / static_cast<float>(size);
    if (fx < mortarX || fy < mortarY) return {1.45f, 1.42f, 1.35f};
    // A shifted row ends in half a brick with column 4, which wraps to 0 and so takes the shade of
    // the half at the left edge. Without that, the brick cut by the border would show two tones.
    const float shade = lattice(wrap(col, perRow), row, 37u);
    const float hue = lattice(wrap(col, perRow), row, 41u);
    const float grain = fractal(u, v, 16, 2, 43u);
    const float m = 0.72f + 0.42f * shade + 0.1f * (grain - 0.5f);
    // Some bricks burnt darker and browner, some redder.
    return {m * (0.95f + 0.1f * hue), m * (1.02f - 0.08f * hue), m * (1.0f - 0.06f * hue)};
}

Rgb grass(float u, float v) {
    const float broad = fractal(u, v, 3, 3, 53u);
    // Half as many cells down as across makes each fleck twice as tall as it is wide, like a
    // blade.
    const float blades = lattice(static_cast<int>(u * 256.0f), static_cast<int>(v * 128.0f), 59u);
    const float dry = fractal(u, v, 5, 2, 61u);
    const float m = 0.86f + 0.22f * broad + 0.12f * (blades - 0.5f);
    // Drier patches lean to straw.
    const float straw = std::clamp((dry - 0.55f) * 2.5f, 0.0f, 1.0f) * 0.25f;
    // At the full straw of 0.25, red is raised by 25 percent and green by 7.5, while blue drops by
    // 25.
    return {m * (1.0f + straw), m * (1.0f + 0.3f * straw), m * (1.0f - straw)};
}

Rgb water(float u, float v) {
    // Crossing ripples that repeat within the picture.
    float w = 0.0f;
    // The factors of u and v are whole numbers in all three waves, so each ends the picture in the
    // phase it began with. The noise that bends the first two tiles as well.
    w += std::sin(kTau * (u * 3.0f + v * 2.0f) + 2.0f * fractal(u, v, 4, 2, 71u));
    w += std::sin(kTau * (u * -2.0f + v * 5.0f) + 3.0f * fractal(u, v, 3, 2, 73u));
    w += 0.5f * std::sin(kTau * (u * 7.0f + v * -4.0f));
    // The waves add up to between -2.5 and 2.5, which maps onto 0 to 1. Cubing narrows the crests:
    // the middle value 0.5 falls to 0.125, and only the peaks stay bright.
    const float crest = std::pow(std::clamp(0.5f + w * 0.2f, 0.0f, 1.0f), 3.0f);
    const float m = 0.85f + 0.45f * crest;
    return {m, m * 1.02f, m * 1.03f};
}

Rgb metal(float u, float v, int size) {
    // Brushed: the grain runs across, changing fast down the picture and slowly along it.
    const float streak = noise(u, v, 2, 64, 79u) * 0.6f + noise(u, v, 4, 128, 83u) * 0.4f;
    float m = 0.93f + 0.14f * streak;
    // A seam between panels across the middle and a row of rivets beside it.
    const float px = 1.0f / static_cast<float>(size);
    const float fy = std::fmod(v * 2.0f, 1.0f);
    if (fy < px * 3.0f) m *= 0.7f;
    // Eight rivets across, centred 10 / size into the half picture, which is five texels from the
    // start of the seam.
    const float rx = std::fmod(u * 8.0f, 1.0f) - 0.5f, ry = (fy - px * 10.0f) * 8.0f;
    if (rx * rx + ry * ry < 0.012f) m *= 1.2f;
    return grey(m);
}

Rgb wood(float u, float v, int size) {
    constexpr int planks = 6;
    const float y = v * planks;
    const int plank = static_cast<int>(y);
    const float fy = y - static_cast<float>(plank);
    // The gap is two texels at any size, and returns before the grain is worked out.
    if (fy < 2.0f * planks / static_cast<float>(size)) return grey(0.6f);
    // Twelve whole waves along the plank let the grain tile across. Adding the plank's number to
    // the seed bends the grain differently in each plank.
    const float grain =
        std::sin(kTau * (u * 12.0f + 2.5f * fractal(u, v, 4, 2, 89u + static_cast<std::uint32_t>(plank))));
    const float tone = lattice(plank, 0, 97u);
    const float m = 0.85f + 0.2f * tone + 0.08f * grain;
    return {m * 1.02f, m, m * 0.96f};
}

Rgb roofTiles(float u, float v, int size) {
    constexpr int rows = 8, perRow = 8;
    const float y = v * rows;
    const int row = static_cast<int>(y);
    const float fy = y - static_cast<float>(row);
    const float x = u * perRow + (row % 2 ? 0.5f : 0.0f);
    const int col = static_cast<int>(std::floor(x));
    const float fx = x - std::floor(x);
    // Each tile darkens towards the edge the next row laps over, and has a thin gap at its sides.
    float m = 0.75f + 0.45f * fy;
    if (fx < 1.5f * perRow / static_cast<float>(size)) m *= 0.7f;
    // Wrapped as for the bricks, so a tile cut by the border keeps one tone.
    m *= 0.9f + 0.2f * lattice(wrap(col, perRow), row, 101u);
    return grey(m);
}

Rgb foliage(float u, float v) {
    const float clumps = fractal(u, v, 6, 3, 103u);
    const float leaves = lattice(static_cast<int>(u * 128.0f), static_cast<int>(v * 128.0f), 107u);
    float m = 0.7f + 0.55f * clumps + 0.15f * (leaves - 0.5f);
    // The thin parts of the clumps drop by a quarter at once, which leaves hard-edged dark gaps
    // between the leaves.
    if (clumps < 0.35f) m *= 0.75f;
    return {m * 0.97f, m, m * 0.9f};
}

// What shows through a pane: dark, or a curtain, lit a little differently in each window.
Rgb pane(int col, int row, std::uint32_t seed) {
    // One number decides the whole pane, so its tone is flat. Below 0.4, about four windows in
    // ten, it is a curtain of 0.55 to 0.75; the others are dark, 0.16 to 0.22.
    const float h = lattice(col, row, seed);
    const float v = h < 0.4f ? 0.55f + 0.5f * h : 0.12f + 0.1f * h;
    return {v * 1.05f, v * 0.95f, v * 0.8f, 0.0f};
}

// Both ends count as inside, so where two bands share an edge, the one tested first gets it.
bool inside(float f, float lo, float hi) {
    return f >= lo && f <= hi;
}

Rgb plaster(float u, float v) {
    return grey(0.95f + 0.1f * fractal(u, v, 8, 3, 131u));
}

// Four bays across and two storeys up, with v growing upwards. The tests run from the window
// outwards and the first match wins, so their order settles who owns a shared edge.
Rgb windows(float u, float v) {
    const int col = static_cast<int>(u * 4.0f), row = static_cast<int>(v * 2.0f);
    const float fu = u * 4.0f - static_cast<float>(col), fv = v * 2.0f - static_cast<float>(row);
    const bool shutters = lattice(col, row, 137u) < 0.3f;
    if (inside(fu, 0.25f, 0.75f) && inside(fv, 0.28f, 0.78f)) {
        // The outer border, then an upright bar in the middle and a crossbar above it at 0.63.
        // Bars are opaque; only the panes between them carry the glazed mark.
        const bool frame = fu < 0.272f || fu > 0.728f || fv < 0.3f || fv > 0.76f ||
                           std::fabs(fu - 0.5f) < 0.012f || std::fabs(fv - 0.63f) < 0.012f;
        return frame ? grey(1.5f) : pane(col, row, 139u);
    }
    if (inside(fu, 0.21f, 0.79f) && inside(fv, 0.24f, 0.28f)) return grey(1.35f);
    if (inside(fu, 0.23f, 0.77f) && inside(fv, 0.78f, 0.82f)) return grey(0.82f);
    if (shutters && inside(fv, 0.28f, 0.78f) && (inside(fu, 0.11f, 0.24f) || inside(fu, 0.76f, 0.89f)))
        return grey(std::fmod(fv * 24.0f, 1.0f) < 0.2f ? 0.45f : 0.6f);
    Rgb wall = plaster(u, v);
    // Weathering: a little darker in the streak under each sill.
    if (inside(fu, 0.3f, 0.7f) && fv < 0.24f) wall = grey(wall.r * 0.94f);
    return wall;
}

Rgb officeWindows(float u, float v) {
    const int col = static_cast<int>(u * 8.0f), row = static_cast<int>(v * 2.0f);
    const float fu = u * 8.0f - static_cast<float>(col), fv = v * 2.0f - static_cast<float>(row);
    if (inside(fv, 0.25f, 0.9f)) {
        // The post is drawn only at the left of a bay, since the next bay's post closes the right
        // side.
        if (fu < 0.03f || fv > 0.88f || fv < 0.27f) return grey(0.5f);
        Rgb p = pane(col, row, 149u);
        // Blinds drawn part way down.
        if (fv > 0.9f - 0.65f * lattice(col, row, 151u) * 0.6f) p = {0.7f, 0.68f, 0.62f, 0.0f};
        return p;
    }
    return fv < 0.05f ? grey(0.7f) : plaster(u, v);
}

Rgb shopfront(float u, float v) {
    const int col = static_cast<int>(u * 3.0f);
    const float fu = u * 3.0f - static_cast<float>(col);
    if (v < 0.1f) return grey(0.85f);
    if (inside(v, 0.76f, 0.95f)) {
        // The sign board, with a row of light letters on it.
        const float lu = std::fmod(u * 30.0f, 1.0f);
        // Thirty slots across, of which those in the middle three fifths may hold a letter. The
        // first quarter of a slot is a gap, and about one slot in five stays blank, which breaks
        // the row into words.
        const bool letter = inside(v, 0.81f, 0.9f) && inside(u * 3.0f, 0.6f, 2.4f) && lu > 0.25f &&
                            lattice(static_cast<int>(u * 30.0f), 0, 157u) < 0.8f;
        // The board is the wall's colour a shade deeper, so the front keeps the building's own.
        return letter ? grey(1.6f) : grey(0.8f);
    }
    if (inside(v, 0.1f, 0.72f)) {
        const bool post = fu < 0.015f || fu > 0.985f;
        const bool door = col == 1 && inside(fu, 0.38f, 0.62f);
        if (post || (door && (std::fabs(fu - 0.38f) < 0.02f || std::fabs(fu - 0.62f) < 0.02f)))
            return grey(0.45f);
        // The bar under the glass is left out at the door, so the door's pane reaches down to the
        // base.
        if (!door && std::fabs(v - 0.1f) < 0.015f) return grey(0.45f);
        // The fixed row gives one tone per bay, so the door matches the glass beside it.
        return pane(col, 7, 163u);
    }
    return plaster(u, v);
}

Rgb houseFront(float u, float v) {
    const int col = static_cast<int>(u * 3.0f);
    const float fu = u * 3.0f - static_cast<float>(col);
    // The first of the three bays holds the door, the other two a window each.
    if (col == 0) {
        if (inside(fu, 0.3f, 0.7f) && v < 0.7f) {
            const bool frame = fu < 0.33f || fu > 0.67f || v > 0.67f;
            if (frame) return grey(1.45f);
            // A panelled door with a small window in it.
            if (inside(fu, 0.42f, 0.58f) && inside(v, 0.5f, 0.62f)) return pane(col, 1, 167u);
            return grey(std::fabs(v - 0.3f) < 0.01f ? 0.28f : 0.36f);
        }
        // The step is wider than the door, but the door has already returned, so it shows only on
        // either side.
        if (inside(fu, 0.25f, 0.75f) && v < 0.04f) return grey(1.3f);
        return plaster(u, v);
    }
    if (inside(fu, 0.25f, 0.75f) && inside(v, 0.28f, 0.75f)) {
        const bool frame =
            fu < 0.272f || fu > 0.728f || v < 0.3f || v > 0.73f || std::fabs(fu - 0.5f) < 0.012f;
        return frame ? grey(1.5f) : pane(col, 0, 173u);
    }
    if (inside(fu, 0.21f, 0.79f) && inside(v, 0.24f, 0.28f)) return grey(1.35f);
    return plaster(u, v);
}

// Stores 1.0 as 128, which leaves room for lightening: 1.5 becomes 192, and anything from about
// 1.99 up stays at 255. Whoever reads a channel as 0 to 1 must multiply it by 255 / 128 to get the
// multiplier back.
std::uint8_t byteOf(float multiplier) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(multiplier * 128.0f), 0l, 255l));
}

}  // namespace

std::vector<std::uint8_t> SurfacePatterns::make(SurfacePattern pattern, int size) {
    // The result has the clamped size, not the one asked for: asking for 8 gives 16 by 16 texels,
    // 1024 bytes. A caller has to allow for that when it states the picture's dimensions.
    size = std::clamp(size, 16, 1024);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4u);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampling at texel centres keeps u and v strictly between 0 and 1, so a painter's
            // column or row number, such as u times 8 cut to a whole number, cannot reach 8.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            // Neutral white, kept if the value matches no case below.
            Rgb c{1.0f, 1.0f, 1.0f};
            switch (pattern) {
                case SurfacePattern::Asphalt:
                    c = asphalt(u, v);
                    break;
                case SurfacePattern::Concrete:
                    c = concrete(u, v, size);
                    break;
                case SurfacePattern::Brick:
                    c = brick(u, v, size);
                    break;
                case SurfacePattern::Grass:
                    c = grass(u, v);
                    break;
                case SurfacePattern::Water:
                    c = water(u, v);
                    break;
                case SurfacePattern::Metal:
                    c = metal(u, v, size);
                    break;
                case SurfacePattern::Wood:
                    c = wood(u, v, size);
                    break;
                case SurfacePattern::RoofTiles:
                    c = roofTiles(u, v, size);
                    break;
                case SurfacePattern::Foliage:
                    c = foliage(u, v);
                    break;
                case SurfacePattern::Windows:
                    c = windows(u, v);
                    break;
                case SurfacePattern::OfficeWindows:
                    c = officeWindows(u, v);
                    break;
                case SurfacePattern::Shopfront:
                    c = shopfront(u, v);
                    break;
                case SurfacePattern::HouseFront:
                    c = houseFront(u, v);
                    break;
            }
            // Rows are packed without padding, starting at v near 0, the foot of a house or shop
            // front. At size 16, the texel at x 3, y 2 starts at byte (2 * 16 + 3) * 4 = 140.
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) *
                4u;
            out[i] = byteOf(c.r);
            out[i + 1] = byteOf(c.g);
            out[i + 2] = byteOf(c.b);
            // Alpha is a mask with two values, 0 for glass and 255 for the rest, not a degree of
            // transparency.
            out[i + 3] = c.a < 0.5f ? 0 : 255;
        }
    }
    return out;
}

std::optional<SurfacePattern> SurfacePatterns::of(SurfaceKind kind) {
    switch (kind) {
        case SurfaceKind::Road:
        case SurfaceKind::Asphalt:
            return SurfacePattern::Asphalt;
        case SurfaceKind::Concrete:
            return SurfacePattern::Concrete;
        case SurfaceKind::Brick:
            return SurfacePattern::Brick;
        case SurfaceKind::Grass:
            return SurfacePattern::Grass;
        case SurfaceKind::Water:
            return SurfacePattern::Water;
        case SurfaceKind::Metal:
            return SurfacePattern::Metal;
        case SurfaceKind::Wood:
            return SurfacePattern::Wood;
        case SurfaceKind::RoofTiles:
            return SurfacePattern::RoofTiles;
        case SurfaceKind::Foliage:
            return SurfacePattern::Foliage;
        case SurfaceKind::Windows:
            return SurfacePattern::Windows;
        case SurfaceKind::OfficeWindows:
            return SurfacePattern::OfficeWindows;
        case SurfaceKind::Shopfront:
            return SurfacePattern::Shopfront;
        case SurfaceKind::HouseFront:
            return SurfacePattern::HouseFront;
        // These kinds have no picture, and the caller must handle the empty answer. They are
        // listed rather than left to a default, so a compiler can warn when a new kind is not
        // dealt with.
        case SurfaceKind::Plain:
        case SurfaceKind::Checker:
        case SurfaceKind::Stripes:
        case SurfaceKind::Glass:
        case SurfaceKind::Paint:
        case SurfaceKind::Rubber:
            return std::nullopt;
    }
    return std::nullopt;
}

Vec2 SurfacePatterns::repeatMetres(SurfaceKind kind) {
    switch (kind) {
        case SurfaceKind::Road:
        case SurfaceKind::Asphalt:
            return Vec2{6.0f};
        case SurfaceKind::Concrete:
            return Vec2{5.0f};
        case SurfaceKind::Brick:
            return Vec2{2.4f};
        case SurfaceKind::Grass:
            return Vec2{9.0f};
        case SurfaceKind::Water:
            return Vec2{14.0f};
        case SurfaceKind::Metal:
        case SurfaceKind::RoofTiles:
        case SurfaceKind::Foliage:
            return Vec2{2.5f};
        case SurfaceKind::Wood:
            return Vec2{2.0f};
        // Four bays of 2.8 m across; two storeys, or the one of a ground floor, up.
        case SurfaceKind::Windows:
        // The office picture has eight panes in the same width, so each is 1.4 m across.
        case SurfaceKind::OfficeWindows:
            return {11.2f, 6.4f};
        // Three bays of 2.8 m, as in the house front below, so bays keep their width from one
        // front to another.
        case SurfaceKind::Shopfront:
            return {8.4f, 4.0f};
        case SurfaceKind::HouseFront:
            return {8.4f, 3.2f};
        // Kinds without a picture still get a usable size that is not zero.
        default:
            return Vec2{2.0f};
    }
}

}  // namespace platform::sdl_gl

#include "scenes/building_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "platform/render/model_builder.h"
#include "scenes/palette.h"
#include "scenes/scene_shapes.h"

namespace tanker {
namespace {

using level_data::BuildingStyle;
using platform::Colour;
using platform::ModelBuilder;
using platform::SurfaceKind;
using platform::Vec2;
using platform::Vec3;

enum Slot : std::size_t {
    kWalls,     // the prop's colour, with window rows
    kGround,    // the prop's colour, with shopfronts or front doors
    kTrim,      // stone ledges and cornices; tinted, flat roofs, yards, chimneys and plant
    kTiles,     // pitched roofs
    kAwning,    // awnings and signs, tinted per shop
    kCladding,  // sheds: the prop's colour in ribbed steel
    kDoors,     // roller doors and big hall doors
    kOffice,    // the prop's colour, with ribbon windows
    kBrick,     // the prop's colour in brick
    kLight,     // white plaster with shop windows, for a kiosk under its coloured fascia
    kSlots
};

constexpr float kFloor = 3.2f;  // storey height
constexpr float kShopFloor = 4.0f;
constexpr float kBay = 2.8f;  // one window's width of facade

// A number from a few measures, the same for the same look: it varies the lots of a block.
std::uint32_t mixOf(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

// Lots of one street differ a little in colour, never in hue.
Colour lotTint(std::uint32_t h) {
    static constexpr Colour tints[] = {{1.0f, 1.0f, 1.0f, 1.0f},    {0.93f, 0.9f, 0.86f, 1.0f},
                                       {1.0f, 0.94f, 0.86f, 1.0f},  {0.88f, 0.9f, 0.94f, 1.0f},
                                       {0.96f, 0.98f, 0.92f, 1.0f}, {0.84f, 0.82f, 0.8f, 1.0f}};
    return tints[h % 6];
}

Colour awningTint(std::uint32_t h) {
    static constexpr Colour tints[] = {palette::awningRed, palette::awningGreen, palette::awningBlue,
                                       palette::awningYellow, palette::awningWhite};
    return tints[h % 5];
}

// The walls of storeys over x0..x1, z0..z1 from y0 to y1; what stands on them or below them closes them.
void storeys(ModelBuilder& b, std::size_t wallSlot, Colour tint, Vec2 lo, Vec2 hi, float y0, float y1) {
    b.use(wallSlot, tint)
        .sides({(lo.x + hi.x) * 0.5f, (y0 + y1) * 0.5f, (lo.y + hi.y) * 0.5f},
               {hi.x - lo.x, y1 - y0, hi.y - lo.y});
}

void band(ModelBuilder& b, Vec2 lo, Vec2 hi, float y, float height, float out) {
    b.use(kTrim).box({(lo.x + hi.x) * 0.5f, y + height * 0.5f, (lo.y + hi.y) * 0.5f},
                     {hi.x - lo.x + 2.0f * out, height, hi.y - lo.y + 2.0f * out});
}

// A pitched roof over the rectangle, its ridge along the longer side.
void pitchedRoof(ModelBuilder& b, Vec2 lo, Vec2 hi, float y, float rise, Colour tint) {
    const float w = hi.x - lo.x, d = hi.y - lo.y;
    const Vec3 centre{(lo.x + hi.x) * 0.5f, y + rise * 0.5f, (lo.y + hi.y) * 0.5f};
    // Overhanging the walls a little on the eaves' sides.
    b.use(kTiles, tint);
    if (w >= d) {
        b.taperedBox(centre, {w + 0.3f, rise, d + 0.6f}, {0.0f, (d + 0.6f) * 0.5f});
    } else {
        b.taperedBox(centre, {w + 0.6f, rise, d + 0.3f}, {(w + 0.6f) * 0.5f, 0.0f});
    }
}

void rooftopPlant(ModelBuilder& b, Vec2 lo, Vec2 hi, float y, std::uint32_t h) {
    // Only some roofs carry plant.
    if (h % 3 != 0) return;
    const Vec2 mid = (lo + hi) * 0.5f, span = hi - lo;
    b.use(kTrim, palette::plantTint);
    const int units = 1 + static_cast<int>((h >> 2) % 2);
    for (int i = 0; i < units; ++i) {
        const float fx = static_cast<float>((h >> (4 + i * 3)) % 5) / 5.0f - 0.4f;
        const float fz = static_cast<float>((h >> (8 + i * 3)) % 5) / 5.0f - 0.4f;
        b.box({mid.x + fx * span.x * 0.6f, y + 0.6f, mid.y + fz * span.y * 0.6f}, {2.2f, 1.2f, 1.6f});
    }
    if ((h >> 5) % 2 == 0) b.cylinder({mid.x - span.x * 0.2f, y, mid.y + span.y * 0.2f}, 1.2f, 2.4f, 8, true);
}

enum class LotKind { Terrace, Shop, Office };

// One building of a block's row: walls up to `floors` storeys, its street face towards `out`. Without
// `detail` (seen from afar) it is only walls and roof.
void lot(ModelBuilder& b, LotKind kind, Vec2 lo, Vec2 hi, int floors, Vec2 out, std::uint32_t h,
         bool detail = true) {
    const Colour tint = lotTint(h);
    const float ground = kind == LotKind::Terrace ? kFloor : kShopFloor;
    const float top = ground + kFloor * static_cast<float>(std::max(0, floors - 1));
    // The ground floor: front doors, shopfronts or a glazed lobby.
    storeys(b, kind == LotKind::Office ? kOffice : kGround, tint, lo, hi, 0.0f, ground);
    if (floors > 1) storeys(b, kind == LotKind::Office ? kOffice : kWalls, tint, lo, hi, ground, top);
    if (kind == LotKind::Terrace) {
        pitchedRoof(b, lo, hi, top, std::min(3.4f, std::min(hi.x - lo.x, hi.y - lo.y) * 0.45f),
                    (h & 0x10u) ? Colour{1.0f, 1.0f, 1.0f, 1.0f} : Colour{0.78f, 0.8f, 0.86f, 1.0f});
        // A chimney stack on some ridges.
        if (detail && h % 2) {
            const Vec2 mid = (lo + hi) * 0.5f;
            b.use(kTrim, palette::chimneyTint)
                .box({mid.x + ((h & 4u) ? 1.5f : -1.5f), top + 2.6f, mid.y}, {0.8f, 1.8f, 0.6f});
        }
        return;
    }
    // A parapet with its cornice, the flat roof within it, plant on some.
    band(b, lo, hi, top, 0.8f, 0.12f);
    b.use(kTrim, palette::flatRoofTint)
        .top({(lo.x + hi.x) * 0.5f, top + 0.5f, (lo.y + hi.y) * 0.5f}, {hi.x - lo.x, hi.y - lo.y});
    if (!detail) return;
    rooftopPlant(b, lo, hi, top + 0.5f, h);
    if (kind == LotKind::Shop) {
        // An awning over the shopfront, slanting out into the street.
        const Vec2 mid = (lo + hi) * 0.5f;
        const float along = out.x != 0.0f ? hi.y - lo.y : hi.x - lo.x;
        const float face = out.x > 0.0f ? hi.x : out.x < 0.0f ? lo.x : out.y > 0.0f ? hi.y : lo.y;
        const float depth = 1.4f;
        b.use(kAwning, awningTint(h >> 3));
        if (out.x != 0.0f) {
            const float x = face + out.x * depth * 0.5f;
            b.push({x, ground - 0.55f, mid.y}, {0.0f, 0.0f, out.x * 18.0f});
            b.box(Vec3{0.0f}, {depth, 0.08f, along - 1.0f});
            b.pop();
        } else {
            const float z = face + out.y * depth * 0.5f;
            b.push({mid.x, ground - 0.55f, z}, {-out.y * 18.0f, 0.0f, 0.0f});
            b.box(Vec3{0.0f}, {along - 1.0f, 0.08f, depth});
            b.pop();
        }
    }
}

// Low blocks are terraces or shops, the tallest offices.
LotKind blockKind(float height, std::uint32_t seed) {
    if (height >= 22.0f) return LotKind::Office;
    if (height <= 13.0f && (height <= 9.0f || (seed & 1u))) return LotKind::Terrace;
    return LotKind::Shop;
}

// A city block: a row of lots along each street and a low yard building inside. Seen from afar
// (`detail` false) each row is one building of the block's middling height.
void block(ModelBuilder& b, Vec3 size, std::uint32_t seed, bool detail) {
    const float w = size.x, d = size.z, h = size.y;
    const LotKind kind = blockKind(h, seed);
    const float depth = kind == LotKind::Terrace ? 11.0f : kind == LotKind::Shop ? 13.0f : 16.0f;
    const float frontage = kind == LotKind::Terrace ? 4.0f * kBay
                           : kind == LotKind::Shop  ? 5.0f * kBay
                                                    : 6.0f * kBay;
    const float ground = kind == LotKind::Terrace ? kFloor : kShopFloor;
    const int baseFloors = std::max(2, static_cast<int>(std::lround((h - ground) / kFloor)) + 1);
    std::uint32_t n = 0;
    const auto row = [&](Vec2 from, Vec2 to, Vec2 across, Vec2 out) {
        const Vec2 along = to - from;
        const float length = std::max(std::fabs(along.x), std::fabs(along.y));
        const int lots = detail ? std::max(1, static_cast<int>(std::lround(length / frontage))) : 1;
        for (int i = 0; i < lots; ++i) {
            const Vec2 a = from + along * (static_cast<float>(i) / static_cast<float>(lots));
            const Vec2 c = from + along * (static_cast<float>(i + 1) / static_cast<float>(lots)) + across;
            const std::uint32_t lh = mixOf(seed, ++n);
            const int floors = detail ? std::max(2, baseFloors + static_cast<int>(lh % 3) - 1) : baseFloors;
            lot(b, kind, glm::min(a, c), glm::max(a, c), floors, out, lh, detail);
        }
    };
    const float hx = w * 0.5f, hz = d * 0.5f;
    row({-hx, -hz}, {hx, -hz}, {0.0f, depth}, {0.0f, -1.0f});
    row({-hx, hz}, {hx, hz}, {0.0f, -depth}, {0.0f, 1.0f});
    row({-hx, -hz + depth}, {-hx, hz - depth}, {depth, 0.0f}, {-1.0f, 0.0f});
    row({hx, -hz + depth}, {hx, hz - depth}, {-depth, 0.0f}, {1.0f, 0.0f});
    // The yard's low sheds fill what the rows leave, so no street ever sees through a gap.
    const Vec2 lo{-hx + depth - 0.2f, -hz + depth - 0.2f}, hi{hx - depth + 0.2f, hz - depth + 0.2f};
    if (hi.x > lo.x && hi.y > lo.y) {
        b.use(kTrim, palette::yardTint).sides({0.0f, 2.0f, 0.0f}, {hi.x - lo.x, 4.0f, hi.y - lo.y});
        b.use(kTrim, palette::flatRoofTint).top({0.0f, 4.0f, 0.0f}, {hi.x - lo.x, hi.y - lo.y});
    }
}

// Doors along the longer sides of a hall or shed, `count` on each.
void bigDoors(ModelBuilder& b, Vec3 size, int count, float height, float width) {
    const bool alongX = size.x >= size.z;
    const float length = alongX ? size.x : size.z;
    b.use(kDoors);
    for (int i = 0; i < count; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) - 0.5f;
        for (float side : {-1.0f, 1.0f}) {
            if (alongX) {
                b.box({t * length, height * 0.5f, side * (size.z * 0.5f + 0.04f)}, {width, height, 0.1f});
            } else {
                b.box({side * (size.x * 0.5f + 0.04f), height * 0.5f, t * length}, {0.1f, height, width});
            }
        }
    }
}

// Without `detail` (seen from afar) each of these keeps its walls, roof and tower, not its doors, bands or
// plant.
void shed(ModelBuilder& b, Vec3 size, bool detail) {
    b.use(kCladding).box({0.0f, size.y * 0.5f, 0.0f}, size);
    const bool alongX = size.x >= size.z;
    // A shallow roof over the long axis, and a strip of skylights.
    const Vec3 roof{size.x + 0.6f, 1.8f, size.z + 0.6f};
    b.use(kTrim, palette::flatRoofTint)
        .taperedBox({0.0f, size.y + 0.9f, 0.0f}, roof,
                    alongX ? Vec2{0.0f, roof.z * 0.5f} : Vec2{roof.x * 0.5f, 0.0f});
    if (!detail) return;
    bigDoors(b, size, std::max(1, static_cast<int>((alongX ? size.x : size.z) / 14.0f)),
             std::min(5.0f, size.y - 1.5f), 4.5f);
    band(b, {-size.x * 0.5f, -size.z * 0.5f}, {size.x * 0.5f, size.z * 0.5f}, 0.0f, 0.6f, 0.04f);
}

void hall(ModelBuilder& b, Vec3 size, std::uint32_t seed, bool detail) {
    const Vec2 lo{-size.x * 0.5f, -size.z * 0.5f}, hi{size.x * 0.5f, size.z * 0.5f};
    b.use(kBrick).box({0.0f, size.y * 0.5f, 0.0f}, size);
    if (detail) bigDoors(b, size, 3, 4.6f, 4.2f);
    // A row of windows over the doors, a stone band and a parapet.
    if (detail) band(b, lo, hi, 5.2f, 0.3f, 0.1f);
    b.use(kWalls).box({0.0f, (5.6f + size.y - 0.8f) * 0.5f, 0.0f},
                      {size.x + 0.02f, size.y - 0.8f - 5.6f, size.z + 0.02f});
    if (detail) {
        band(b, lo, hi, size.y, 0.8f, 0.05f);
        band(b, lo, hi, size.y + 0.6f, 0.25f, 0.2f);
    }
    b.use(kTrim, palette::flatRoofTint)
        .box({0.0f, size.y + 0.05f, 0.0f}, {size.x - 0.3f, 0.1f, size.z - 0.3f});
    // A tower at one corner (a fire station's hose tower, a police mast).
    const float tower = std::min(6.0f, std::min(size.x, size.z) * 0.25f);
    b.use(kBrick).box({hi.x - tower * 0.5f, (size.y + 8.0f) * 0.5f, hi.y - tower * 0.5f},
                      {tower, size.y + 8.0f, tower});
    b.use(kTrim).taperedBox({hi.x - tower * 0.5f, size.y + 8.6f, hi.y - tower * 0.5f},
                            {tower + 0.6f, 1.2f, tower + 0.6f}, {tower * 0.5f + 0.3f, tower * 0.5f + 0.3f});
    if (detail) rooftopPlant(b, lo, {hi.x - tower, hi.y - tower}, size.y, seed);
}

void office(ModelBuilder& b, Vec3 size, std::uint32_t seed, bool detail) {
    const Vec2 lo{-size.x * 0.5f, -size.z * 0.5f}, hi{size.x * 0.5f, size.z * 0.5f};
    const int floors = std::max(1, static_cast<int>(std::lround(size.y / kFloor)));
    const float top = kFloor * static_cast<float>(floors);
    storeys(b, kGround, {1.0f, 1.0f, 1.0f, 1.0f}, lo, hi, 0.0f, std::min(kFloor, top));
    if (floors > 1) {
        storeys(b, kOffice, {1.0f, 1.0f, 1.0f, 1.0f}, lo, hi, kFloor, top);
        if (detail) band(b, lo, hi, kFloor - 0.15f, 0.3f, 0.1f);
    }
    if (detail) {
        band(b, lo, hi, top, 0.6f, 0.05f);
        band(b, lo, hi, top + 0.45f, 0.2f, 0.18f);
    }
    b.use(kTrim, palette::flatRoofTint).box({0.0f, top + 0.05f, 0.0f}, {size.x - 0.3f, 0.1f, size.z - 0.3f});
    if (detail) rooftopPlant(b, lo, hi, top, seed);
}

void kiosk(ModelBuilder& b, Vec3 size) {
    const float wall = std::min(size.y, 3.6f);
    b.use(kLight).box({0.0f, wall * 0.5f, 0.0f}, {size.x - 1.0f, wall, size.z - 1.0f});
    // A deep fascia in the company's colour, overhanging the windows all round.
    b.use(kAwning, {1.0f, 1.0f, 1.0f, 1.0f}).box({0.0f, wall + 0.5f, 0.0f}, {size.x, 1.0f, size.z});
    band(b, {-size.x * 0.5f, -size.z * 0.5f}, {size.x * 0.5f, size.z * 0.5f}, wall + 1.0f, 0.12f, 0.05f);
    b.use(kTrim, palette::plantTint).box({0.0f, wall + 1.3f, 0.0f}, {2.0f, 0.6f, 1.4f});
}

void shop(ModelBuilder& b, Vec3 size, std::uint32_t seed, bool detail) {
    const Vec2 lo{-size.x * 0.5f, -size.z * 0.5f}, hi{size.x * 0.5f, size.z * 0.5f};
    const int floors = std::max(2, static_cast<int>(std::lround((size.y - kShopFloor) / kFloor)) + 1);
    lot(b, LotKind::Shop, lo, hi, floors, {0.0f, -1.0f}, seed, detail);
    // Both halves share the same walls and roof: from afar one is enough.
    if (detail) lot(b, LotKind::Shop, lo, hi, floors, {0.0f, 1.0f}, seed + 1u);
}

// Seen from farther still, a building is the box of its walls, windows all the way down, under its roof; a
// hall keeps its tower, which stands over the roofs round it.
void distant(ModelBuilder& b, BuildingStyle style, Vec3 size, std::uint32_t seed) {
    const float w = size.x, d = size.z;
    std::size_t walls = kWalls;
    // The tint of the block's first lot, or of the shop's.
    Colour tint{1.0f, 1.0f, 1.0f, 1.0f};
    float top = size.y;
    bool pitched = false;
    switch (style) {
        case BuildingStyle::Block: {
            // The same storeys as a row of the block seen from afar.
            const LotKind kind = blockKind(size.y, seed);
            const float ground = kind == LotKind::Terrace ? kFloor : kShopFloor;
            const int floors = std::max(2, static_cast<int>(std::lround((size.y - ground) / kFloor)) + 1);
            top = ground + kFloor * static_cast<float>(floors - 1);
            pitched = kind == LotKind::Terrace;
            if (kind == LotKind::Office) walls = kOffice;
            tint = lotTint(mixOf(seed, 1u));
            break;
        }
        case BuildingStyle::Office:
            walls = kOffice;
            top = kFloor * static_cast<float>(std::max(1, static_cast<int>(std::lround(size.y / kFloor))));
            break;
        case BuildingStyle::Shop: {
            const int floors = std::max(2, static_cast<int>(std::lround((size.y - kShopFloor) / kFloor)) + 1);
            top = kShopFloor + kFloor * static_cast<float>(floors - 1);
            tint = lotTint(seed);
            break;
        }
        case BuildingStyle::Hall:
            walls = kBrick;
            break;
        case BuildingStyle::Kiosk:
            // The windows under the fascia in the company's colour.
            {
                const float wall = std::min(size.y, 3.6f);
                b.use(kLight).box({0.0f, wall * 0.5f, 0.0f}, {w - 1.0f, wall, d - 1.0f});
                b.use(kAwning).box({0.0f, wall + 0.5f, 0.0f}, {w, 1.0f, d});
                return;
            }
        case BuildingStyle::Shed:
            break;
    }
    if (pitched) {
        b.use(walls, tint).sides({0.0f, top * 0.5f, 0.0f}, {w, top, d});
        // Tiles sloping up from every side at the pitch of the rows' roofs, flat over the middle.
        const float rise = 3.4f, inset = std::min(5.8f, std::min(w, d) * 0.45f);
        b.use(kTiles).taperedBox({0.0f, top + rise * 0.5f, 0.0f}, {w + 0.6f, rise, d + 0.6f}, Vec2{inset});
        return;
    }
    // Up to the parapet, and the flat roof within it.
    const float roof = style == BuildingStyle::Hall ? size.y : top + 0.8f;
    b.use(walls, tint).sides({0.0f, roof * 0.5f, 0.0f}, {w, roof, d});
    b.use(kTrim, palette::flatRoofTint).top({0.0f, roof, 0.0f}, {w, d});
    if (style == BuildingStyle::Hall) {
        const float tower = std::min(6.0f, std::min(w, d) * 0.25f);
        b.use(kBrick).box({w * 0.5f - tower * 0.5f, (size.y + 9.2f) * 0.5f, d * 0.5f - tower * 0.5f},
                          {tower, size.y + 9.2f, tower});
    }
}

std::vector<platform::MaterialPtr> materialsFor(Vec3 colour) {
    const Colour c = colourOf(colour);
    std::vector<platform::MaterialPtr> m(kSlots);
    m[kWalls] = sharedMaterial(c, SurfaceKind::Windows);
    m[kGround] = sharedMaterial(c, SurfaceKind::Shopfront);
    m[kTrim] = sharedMaterial(palette::stoneTrim, SurfaceKind::Concrete);
    m[kTiles] = sharedMaterial(palette::roofTiles, SurfaceKind::RoofTiles);
    m[kAwning] = sharedMaterial(c, SurfaceKind::Plain);
    m[kCladding] = sharedMaterial(c, SurfaceKind::Metal);
    m[kDoors] = sharedMaterial(palette::doors, SurfaceKind::Metal);
    m[kOffice] = sharedMaterial(c, SurfaceKind::OfficeWindows);
    m[kBrick] = sharedMaterial(c, SurfaceKind::Brick);
    m[kLight] = sharedMaterial(palette::whitePlaster, SurfaceKind::Shopfront);
    return m;
}

// Terraces keep front doors on their ground floor rather than shop windows.
std::vector<platform::MaterialPtr> terraceMaterials(Vec3 colour) {
    std::vector<platform::MaterialPtr> m = materialsFor(colour);
    m[kGround] = sharedMaterial(colourOf(colour), SurfaceKind::HouseFront);
    // Awnings take their colours from the tints alone.
    m[kAwning] = sharedMaterial({1.0f, 1.0f, 1.0f, 1.0f}, SurfaceKind::Plain);
    return m;
}

std::uint32_t seedOf(Vec3 size, Vec3 colour) {
    const auto q = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 100.0f)); };
    return mixOf(mixOf(q(size.x), q(size.z)),
                 mixOf(q(size.y), q(colour.x) * 7u + q(colour.y) * 13u + q(colour.z)));
}

BuiltModel build(BuildingStyle style, Vec3 size, Vec3 colour) {
    ModelBuilder b;
    // The plainer model drawn from afar.
    ModelBuilder far;
    platform::ModelGeometryPtr farModel;
    const std::uint32_t seed = seedOf(size, colour);
    BuiltModel out;
    out.materials = materialsFor(colour);
    switch (style) {
        case BuildingStyle::Block: {
            block(b, size, seed, true);
            block(far, size, seed, false);
            farModel = far.build();
            if (blockKind(size.y, seed) == LotKind::Terrace) out.materials = terraceMaterials(colour);
            out.materials[kAwning] = sharedMaterial({1.0f, 1.0f, 1.0f, 1.0f}, SurfaceKind::Plain);
            break;
        }
        case BuildingStyle::Shed:
            shed(b, size, true);
            shed(far, size, false);
            break;
        case BuildingStyle::Hall:
            hall(b, size, seed, true);
            hall(far, size, seed, false);
            break;
        case BuildingStyle::Office:
            office(b, size, seed, true);
            office(far, size, seed, false);
            break;
        case BuildingStyle::Kiosk:
            // Small enough as it is.
            kiosk(b, size);
            break;
        case BuildingStyle::Shop:
            shop(b, size, seed, true);
            shop(far, size, seed, false);
            out.materials[kAwning] = sharedMaterial({1.0f, 1.0f, 1.0f, 1.0f}, SurfaceKind::Plain);
            break;
    }
    if (!farModel && !far.empty()) farModel = far.build();
    // A building seen from beyond this needs no more than its walls and roofs; beyond the second, no more
    // than a box and its roof.
    constexpr float kFarFrom = 220.0f;
    constexpr float kDistantFrom = 450.0f;
    ModelBuilder farther;
    if ((farModel && style != BuildingStyle::Shed) || style == BuildingStyle::Kiosk)
        distant(farther, style, size, seed);
    if (!farModel && !farther.empty()) {
        out.mesh = platform::Mesh::model(b.build(), {{farther.build(), kDistantFrom}});
    } else if (!farther.empty()) {
        out.mesh = platform::Mesh::model(b.build(), {{farModel, kFarFrom}, {farther.build(), kDistantFrom}});
    } else if (farModel) {
        out.mesh = platform::Mesh::model(b.build(), {{farModel, kFarFrom}});
    } else {
        out.mesh = platform::Mesh::model(b.build());
    }
    return out;
}

}  // namespace

const BuiltModel& buildingModel(BuildingStyle style, Vec3 size, Vec3 colour) {
    using Key = std::tuple<int, float, float, float, float, float, float>;
    static std::map<Key, std::unique_ptr<BuiltModel>> built;
    auto& slot = built[Key{static_cast<int>(style), size.x, size.y, size.z, colour.x, colour.y, colour.z}];
    if (!slot) slot = std::make_unique<BuiltModel>(build(style, size, colour));
    return *slot;
}

}  // namespace tanker

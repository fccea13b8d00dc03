/*
 * Turns a level's prop, given by kind, size and colour, into a mesh with its list of materials.
 * propModel is the way in: it hands buildings to buildingModel and looks other props up in a
 * cache, calling build on a miss. build picks one shape function by kind, which adds primitives to
 * a ModelBuilder, and then materialsFor supplies the materials. The Slot numbers tie the two
 * halves together, since a shape's use(slot) must mean the same entry that materialsFor fills.
 * Shapes are drawn in the prop's own space, centred on x and z with y up from its foot.
 */
#include "scenes/prop_model_builder.h"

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

using level_data::Prop;
using level_data::PropKind;
using platform::Colour;
using platform::ModelBuilder;
using platform::SurfaceKind;
using platform::Vec2;
using platform::Vec3;

// Every prop's slots: its own colour first, then the shared ones.
enum Slot : std::size_t {
    // The order is the index into the vector materialsFor fills, so a new slot goes before kSlots
    // and needs an entry there as well.
    kOwn,       // the prop's colour, painted steel
    kOwnMatte,  // the prop's colour, plain
    kSteel,     // bare grey steel
    kDark,      // dark steel and rubber
    kConcrete,
    kGlass,
    kLamp,  // lit panels
    kWood,
    kWater,
    kMesh,  // see-through fence mesh
    kRed,
    kWhite,
    // Not a slot but their count, 12, which sizes the material vector; it has to stay last.
    kSlots
};

constexpr float kPi = 3.14159265f;

// Fills the whole list whichever slots the shape used, so the slot numbers mean the same on each
// model. Three entries follow the prop's colour: kOwn, kOwnMatte and kWater. The rest come from
// the palette.
std::vector<platform::MaterialPtr> materialsFor(const Prop& p) {
    const Colour c = colourOf(p.colour);
    std::vector<platform::MaterialPtr> m(kSlots);
    m[kOwn] = sharedMaterial(c, SurfaceKind::Metal);
    m[kOwnMatte] = sharedMaterial(c, SurfaceKind::Paint);
    m[kSteel] = sharedMaterial(palette::steel, SurfaceKind::Metal);
    m[kDark] = sharedMaterial(palette::chassis, SurfaceKind::Metal);
    m[kConcrete] = sharedMaterial(palette::concrete, SurfaceKind::Concrete);
    m[kGlass] = sharedMaterial(palette::glass, SurfaceKind::Glass);
    m[kLamp] = sharedMaterial(palette::headLamp, SurfaceKind::Plain, 1.2f);
    m[kWood] = sharedMaterial(palette::pallet, SurfaceKind::Wood);
    m[kWater] = sharedMaterial(c, SurfaceKind::Water);
    m[kMesh] = sharedMaterial(palette::fenceMesh, SurfaceKind::Plain);
    m[kRed] = sharedMaterial(palette::signalRed, SurfaceKind::Paint);
    m[kWhite] = sharedMaterial(palette::whitePaint, SurfaceKind::Paint);
    return m;
}

// A closed outline seen from above (x, z), from y0 up to y1.
void planPrism(ModelBuilder& b, const std::vector<Vec2>& xz, float y0, float y1) {
    // The turn below sends local y to minus z, so z is negated here to cancel it: an outline point
    // at x 5, z 3 is stored as (5, -3) and lands at z 3 again. The negation also reverses the
    // direction in which the outline runs.
    std::vector<Vec2> xy;
    for (const Vec2& p : xz) xy.push_back({p.x, -p.y});
    // Local z becomes up, local y the negative of z.
    b.push(Vec3{0.0f}, {-90.0f, 0.0f, 0.0f});
    // With the turn in place, prismZ's z range becomes the height range, so y0 and y1 pass
    // straight through.
    b.prismZ(xy, y0, y1);
    b.pop();
}

// A ladder standing at foot, with out pointing away from the wall. out has to be level and of
// length 1: a vertical or zero one leaves no sideways direction to normalise, and its length also
// scales the depth of the cage.
void ladder(ModelBuilder& b, Vec3 foot, float height, Vec3 out, bool cage) {
    // Half the ladder's width, so the two rails stand 0.5 apart. For an out along x this gives
    // 0.25 along z.
    const Vec3 side = glm::normalize(glm::cross(out, Vec3{0.0f, 1.0f, 0.0f})) * 0.25f;
    b.use(kSteel);
    for (float s : {-1.0f, 1.0f})
        b.bar(foot + side * s, foot + side * s + Vec3{0.0f, height, 0.0f}, 0.03f, 4);
    // Rungs start at 0.4 and stay below the top: a height of 9.8 gives 19 of them, the last at
    // 9.4.
    for (float y = 0.4f; y < height; y += 0.5f)
        b.bar(foot - side + Vec3{0.0f, y, 0.0f}, foot + side + Vec3{0.0f, y, 0.0f}, 0.02f, 4, false);
    if (!cage) return;
    // Each hoop is three straight bars, out from one rail, across, and back to the other. They
    // begin at 2.4, so a ladder no taller than that gets no cage even when one is asked for.
    for (float y = 2.4f; y < height; y += 1.4f) {
        const Vec3 c = foot + out * 0.4f + Vec3{0.0f, y, 0.0f};
        b.bar(foot - side + Vec3{0.0f, y, 0.0f}, c - side * 0.8f, 0.02f, 3, false);
        b.bar(c - side * 0.8f, c + side * 0.8f, 0.02f, 3, false);
        b.bar(c + side * 0.8f, foot + side + Vec3{0.0f, y, 0.0f}, 0.02f, 3, false);
    }
}

// A rail 1.0 above y, made of straight pieces between posts spaced evenly round the circle. With
// 20 posts each piece spans 18 degrees.
void railingRing(ModelBuilder& b, float radius, float y, int posts) {
    b.use(kSteel);
    for (int i = 0; i < posts; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(posts);
        // For the last post this angle is a full turn, which brings the rail back to the first
        // post and closes the ring.
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(posts);
        const Vec3 p0{std::sin(a0) * radius, y, std::cos(a0) * radius},
            p1{std::sin(a1) * radius, y, std::cos(a1) * radius};
        b.bar(p0, p0 + Vec3{0.0f, 1.0f, 0.0f}, 0.025f, 3, false);
        b.bar(p0 + Vec3{0.0f, 1.0f, 0.0f}, p1 + Vec3{0.0f, 1.0f, 0.0f}, 0.03f, 3, false);
    }
}

// s.x is the diameter and s.z is not read, so the tank is round whatever its depth says. The roof
// and rail stand on top of s.y, and the foot reaches 0.6 beyond the wall.
void storageTank(ModelBuilder& b, Vec3 s) {
    const float r = s.x * 0.5f, h = s.y;
    b.use(kConcrete).cylinder({0.0f, 0.0f, 0.0f}, r + 0.6f, 0.3f, 28, true);
    b.use(kOwn).cylinder({0.0f, 0.3f, 0.0f}, r, h - 0.3f, 28, false);
    // Courses of plates, each a shade darker at its seam.
    b.use(kOwn, {0.82f, 0.82f, 0.84f, 1.0f});
    // The bands are 0.03 wider than the wall so that they stand out from it instead of sharing its
    // surface. A height of 10 gives seams at 2.5, 5 and 7.5; the limit skips one at 10, where the
    // girder and roof are.
    for (float y = 2.5f; y < h - 0.5f; y += 2.5f) b.cylinder({0.0f, y, 0.0f}, r + 0.03f, 0.12f, 28, false);
    // A wind girder near the top, the roof's low cone, the rail round its edge.
    b.use(kSteel).cylinder({0.0f, h - 0.4f, 0.0f}, r + 0.25f, 0.2f, 28, true);
    // The roof's rise follows the radius: a tank 20 across gets a cone 1.2 high, ending in a flat
    // top of radius 1.5.
    b.use(kOwn).frustum({0.0f, h, 0.0f}, r + 0.05f, r * 0.15f, r * 0.12f, 28, true);
    railingRing(b, r - 0.1f, h, 20);
    // Starting on the 0.3 foot and running h - 0.2, the ladder ends 0.1 above the wall's top. It
    // stands on the +x side, opposite the pipe.
    ladder(b, {r + 0.35f, 0.3f, 0.0f}, h - 0.2f, {1.0f, 0.0f, 0.0f}, true);
    // A pipe from the foot of the tank out towards the rack.
    b.use(kSteel).bar({-r - 2.0f, 0.8f, 0.0f}, {-r + 0.2f, 0.8f, 0.0f}, 0.25f, 8, true);
}

void container(ModelBuilder& b, Vec3 s) {
    b.use(kOwn).box({0.0f, s.y * 0.5f, 0.0f}, s);
    // Ribs down the long sides, posts at the corners, bars on the doors.
    const bool alongX = s.x >= s.z;
    // The ribs and doors follow the longer side, so one routine serves containers lying either
    // way; a square one counts as lying along x.
    const float length = alongX ? s.x : s.z, width = alongX ? s.z : s.x;
    b.use(kOwn, {0.8f, 0.8f, 0.8f, 1.0f});
    // The margins keep ribs off the corner posts. A length of 6 gives nine ribs a side, from -2.5
    // to 2.3.
    for (float t = -length * 0.5f + 0.5f; t < length * 0.5f - 0.4f; t += 0.6f) {
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 c = alongX ? Vec3{t, s.y * 0.5f, side * (width * 0.5f + 0.03f)}
                                  : Vec3{side * (width * 0.5f + 0.03f), s.y * 0.5f, t};
            b.box(c, alongX ? Vec3{0.12f, s.y - 0.3f, 0.06f} : Vec3{0.06f, s.y - 0.3f, 0.12f});
        }
    }
    // The posts sit 0.1 inside the corner but are 0.24 thick, so they show 0.02 beyond both walls
    // and 0.01 above the top, which keeps their faces from coinciding with the box's.
    b.use(kDark);
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f})
            b.box({sx * (s.x * 0.5f - 0.1f), s.y * 0.5f, sz * (s.z * 0.5f - 0.1f)},
                  {0.24f, s.y + 0.02f, 0.24f});
    }
    b.use(kSteel);
    // The door bars are placed only on the positive end of the long axis, at fractions of the
    // width, so turning the container round moves its doors.
    for (float t : {-0.3f, -0.1f, 0.1f, 0.3f}) {
        const Vec3 c = alongX ? Vec3{s.x * 0.5f + 0.04f, s.y * 0.5f, t * width}
                              : Vec3{t * width, s.y * 0.5f, s.z * 0.5f + 0.04f};
        b.box(c, alongX ? Vec3{0.05f, s.y - 0.4f, 0.06f} : Vec3{0.06f, s.y - 0.4f, 0.05f});
    }
}

// Heights from here up are measured from 0.24, the island's top. With s.y of 2 the body ends at
// 1.92 and the coloured head runs from 1.90 to 2.26, overlapping slightly so no gap shows.
void pump(ModelBuilder& b, Vec3 s) {
    // An island with a kerb, the pump on it, its screen and its nozzles.
    b.use(kConcrete).box({0.0f, 0.12f, 0.0f}, {s.x + 0.8f, 0.24f, s.z + 2.4f});
    b.use(kWhite, palette::kerbYellow).box({0.0f, 0.13f, s.z * 0.5f + 1.2f}, {s.x + 0.82f, 0.26f, 0.12f});
    b.use(kWhite).box({0.0f, 0.24f + s.y * 0.42f, 0.0f}, {s.x, s.y * 0.84f, s.z * 0.7f});
    b.use(kOwnMatte).box({0.0f, 0.24f + s.y * 0.92f, 0.0f}, {s.x + 0.1f, s.y * 0.18f, s.z * 0.8f});
    // The body's front face is at 0.35 of s.z, so a centre at 0.36 puts the screen on the +z face.
    b.use(kLamp).box({0.0f, 0.24f + s.y * 0.62f, s.z * 0.36f}, {s.x * 0.6f, s.y * 0.18f, 0.03f});
    b.use(kDark);
    for (float side : {-1.0f, 1.0f}) {
        b.box({side * (s.x * 0.5f + 0.06f), 0.24f + s.y * 0.45f, 0.0f}, {0.12f, 0.3f, 0.16f});
        b.bar({side * (s.x * 0.5f + 0.08f), 0.24f + s.y * 0.3f, 0.0f},
              {side * (s.x * 0.5f + 0.2f), 0.3f, 0.2f}, 0.03f, 4);
    }
}

void hull(ModelBuilder& b, Vec3 s) {
    // The bow points along +x and takes the last 14 units of the length. The length has to exceed
    // 15.5 and the beam 1.6, or the narrower outline below would cross itself.
    const float hx = s.x * 0.5f, hz = s.z * 0.5f;
    const std::vector<Vec2> outline{{-hx, -hz}, {hx - 14.0f, -hz}, {hx, 0.0f}, {hx - 14.0f, hz}, {-hx, hz}};
    const std::vector<Vec2> narrower{{-hx + 0.5f, -hz + 0.8f},
                                     {hx - 15.0f, -hz + 0.8f},
                                     {hx - 2.0f, 0.0f},
                                     {hx - 15.0f, hz - 0.8f},
                                     {-hx + 0.5f, hz - 0.8f}};
    // Red below the water line, the hull's own colour above, a white band, the deck.
    b.use(kRed);
    // The layers share their boundary heights, so they stack without gaps. For s.y of 10 the red
    // runs to 3.5, the hull's colour to 9.6, the white band to 10 and the deck to 10.1.
    planPrism(b, narrower, 0.0f, s.y * 0.35f);
    b.use(kOwnMatte);
    planPrism(b, outline, s.y * 0.35f, s.y - 0.4f);
    b.use(kWhite);
    planPrism(b, outline, s.y - 0.4f, s.y);
    b.use(kConcrete, {0.72f, 0.6f, 0.5f, 1.0f});
    planPrism(b, narrower, s.y, s.y + 0.1f);
    // Rails along the deck's edge and hatches on it.
    b.use(kWhite);
    // The rails stop 16 short of the bow tip, before the sides begin to draw in at 14.
    for (float x = -hx + 1.0f; x < hx - 16.0f; x += 3.0f) {
        for (float side : {-1.0f, 1.0f})
            b.bar({x, s.y, side * (hz - 0.3f)}, {x, s.y + 1.0f, side * (hz - 0.3f)}, 0.04f, 3, false);
    }
    for (float side : {-1.0f, 1.0f})
        b.bar({-hx + 1.0f, s.y + 1.0f, side * (hz - 0.3f)}, {hx - 16.0f, s.y + 1.0f, side * (hz - 0.3f)},
              0.05f, 3, true);
    b.use(kOwn, {0.5f, 0.55f, 0.5f, 1.0f});
    // Hatches 8 long every 12 leave gaps of 4, and the first begins 26 from the stern. Each is
    // half the beam wide and rests on the deck's top at 0.1.
    for (float x = -hx + 30.0f; x < hx - 20.0f; x += 12.0f) b.box({x, s.y + 0.5f, 0.0f}, {8.0f, 0.8f, hz});
    // Pipes along the deck to the manifold.
    b.use(kSteel);
    for (float z : {-1.2f, 1.2f})
        b.bar({-hx + 18.0f, s.y + 0.6f, z}, {hx - 18.0f, s.y + 0.6f, z}, 0.25f, 6, true);
}

void bridge(ModelBuilder& b, Vec3 s) {
    // Decks stacked and stepping in, the bridge with its windows, a funnel and a mast.
    const float deck = s.y / 3.0f;
    for (int i = 0; i < 3; ++i) {
        // Moving each deck forward by half its inset keeps the front faces in one plane, so the
        // steps show only at the back. With s.x of 10 the top deck runs from -2.6 to 5.
        const float inset = static_cast<float>(i) * 1.2f;
        // The top deck is the exception in z: subtracting -2 makes it 2 wider than the lowest one,
        // overhanging by 1 on each side.
        const Vec3 size{s.x - inset, deck, s.z - (i == 2 ? -2.0f : inset)};
        b.use(kWhite).box({inset * 0.5f, deck * (static_cast<float>(i) + 0.5f), 0.0f}, size);
        b.use(kGlass).box(
            {inset * 0.5f + size.x * 0.5f + 0.02f, deck * (static_cast<float>(i) + 0.55f), 0.0f},
            {0.04f, deck * 0.4f, size.z - 1.5f});
    }
    b.use(kDark).box({0.6f, s.y + 0.1f, 0.0f}, {s.x - 2.0f, 0.2f, s.z + 2.0f});
    b.use(kRed).frustum({-s.x * 0.3f, s.y, 0.0f}, 1.6f, 1.4f, 4.0f, 12, true);
    b.use(kDark).cylinder({-s.x * 0.3f, s.y + 4.0f, 0.0f}, 1.42f, 0.8f, 12, true);
    b.use(kSteel).bar({s.x * 0.2f, s.y, 0.0f}, {s.x * 0.2f, s.y + 6.0f, 0.0f}, 0.12f, 6, true);
    b.bar({s.x * 0.2f, s.y + 5.0f, -1.8f}, {s.x * 0.2f, s.y + 5.0f, 1.8f}, 0.08f, 4, true);
}

// s.x is the width and s.z is not read. The three stays are about 120 degrees apart and meet the
// ground 3 from the centre, whatever the size.
void derrick(ModelBuilder& b, Vec3 s) {
    const float r = s.x * 0.5f;
    b.use(kOwnMatte).frustum({0.0f, 0.0f, 0.0f}, r * 1.1f, r * 0.6f, s.y, 8, true);
    b.use(kDark).cylinder({0.0f, s.y, 0.0f}, r * 0.8f, 0.5f, 8, true);
    b.use(kSteel);
    for (float a : {0.0f, 2.1f, 4.2f})
        b.bar({std::sin(a) * 3.0f, 0.0f, std::cos(a) * 3.0f}, {0.0f, s.y * 0.9f, 0.0f}, 0.04f, 3, false);
}

// Cells are roughly 14 by 8, so water 280 by 80 gets 20 by 10 of them, or 400 triangles. The upper
// limits cap the mesh for very large water, and the lower limit of 1 keeps the divisions below
// from dividing by zero.
void sea(ModelBuilder& b, Vec3 s) {
    // A grid of facets the waves can tilt, across the top of the water.
    const int nx = std::clamp(static_cast<int>(s.x / 14.0f), 1, 200),
              nz = std::clamp(static_cast<int>(s.z / 8.0f), 1, 40);
    b.use(kWater);
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < nz; ++j) {
            // Edges are worked out from the cell number rather than by adding up steps, so
            // neighbouring cells get the same coordinates and no cracks open between them.
            const float x0 = -s.x * 0.5f + s.x * static_cast<float>(i) / static_cast<float>(nx);
            const float x1 = -s.x * 0.5f + s.x * static_cast<float>(i + 1) / static_cast<float>(nx);
            const float z0 = -s.z * 0.5f + s.z * static_cast<float>(j) / static_cast<float>(nz);
            const float z1 = -s.z * 0.5f + s.z * static_cast<float>(j + 1) / static_cast<float>(nz);
            // Both triangles list their corners so that the right-hand rule gives a normal
            // pointing up; swapping two corners would turn a facet over.
            b.triangle({x0, s.y, z0}, {x0, s.y, z1}, {x1, s.y, z1});
            b.triangle({x0, s.y, z0}, {x1, s.y, z1}, {x1, s.y, z0});
        }
    }
}

// The water lies on the +z side: the wall, coping, bollards and fenders are all placed there. The
// wall reaches down to -2.5, below the prop's own foot.
void quay(ModelBuilder& b, Vec3 s) {
    const float hx = s.x * 0.5f, hz = s.z * 0.5f;
    b.use(kConcrete).box({0.0f, s.y * 0.5f, 0.0f}, s);
    // The quay wall down to the water, a coping along its top, bollards and fenders.
    b.use(kConcrete, {0.72f, 0.7f, 0.66f, 1.0f}).box({0.0f, -1.2f, hz - 0.5f}, {s.x, 2.6f, 1.0f});
    b.use(kConcrete, {1.1f, 1.08f, 1.02f, 1.0f}).box({0.0f, s.y + 0.1f, hz - 0.4f}, {s.x, 0.2f, 0.8f});
    // Bollards start 12 in from one end and repeat every 24, with fenders halfway between: a quay
    // 96 long has bollards at -36, -12, 12 and 36.
    for (float x = -hx + 12.0f; x < hx; x += 24.0f) {
        b.use(kDark).frustum({x, s.y, hz - 1.2f}, 0.25f, 0.34f, 0.75f, 6, true);
        b.use(kDark).box({x + 12.0f, -0.8f, hz + 0.05f}, {1.2f, 1.6f, 0.3f});
    }
}

void pipeRack(ModelBuilder& b, Vec3 s) {
    const bool alongZ = s.z >= s.x;
    const float length = alongZ ? s.z : s.x, width = alongZ ? s.x : s.z;
    // Maps rack directions to x and z, so the rest is written once for racks lying either way. It
    // captures by reference and is used only within this function.
    const auto at = [&](float across, float y, float along) {
        return alongZ ? Vec3{across, y, along} : Vec3{along, y, across};
    };
    b.use(kSteel);
    // The extra 0.01 keeps rounding from dropping a frame that falls exactly on the end. A length
    // of 26 gives five frames, from -13 to 13; with 20 the last is at 9.5 and the pipes run 0.5
    // past it.
    for (float t = -length * 0.5f; t <= length * 0.5f + 0.01f; t += 6.5f) {
        for (float side : {-1.0f, 1.0f})
            b.bar(at(side * width * 0.45f, 0.0f, t), at(side * width * 0.45f, s.y, t), 0.15f, 4);
        b.bar(at(-width * 0.45f, s.y * 0.62f, t), at(width * 0.45f, s.y * 0.62f, t), 0.12f, 4);
        b.bar(at(-width * 0.45f, s.y, t), at(width * 0.45f, s.y, t), 0.12f, 4);
    }
    // Pipes of several sizes and colours along the rack.
    struct Pipe {
        // across is for a rack 4 wide and gets scaled to the real width; y is a fraction of the
        // height and has to match a cross beam, 0.62 or 1.0.
        float across, y, radius;
        std::size_t slot;
        Colour tint;
    };
    const Pipe pipes[] = {
        {-1.2f, 0.62f, 0.32f, kSteel, {1, 1, 1, 1}},      {-0.4f, 0.62f, 0.22f, kOwn, {1, 1, 1, 1}},
        {0.5f, 0.62f, 0.28f, kRed, {1, 1, 1, 1}},         {1.2f, 0.62f, 0.18f, kWhite, {1, 1, 1, 1}},
        {-0.8f, 1.0f, 0.3f, kOwn, {0.8f, 0.8f, 0.8f, 1}}, {0.6f, 1.0f, 0.36f, kSteel, {1, 1, 1, 1}}};
    for (const Pipe& p : pipes) {
        b.use(p.slot, p.tint);
        // Adding the pipe's radius and the beam's 0.12 rests the pipe on the beam. In a rack 5
        // high the lower beam is at 3.1, so the first pipe's centre is at 3.54 and its underside
        // at 3.22.
        const float y = s.y * p.y + p.radius + 0.12f;
        const float across = p.across * width / 4.0f;
        b.bar(at(across, y, -length * 0.5f), at(across, y, length * 0.5f), p.radius, 8, true);
    }
}

// Shared by the loading arm and the hose arm, which differ only in the reel on the post.
void armPost(ModelBuilder& b, Vec3 s, bool reel) {
    b.use(kConcrete).box({0.0f, 0.2f, 0.0f}, {s.x + 0.8f, 0.4f, s.z + 0.8f});
    b.use(kOwnMatte).cylinder({0.0f, 0.4f, 0.0f}, s.x * 0.25f, s.y - 0.4f, 10, true);
    b.use(kSteel).box({0.0f, s.y - 0.3f, 0.0f}, {s.x * 0.8f, 0.6f, s.z * 0.8f});
    b.use(kDark).box({0.0f, s.y - 1.0f, -s.z * 0.4f}, {s.x * 0.5f, 0.8f, 0.5f});
    if (reel) {
        // The turn lays the cylinder along x, and starting it at -0.35 centres its 0.7 length on
        // the post. The pop must follow, or later shapes would be turned as well.
        b.push({0.0f, s.y * 0.45f, s.z * 0.3f}, {0.0f, 0.0f, 90.0f});
        b.use(kDark).cylinder({0.0f, -0.35f, 0.0f}, 0.45f, 0.7f, 12, true);
        b.pop();
    }
}

void plinth(ModelBuilder& b, Vec3 s) {
    const float r = s.x * 0.5f;
    b.use(kConcrete).cylinder({0.0f, 0.0f, 0.0f}, r, s.y * 0.5f, 16, true);
    b.use(kConcrete, {0.9f, 0.9f, 0.9f, 1.0f})
        .cylinder({0.0f, s.y * 0.5f, 0.0f}, r * 0.75f, s.y * 0.5f, 16, true);
}

void fence(ModelBuilder& b, Vec3 s) {
    const bool alongZ = s.z >= s.x;
    // Only the longer side and the height shape the fence; the shorter side merely decides which
    // way it runs.
    const float length = alongZ ? s.z : s.x;
    const auto at = [&](float along, float y) {
        return alongZ ? Vec3{0.0f, y, along} : Vec3{along, y, 0.0f};
    };
    b.use(kOwn);
    // Posts every 3, with the same allowance for rounding as the pipe rack: a fence 12 long has
    // five, from -6 to 6.
    for (float t = -length * 0.5f; t <= length * 0.5f + 0.01f; t += 3.0f)
        b.bar(at(t, 0.0f), at(t, s.y), 0.05f, 4, true);
    for (float y : {0.15f, s.y - 0.05f}) b.bar(at(-length * 0.5f, y), at(length * 0.5f, y), 0.04f, 4, true);
    b.use(kMesh).box(at(0.0f, s.y * 0.5f),
                     alongZ ? Vec3{0.03f, s.y - 0.2f, length} : Vec3{length, s.y - 0.2f, 0.03f});
}

void canopy(ModelBuilder& b, Vec3 s) {
    // The underside of the roof, which is 1.0 thick, so s.y is the height to the top of the canopy
    // and the clearance is 1.0 less.
    const float roofY = s.y - 1.0f;
    // A concrete forecourt under and round it.
    b.use(kConcrete).box({0.0f, 0.03f, 0.0f}, {s.x + 8.0f, 0.06f, s.z + 8.0f});
    b.use(kWhite);
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 0.0f, 1.0f})
            b.box({sx * (s.x * 0.5f - 1.5f), roofY * 0.5f, sz * (s.z * 0.5f - 2.0f)}, {0.5f, roofY, 0.5f});
    }
    b.use(kWhite).box({0.0f, roofY + 0.5f, 0.0f}, {s.x, 1.0f, s.z});
    // The company's colour in a band round the fascia, and lamps underneath.
    b.use(kOwnMatte).box({0.0f, roofY + 0.55f, 0.0f}, {s.x + 0.08f, 0.35f, s.z + 0.08f});
    b.use(kLamp);
    // Lamp rows keep clear of both ends: a depth of 20 gives rows at -7, -2 and 3, since 8 is not
    // below the limit of 8.
    for (float z = -s.z * 0.5f + 3.0f; z < s.z * 0.5f - 2.0f; z += 5.0f) {
        for (float x : {-s.x * 0.25f, s.x * 0.25f}) b.box({x, roofY - 0.03f, z}, {1.2f, 0.06f, 0.6f});
    }
}

void craneTower(ModelBuilder& b, Vec3 s) {
    const float hx = s.x * 0.5f - 0.3f, hz = s.z * 0.5f - 0.3f;
    // Listed in order round the square, so each corner and the next share a face; the bracing
    // below relies on that.
    const Vec3 corners[] = {{-hx, 0.0f, -hz}, {hx, 0.0f, -hz}, {hx, 0.0f, hz}, {-hx, 0.0f, hz}};
    b.use(kConcrete).box({0.0f, 0.3f, 0.0f}, {s.x + 1.0f, 0.6f, s.z + 1.0f});
    b.use(kOwnMatte);
    for (const Vec3& c : corners) b.bar(c, c + Vec3{0.0f, s.y - 2.5f, 0.0f}, 0.28f, 6, true);
    const float bay = 3.5f;
    // Only whole bays are drawn. With s.y of 20 there are four, ending at 14.6, because a fifth
    // would reach 18.1 and pass the limit of 18.
    for (float y = 0.6f; y + bay <= s.y - 2.0f; y += bay) {
        for (int k = 0; k < 4; ++k) {
            // The remainder takes the last corner back to the first, so the fourth face is braced
            // too.
            const Vec3 a = corners[k], c = corners[(k + 1) % 4];
            b.bar(a + Vec3{0.0f, y, 0.0f}, c + Vec3{0.0f, y, 0.0f}, 0.1f, 4, false);
            b.bar(a + Vec3{0.0f, y, 0.0f}, c + Vec3{0.0f, y + bay, 0.0f}, 0.08f, 4, false);
        }
    }
    // The operator's cab under the slewing deck.
    b.use(kOwnMatte).box({hx + 0.8f, s.y - 3.5f, 0.0f}, {2.4f, 2.4f, 2.6f});
    b.use(kGlass).box({hx + 2.02f, s.y - 3.3f, 0.0f}, {0.04f, 1.2f, 2.2f});
    // The deck's top is at s.y - 1.5, so the last 1.5 of the prop's height is left empty.
    b.use(kDark).cylinder({0.0f, s.y - 2.5f, 0.0f}, hx + 0.6f, 1.0f, 16, true);
}

void forkliftBody(ModelBuilder& b, Vec3 s) {
    b.use(kOwnMatte).box({0.0f, 0.55f, 0.2f}, {s.x, 0.7f, s.z * 0.8f});
    b.use(kDark).box({0.0f, 0.8f, -s.z * 0.38f}, {s.x, 1.0f, s.z * 0.25f});
    b.use(kDark).box({0.0f, 1.1f, 0.0f}, {0.6f, 0.5f, 0.6f});
    b.use(kDark);
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f})
            b.bar({sx * (s.x * 0.42f), 0.9f, sz * s.z * 0.3f}, {sx * (s.x * 0.42f), s.y, sz * s.z * 0.3f},
                  0.05f, 4);
    }
    b.box({0.0f, s.y, 0.0f}, {s.x * 0.9f, 0.08f, s.z * 0.65f});
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-0.3f, 0.32f}) {
            b.push({sx * (s.x * 0.5f - 0.1f), 0.35f, sz * s.z}, {0.0f, 0.0f, 90.0f});
            // Still drawn in the dark slot chosen before the posts. With the centre at 0.35 and a
            // radius of 0.35, the wheels just touch the ground.
            b.cylinder({0.0f, -0.15f, 0.0f}, 0.35f, 0.3f, 10, true);
            b.pop();
        }
    }
}

void drums(ModelBuilder& b, Vec3 s) {
    b.use(kWood).box({0.0f, 0.08f, 0.0f}, {s.x, 0.16f, s.z});
    // Three drums along x and two along z must fit, so the radius is the smaller half-cell less 5
    // percent. A pallet 1.2 by 0.8 gives 0.19.
    const float r = std::min(s.x / 6.0f, s.z / 4.0f) * 0.95f;
    b.use(kOwnMatte);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 2; ++j) {
            // Puts each drum in the middle of its cell: on that pallet, x of -0.4, 0 and 0.4 and z
            // of -0.2 and 0.2.
            const Vec3 base{(static_cast<float>(i) - 1.0f) * s.x / 3.0f, 0.16f,
                            (static_cast<float>(j) - 0.5f) * s.z * 0.5f};
            b.use(kOwnMatte).cylinder(base, r, s.y - 0.16f, 10, true);
            b.use(kDark).cylinder(base + Vec3{0.0f, (s.y - 0.16f) * 0.33f, 0.0f}, r + 0.02f, 0.05f, 10,
                                  false);
            b.use(kDark).cylinder(base + Vec3{0.0f, (s.y - 0.16f) * 0.66f, 0.0f}, r + 0.02f, 0.05f, 10,
                                  false);
        }
    }
}

void hoseReel(ModelBuilder& b, Vec3 s) {
    const float r = s.x * 0.5f;
    b.use(kSteel);
    for (float side : {-1.0f, 1.0f})
        b.bar({side * r * 0.7f, 0.0f, 0.0f}, {side * r * 0.7f, s.y * 0.6f, 0.0f}, 0.06f, 4);
    // From here to the pop, local y runs along x, so the drum and its flanges lie on their side.
    // The axle at 0.55 of the height and flanges of radius 0.45 leave a tenth of the height clear
    // below and reach exactly s.y at the top.
    b.push({0.0f, s.y * 0.55f, 0.0f}, {0.0f, 0.0f, 90.0f});
    b.use(kOwnMatte).cylinder({0.0f, -r * 0.6f, 0.0f}, s.y * 0.35f, r * 1.2f, 14, true);
    b.use(kSteel).cylinder({0.0f, -r * 0.66f, 0.0f}, s.y * 0.45f, 0.06f, 14, true);
    b.use(kSteel).cylinder({0.0f, r * 0.6f, 0.0f}, s.y * 0.45f, 0.06f, 14, true);
    b.pop();
}

// Reads only the prop's kind, size and colour, the same things the cache key holds. A shape that
// came to depend on another field would need it in the key too, or different props would share one
// model.
std::unique_ptr<BuiltModel> build(const Prop& p) {
    ModelBuilder b;
    const Vec3 s = p.size;
    switch (p.kind) {
        case PropKind::Tank:
            storageTank(b, s);
            break;
        case PropKind::Container:
            container(b, s);
            break;
        case PropKind::Dispenser:
            pump(b, s);
            break;
        case PropKind::ShipHull:
            hull(b, s);
            break;
        case PropKind::ShipBridge:
            bridge(b, s);
            break;
        case PropKind::Derrick:
            derrick(b, s);
            break;
        case PropKind::Water:
            sea(b, s);
            break;
        case PropKind::Pavement:
            quay(b, s);
            break;
        case PropKind::Pipe:
            pipeRack(b, s);
            break;
        case PropKind::LoadingArm:
            armPost(b, s, false);
            break;
        case PropKind::HoseArm:
            armPost(b, s, true);
            break;
        case PropKind::Plinth:
            plinth(b, s);
            break;
        case PropKind::Fence:
            fence(b, s);
            break;
        case PropKind::Canopy:
            canopy(b, s);
            break;
        case PropKind::Crane:
            craneTower(b, s);
            break;
        case PropKind::Forklift:
            forkliftBody(b, s);
            break;
        case PropKind::Drums:
            drums(b, s);
            break;
        case PropKind::HoseReel:
            hoseReel(b, s);
            break;
        case PropKind::Building:
        case PropKind::Gauge:
        case PropKind::Plain:
            // No model is made here for these kinds; propModel handles buildings before it gets
            // this far.
            return nullptr;
    }
    auto out = std::make_unique<BuiltModel>();
    out->mesh = platform::Mesh::model(b.build());
    out->materials = materialsFor(p);
    return out;
}

}  // namespace

// Returns a model shared by props that look alike, or null for a gauge or a plain prop, which the
// caller has to expect. The cache owns what it returns and never erases an entry, so those
// pointers last until the program shuts down.
const BuiltModel* propModel(const Prop& prop) {
    if (prop.kind == PropKind::Building) {
        // Without a style of its own, a building is a Block only when both sides are at least 55:
        // 60 by 60 is one, 60 by 54 is an Office.
        const level_data::BuildingStyle style = prop.style.value_or(
            prop.size.x >= 55.0f && prop.size.z >= 55.0f ? level_data::BuildingStyle::Block
                                                         : level_data::BuildingStyle::Office);
        return &buildingModel(style, prop.size, prop.colour);
    }
    using Key = std::tuple<int, float, float, float, float, float, float>;
    // Filled without a lock, so calls must not overlap on different threads.
    static std::map<Key, std::unique_ptr<BuiltModel>> built;
    // Sizes and colours are compared exactly, so props that differ by the smallest fraction get
    // separate models.
    const Key key{static_cast<int>(prop.kind),
                  prop.size.x,
                  prop.size.y,
                  prop.size.z,
                  prop.colour.x,
                  prop.colour.y,
                  prop.colour.z};
    auto it = built.find(key);
    // A null result is stored as well, so kinds without a model are not tried again for the same
    // key.
    if (it == built.end()) it = built.emplace(key, build(prop)).first;
    return it->second.get();
}

}  // namespace tanker

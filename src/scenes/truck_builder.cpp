/*
 * Turns a truck's design into meshes, material lists and the positions of lamps, stacks and
 * wheels, and keeps one finished set per distinct design. truckLook makes a text key from the
 * design and, when the key is new, calls build, which works out a Frame of shared measures and
 * hands it to a function per part. Each part picks a material slot and adds shapes to the same
 * ModelBuilder; the slot numbers index the material lists made at the end. The wheel is built on
 * its own, then copied onto the body for the standing model.
 */
#include "scenes/truck_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "platform/render/model_builder.h"
#include "scenes/palette.h"
#include "scenes/scene_shapes.h"
#include "scenes/truck_factory.h"

namespace tanker {
namespace {

using level_data::CabStyle;
using level_data::TankStyle;
using platform::Colour;
using platform::ModelBuilder;
using platform::SurfaceKind;
using platform::Vec2;
using platform::Vec3;

// The body's material slots.
enum Slot : std::size_t {
    // These values index bodyMaterials, so a new slot needs an entry there and a place before
    // kBodySlots. That last name is the count, 12, and also the offset of the wheel's slots in the
    // standing model: kRim, 1 on the wheel, becomes 13.
    kCab,
    kTank,
    kTrim,
    kChassis,
    kChrome,
    kGlass,
    kHeadLamp,
    kTailLamp,
    kIndicator,
    kRubber,
    kAccent,
    kGrille,
    kBodySlots
};
// The wheel's.
enum WheelSlot : std::size_t { kTyre, kRim, kHub, kWheelSlots };

constexpr float kTyreWidth = 0.46f;

// The measures every part is placed by, worked out once from the design.
struct Frame {
    float road;               // y of the road
    float wheelY;             // y of the wheel centres
    float radius;             // wheel radius
    float track;              // x of the wheel centres
    float front;              // z of the front axle
    std::vector<float> rear;  // z of the rear axles, front to back
    float nose;               // z of the front bumper's face
    float back;               // z of the rear bumper's face
    float cabFront;           // z of the cab's front face (behind the bonnet on a bonneted truck)
    float cabBack;
    float roof;  // y of the cab roof
    float tankFront;
    float tankBack;
    float tankY;   // y of the tank's axis
    float rx, ry;  // the tank's half width and half height
};

// Works outward from the axles, and the tank takes what lies between cab and rear bumper. With the
// front axle at 2.0 a bonneted cab runs from 1.55 back to -0.3 and the tank starts at -0.6; a
// cab-over runs from 3.12 to 0.97 and the tank starts at 0.67.
Frame frameOf(const level_data::TruckData& d) {
    const auto& h = d.handling;
    const auto& look = d.look;
    Frame f{};
    f.road = -kTruckRideHeight;
    f.radius = h.wheelRadius;
    f.wheelY = f.road + f.radius;
    f.track = h.trackWidth * 0.5f;
    f.front = h.frontAxleOffset;
    f.rear.push_back(h.rearAxleOffset);
    // Two rear axles are the most that get placed: a count of 3 gives the same pair as 2.
    if (h.rearAxles >= 2) f.rear.push_back(h.rearAxleOffset - h.rearAxleSpacing);
    const bool tandem = f.rear.size() > 1;
    // The overhang is shorter behind a tandem, and the back stops at -4.6. A single axle at -2.5
    // gives -4.1; a tandem ending at -4.0 would give -4.75 and is held at -4.6.
    f.back = std::max(-4.6f, f.rear.back() - (tandem ? 0.75f : 1.6f));
    if (look.cab == CabStyle::CabOver) {
        f.nose = f.front + 1.2f;
        f.cabFront = f.nose - 0.08f;
        f.cabBack = f.cabFront - 2.15f;
    } else {
        f.nose = f.front + 1.3f;
        f.cabFront = f.front - 0.45f;
        f.cabBack = f.cabFront - 1.85f;
    }
    f.roof = 1.72f;
    f.tankFront = f.cabBack - 0.3f;
    f.tankBack = f.back + 0.2f;
    const float r = look.tankRadius;
    // An oval is widened and flattened from the same radius: 1.0 becomes 1.12 across and 0.8 up.
    // The axis is then raised by the half height, so the underside sits at -0.3 for every style,
    // 0.15 above the chassis rails.
    f.rx = look.tank == TankStyle::Oval ? r * 1.12f : r;
    f.ry = look.tank == TankStyle::Oval ? r * 0.8f : r;
    // On saddles just above the frame.
    f.tankY = -0.3f + f.ry;
    return f;
}

// ---- the wheel ------------------------------------------------------------------------------------

void wheel(ModelBuilder& b, float radius) {
    const float w = kTyreWidth;
    // Built upright along y, then laid on its side: local +y becomes the axle's +x.
    b.push(Vec3{0.0f}, {0.0f, 0.0f, -90.0f});
    // Along the local axis the tread runs from -0.23 to 0.17 and the bevel closes the last 0.06.
    // Rim and hub are stacked outward from there, each starting at or just inside the end of the
    // one before, so no gap shows.
    b.use(kTyre);
    // The tread and a bevel on the outer shoulder; the inner side never shows.
    b.cylinder({0.0f, -w * 0.5f, 0.0f}, radius, w - 0.06f, 14, false);
    b.frustum({0.0f, w * 0.5f - 0.06f, 0.0f}, radius, radius * 0.88f, 0.06f, 14, true);
    b.use(kRim);
    b.cylinder({0.0f, w * 0.5f - 0.02f, 0.0f}, radius * 0.62f, 0.03f, 10, false);
    b.frustum({0.0f, w * 0.5f + 0.01f, 0.0f}, radius * 0.62f, radius * 0.4f, 0.05f, 10, true);
    b.use(kHub);
    b.cylinder({0.0f, w * 0.5f + 0.05f, 0.0f}, radius * 0.2f, 0.04f, 6, true);
    // Bolts round the hub.
    for (int i = 0; i < 6; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 6.0f;
        b.box({std::sin(a) * radius * 0.3f, w * 0.5f + 0.07f, std::cos(a) * radius * 0.3f},
              Vec3{radius * 0.06f});
    }
    b.pop();
}

// ---- the cab --------------------------------------------------------------------------------------

void lamp(ModelBuilder& b, std::size_t slot, Vec3 centre, Vec3 size) {
    b.use(slot).box(centre, size);
}

void mirrors(ModelBuilder& b, const Frame& f, float z, float y) {
    for (float side : {-1.0f, 1.0f}) {
        b.use(kChrome).bar({side * 1.2f, y, z}, {side * 1.52f, y + 0.1f, z + 0.08f}, 0.025f, 4);
        b.use(kChassis).box({side * 1.56f, y - 0.12f, z + 0.08f}, {0.07f, 0.48f, 0.22f});
        // The glass reaches 0.005 further back than its housing, z - 0.035 against z - 0.03, which
        // is what makes it visible from behind.
        b.use(kGlass).box({side * 1.56f, y - 0.12f, z + 0.025f}, {0.05f, 0.42f, 0.12f});
    }
    (void)f;
}

void cabOver(ModelBuilder& b, const Frame& f, const level_data::TruckLook& look) {
    const float zf = f.cabFront, zb = f.cabBack, top = f.roof;
    const float halfWidth = 1.22f;
    // Upper cab: a side view with a raked windscreen.
    b.use(kCab).prismX(
        {{zb, -0.1f}, {zf, -0.1f}, {zf, 0.55f}, {zf - 0.2f, 1.5f}, {zf - 0.42f, top}, {zb, top}}, -halfWidth,
        halfWidth);
    // Lower cab round the front wheel's arch.
    const float archFront = f.front + 0.66f, archBack = f.front - 0.66f;
    // Two boxes and a bridge over them leave the wheel's opening, fixed at 0.66 each way from the
    // axle with its top at -0.3. A wheel of radius 0.5 reaches up to -0.45 and fits below.
    b.box({0.0f, -0.38f, (zf + archFront) * 0.5f}, {halfWidth * 2.0f, 0.56f, zf - archFront});
    b.box({0.0f, -0.38f, (archBack + zb) * 0.5f}, {halfWidth * 2.0f, 0.56f, archBack - zb});
    b.box({0.0f, -0.2f, f.front}, {halfWidth * 2.0f, 0.2f, archFront - archBack});
    // Windscreen on the rake, and the side windows of the doors.
    b.use(kGlass);
    // Holds the glass just off the painted panel; in the same plane the two would flicker against
    // each other.
    const float inset = 0.012f;
    b.quad({-1.06f, 0.6f, zf + inset}, {1.06f, 0.6f, zf + inset}, {1.06f, 1.45f, zf - 0.19f + inset},
           {-1.06f, 1.45f, zf - 0.19f + inset});
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (halfWidth + 0.006f);
        const Vec3 a{x, 0.6f, zf - 0.3f}, c{x, 1.38f, zf - 1.2f};
        // The corner order is reversed between the sides, so that both panes are wound to face
        // outwards.
        if (side > 0) {
            b.quad(a, {x, 0.6f, zf - 1.2f}, c, {x, 1.38f, zf - 0.45f});
        } else {
            b.quad(a, {x, 1.38f, zf - 0.45f}, c, {x, 0.6f, zf - 1.2f});
        }
    }
    // Door seams and the step below each door.
    b.use(kChassis);
    for (float side : {-1.0f, 1.0f}) {
        b.box({side * (halfWidth + 0.004f), 0.45f, zf - 1.32f}, {0.012f, 2.0f, 0.03f});
        b.box({side * 1.08f, -0.72f, f.front - 0.95f}, {0.35f, 0.06f, 0.5f});
    }
    // Grille with chrome slats, lamps, bumper.
    b.use(kGrille).box({0.0f, -0.1f, zf + 0.01f}, {1.5f, 0.8f, 0.02f});
    for (int i = 0; i < 4; ++i)
        b.use(kChrome).box({0.0f, -0.42f + 0.2f * static_cast<float>(i), zf + 0.03f}, {1.5f, 0.05f, 0.03f});
    for (float side : {-1.0f, 1.0f}) {
        // build lists the light of this lamp at the same x and y and just ahead of the lens, so
        // the two have to be moved together.
        lamp(b, kHeadLamp, {side * 0.98f, -0.32f, zf + 0.03f}, {0.38f, 0.22f, 0.05f});
        lamp(b, kIndicator, {side * 1.18f, -0.32f, zf + 0.03f}, {0.1f, 0.2f, 0.05f});
    }
    b.use(kTrim).box({0.0f, -0.72f, zf + 0.04f}, {2.56f, 0.3f, 0.2f});
    b.use(kChrome).box({0.0f, -0.72f, zf + 0.15f}, {0.5f, 0.14f, 0.02f});
    mirrors(b, f, zf - 0.32f, 1.25f);
    // Marker lamps along the roof's front edge.
    for (float x : {-0.8f, 0.0f, 0.8f})
        lamp(b, kIndicator, {x, top + 0.03f, zf - 0.5f}, {0.16f, 0.06f, 0.08f});
    if (look.highRoof) {
        b.use(kCab).prismX({{zb, top}, {zf - 0.5f, top}, {zf - 1.15f, top + 0.62f}, {zb, top + 0.62f}},
                           -1.12f, 1.12f);
    }
}

// Same scheme as cabOver, but the cab's face lies behind the front axle and the bonnet fills the
// stretch to the grille. The panes are placed by their own numbers, so a change to the cab's
// outline means moving the glass too.
void bonneted(ModelBuilder& b, const Frame& f, const level_data::TruckLook& look) {
    const float zf = f.cabFront, zb = f.cabBack, top = f.roof;
    const float halfWidth = 1.2f;
    b.use(kCab).prismX(
        {{zb, -0.35f}, {zf, -0.35f}, {zf, 0.78f}, {zf - 0.24f, 1.55f}, {zf - 0.42f, top}, {zb, top}},
        -halfWidth, halfWidth);
    // The bonnet, narrower than the cab, sloping down to the grille.
    const float nose = f.nose - 0.12f;
    b.prismX({{zf, -0.3f}, {nose, -0.3f}, {nose, 0.42f}, {nose - 0.3f, 0.7f}, {zf, 0.8f}}, -0.86f, 0.86f);
    // Wings over the front wheels.
    for (float side : {-1.0f, 1.0f}) {
        // The inner edge at 0.84 lies inside the bonnet's side at 0.86, so wing and bonnet join
        // without a gap. On the negative side the outer edge is the smaller x, hence the min and
        // max below.
        const float x0 = side * 0.84f, x1 = side * 1.3f;
        b.prismX({{f.front - 0.8f, -0.32f},
                  {f.front + 0.85f, -0.32f},
                  {f.front + 0.62f, 0.12f},
                  {f.front - 0.55f, 0.16f}},
                 std::min(x0, x1), std::max(x0, x1));
    }
    // Windscreen and side windows.
    b.use(kGlass);
    const float inset = 0.012f;
    b.quad({-1.04f, 0.85f, zf + inset}, {1.04f, 0.85f, zf + inset}, {1.04f, 1.5f, zf - 0.22f + inset},
           {-1.04f, 1.5f, zf - 0.22f + inset});
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (halfWidth + 0.006f);
        const Vec3 a{x, 0.8f, zf - 0.35f}, c{x, 1.45f, zf - 1.3f};
        if (side > 0) {
            b.quad(a, {x, 0.8f, zf - 1.3f}, c, {x, 1.45f, zf - 0.5f});
        } else {
            b.quad(a, {x, 1.45f, zf - 0.5f}, c, {x, 0.8f, zf - 1.3f});
        }
    }
    b.use(kChassis);
    for (float side : {-1.0f, 1.0f}) {
        b.box({side * (halfWidth + 0.004f), 0.5f, zf - 1.42f}, {0.012f, 1.7f, 0.03f});
        b.box({side * 1.1f, -0.72f, zf - 0.8f}, {0.3f, 0.06f, 0.5f});
    }
    // A tall chrome grille between round lamps on the wings.
    b.use(kChrome).box({0.0f, 0.06f, nose + 0.02f}, {1.24f, 0.78f, 0.05f});
    b.use(kGrille);
    for (int i = 0; i < 7; ++i)
        b.box({-0.48f + 0.16f * static_cast<float>(i), 0.06f, nose + 0.05f}, {0.08f, 0.66f, 0.02f});
    for (float side : {-1.0f, 1.0f}) {
        // The quarter turn points local +y forward, so the lens at 0.12 sits on the front end of
        // the housing. It is popped before the indicator, which is given in truck space.
        b.push({side * 1.06f, -0.02f, f.front + 0.7f}, {90.0f, 0.0f, 0.0f});
        b.use(kChrome).cylinder({0.0f, 0.0f, 0.0f}, 0.2f, 0.12f, 10, true);
        b.use(kHeadLamp).cylinder({0.0f, 0.12f, 0.0f}, 0.16f, 0.02f, 10, true);
        b.pop();
        lamp(b, kIndicator, {side * 0.7f, -0.2f, nose + 0.03f}, {0.14f, 0.1f, 0.04f});
    }
    b.use(kChrome).box({0.0f, -0.66f, f.nose}, {2.5f, 0.32f, 0.2f});
    mirrors(b, f, zf - 0.4f, 1.3f);
    // A sun visor over the windscreen.
    b.use(kCab).prismX({{zf - 0.42f, top - 0.02f},
                        {zf + 0.05f, top - 0.12f},
                        {zf + 0.05f, top - 0.05f},
                        {zf - 0.42f, top + 0.02f}},
                       -1.15f, 1.15f);
    if (look.highRoof) {
        b.use(kCab).prismX({{zb, top}, {zf - 0.45f, top}, {zf - 0.95f, top + 0.55f}, {zb, top + 0.55f}},
                           -1.1f, 1.1f);
    }
}

// ---- chassis, tank and rear -----------------------------------------------------------------------

void chassis(ModelBuilder& b, const Frame& f) {
    b.use(kChassis);
    const float length = f.nose - 0.2f - f.back;
    for (float side : {-1.0f, 1.0f})
        b.box({side * 0.45f, -0.6f, f.back + length * 0.5f}, {0.18f, 0.3f, length});
    // The number of cross members follows the length: from a back of -4.1 to a nose of 3.3 they
    // stand at -3.8, -2.4, -1.0, 0.4 and 1.8.
    for (float z = f.back + 0.3f; z < f.nose - 0.5f; z += 1.4f) b.box({0.0f, -0.6f, z}, {0.9f, 0.16f, 0.12f});
}

// A band of rings round the tank, from local z0 to z1 along its axis (the tank's own scaled frame).
void ring(ModelBuilder& b, float z, float length, float radius, int segments) {
    b.cylinder({0.0f, z, 0.0f}, radius, length, segments, true);
}

void tank(ModelBuilder& b, const Frame& f, const level_data::TruckLook& look) {
    const int segments = 20;
    const float length = f.tankFront - f.tankBack;
    const float cap = 0.22f;
    // Built along y, then laid along the truck: local +y becomes +z, and local z scales the height.
    b.push({0.0f, f.tankY, 0.0f}, {90.0f, 0.0f, 0.0f}, {f.rx, 1.0f, f.ry});
    // The push has no offset along the truck, so a local y is the truck's z unchanged, and radius
    // 1.0 comes out as rx across and ry up.
    b.use(kTank);
    if (look.tank == TankStyle::Compartments) {
        // Three compartments with a narrow waist between them.
        const float part = (length - 2.0f * cap) / 3.0f;
        // Each shell is cut 0.06 short at both ends, and a slimmer chrome band bridges the
        // boundary at its rear. A tank 6.0 long has 5.56 between its caps, so each compartment
        // takes about 1.853.
        for (int i = 0; i < 3; ++i) {
            const float z0 = f.tankBack + cap + part * static_cast<float>(i);
            b.use(kTank).cylinder({0.0f, z0 + 0.06f, 0.0f}, 1.0f, part - 0.12f, segments, false);
            b.use(kChrome).cylinder({0.0f, z0 - 0.06f, 0.0f}, 0.96f, 0.12f, segments, false);
        }
    } else {
        b.cylinder({0.0f, f.tankBack + cap, 0.0f}, 1.0f, length - 2.0f * cap, segments, false);
    }
    // Domed end caps, a shade deeper than the shell: from the chase camera the back reads as a rounded
    // metal end, not a bright disc.
    b.use(kTank, {0.68f, 0.68f, 0.7f, 1.0f})
        .frustum({0.0f, f.tankFront - cap, 0.0f}, 1.0f, 0.72f, cap, segments, true);
    // The radii are swapped against the front cap's because both cones are built toward +z: here
    // the narrow end comes first.
    b.frustum({0.0f, f.tankBack, 0.0f}, 0.72f, 1.0f, cap, segments, true);
    b.use(kTrim);
    ring(b, f.tankFront - cap - 0.05f, 0.1f, 1.03f, segments);
    ring(b, f.tankBack + cap - 0.05f, 0.1f, 1.03f, segments);
    for (int i = 0; i < look.ribs; ++i) {
        // Divides the shell into ribs + 1 equal spans, so no rib lands on an end ring: three ribs
        // stand at a quarter, half and three quarters. Taking off 0.04 centres the 0.08 band on
        // its place.
        const float t = (static_cast<float>(i) + 1.0f) / (static_cast<float>(look.ribs) + 1.0f);
        ring(b, f.tankBack + cap + (length - 2.0f * cap) * t - 0.04f, 0.08f, 1.025f, segments);
    }
    // From here on positions and sizes are the truck's own again; under the tank's scale the round
    // bars and hatches of an oval tank would come out distorted.
    b.pop();
    // The stripe along each side, on the tank's widest facet.
    const float facet = std::cos(3.14159265f / static_cast<float>(segments));
    b.use(kAccent);
    for (float side : {-1.0f, 1.0f}) {
        // The flats of a 20-sided shell lie at cos(9 degrees), about 0.988 of its radius. The
        // 0.012 leaves the inner face of the 0.02 thick stripe 0.002 outside the flat.
        b.box({side * (f.rx * facet + 0.012f), f.tankY - 0.05f, (f.tankFront + f.tankBack) * 0.5f},
              {0.02f, 0.2f, length - 2.0f * cap - 0.2f});
    }
    // Walkway, rails, hatches and the ladder up the back.
    const float deck = f.tankY + f.ry * facet + 0.03f;
    b.use(kTrim).box({0.0f, deck, (f.tankFront + f.tankBack) * 0.5f}, {0.62f, 0.05f, length - 0.7f});
    b.use(kChrome);
    const float railFront = f.tankFront - 0.45f, railBack = f.tankBack + 0.45f;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 0.34f;
        // Four equal spaces give five posts; the 0.01 keeps the last one when rounding carries z
        // slightly past railFront. A tank from -4.0 to 0.0 has them from -3.55 to -0.45 in steps
        // of 0.775. The step must be positive, so the tank has to be longer than the two 0.45
        // set-backs.
        for (float z = railBack; z <= railFront + 0.01f; z += (railFront - railBack) / 4.0f)
            b.bar({x, deck, z}, {x, deck + 0.34f, z}, 0.018f, 4, false);
        b.bar({x, deck + 0.34f, railBack}, {x, deck + 0.34f, railFront}, 0.02f, 4, true);
    }
    for (int i = 0; i < look.hatches; ++i) {
        // Each hatch takes the middle of an equal share of the walkway: two stand at 0.25 and
        // 0.75. With no hatches the loop is skipped, so nothing is divided by zero.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(look.hatches);
        const float z = railBack + 0.25f + (railFront - railBack - 0.5f) * t;
        b.use(kTrim).cylinder({0.0f, deck + 0.02f, z}, 0.27f, 0.1f, 10, true);
        b.use(kChrome).frustum({0.0f, deck + 0.12f, z}, 0.24f, 0.15f, 0.06f, 10, true);
    }
    b.use(kChrome);
    const float ladderZ = f.tankBack - 0.06f;
    for (float side : {-1.0f, 1.0f})
        b.bar({side * 0.22f, -0.5f, ladderZ}, {side * 0.22f, deck + 0.3f, ladderZ}, 0.025f, 4);
    // Rungs climb until the walkway is reached, so a taller tank gets more. A round tank of radius
    // 1.0 has its deck at about 1.72 and seven rungs, the last at 1.62.
    for (float y = -0.3f; y < deck; y += 0.32f)
        b.bar({-0.22f, y, ladderZ}, {0.22f, y, ladderZ}, 0.018f, 4, false);
    // Saddles that carry the tank on the frame.
    b.use(kChassis);
    for (float t : {0.1f, 0.5f, 0.9f}) {
        const float z = f.tankBack + (f.tankFront - f.tankBack) * t;
        b.taperedBox({0.0f, -0.35f + 0.12f, z}, {f.rx * 1.5f, 0.24f, 0.22f}, {0.1f, 0.0f});
    }
}

void mudguards(ModelBuilder& b, const Frame& f) {
    // One guard per side covers all the rear wheels, reaching 0.2 past the tyres at either end.
    // With a single axle both ends are measured from the same wheel.
    const float first = f.rear.front() + f.radius + 0.2f, last = f.rear.back() - f.radius - 0.2f;
    const float top = f.wheelY + f.radius + 0.12f;
    b.use(kTrim);
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * (f.track - kTyreWidth * 0.5f - 0.04f),
                    x1 = side * (f.track + kTyreWidth * 0.5f + 0.06f);
        const float lo = std::min(x0, x1), hi = std::max(x0, x1);
        // A flat top and two slanted ends, following the wheels.
        b.prismX({{last + 0.25f, top},
                  {first - 0.25f, top},
                  {first, top - 0.28f},
                  {first - 0.05f, top - 0.32f},
                  {last + 0.05f, top - 0.32f},
                  {last, top - 0.28f}},
                 lo, hi);
    }
}

void rear(ModelBuilder& b, const Frame& f) {
    b.use(kTrim).box({0.0f, -0.82f, f.back + 0.06f}, {2.3f, 0.2f, 0.12f});
    b.use(kChassis).box({0.0f, -0.55f, f.back + 0.1f}, {2.2f, 0.3f, 0.1f});
    for (float side : {-1.0f, 1.0f}) {
        lamp(b, kTailLamp, {side * 0.85f, -0.55f, f.back + 0.04f}, {0.34f, 0.18f, 0.05f});
        lamp(b, kIndicator, {side * 0.55f, -0.55f, f.back + 0.04f}, {0.14f, 0.16f, 0.05f});
    }
    // Cabinets for the hose between the cab and the rear wheels, where there is room.
    const float from = f.rear.front() + f.radius + 0.35f, to = f.cabBack - 0.15f;
    // The room runs from 0.35 ahead of the first rear tyre to 0.15 behind the cab. With that axle
    // at -2.5, a radius of 0.5 and the cab's back at -0.3 it is -1.65 to -0.45, a cabinet of 1.2.
    if (to - from > 0.6f) {
        for (float side : {-1.0f, 1.0f}) {
            b.use(kTrim).box({side * 1.08f, -0.5f, (from + to) * 0.5f}, {0.28f, 0.6f, to - from});
            b.use(kChassis).box({side * 1.225f, -0.5f, (from + to) * 0.5f}, {0.01f, 0.5f, 0.025f});
        }
    }
}

void stacks(ModelBuilder& b, const Frame& f, const level_data::TruckLook& look, std::vector<Vec3>& tops) {
    const float z = f.cabBack - 0.14f;
    const float topY = f.roof + (look.highRoof ? 1.0f : 0.55f);
    // Two places, the most that look.stacks may ask for; a single stack stands on the +x side.
    const float xs[] = {1.08f, -1.08f};
    for (int i = 0; i < look.stacks; ++i) {
        const float x = xs[i];
        b.use(kChrome).bar({x, -0.3f, z}, {x, topY, z}, 0.085f, 8, true);
        b.use(kChassis).bar({x, 0.2f, z}, {x, 1.1f, z}, 0.11f, 8, true);
        // The puff point lies just above the pipe's mouth. A truck without stacks leaves the list
        // empty and so gets no exhaust effect.
        tops.push_back({x, topY + 0.05f, z});
    }
}

void lightBar(ModelBuilder& b, const Frame& f) {
    // The nose tells the cabs apart: it is 1.75 ahead of the cab's face on a bonneted truck and
    // 0.08 on a cab-over.
    const float z = f.cabFront - (f.nose > f.cabFront + 0.5f ? 0.35f : 0.55f);
    b.use(kChassis).box({0.0f, f.roof + 0.1f, z}, {1.9f, 0.1f, 0.16f});
    for (int i = 0; i < 5; ++i)
        lamp(b, kHeadLamp, {-0.76f + 0.38f * static_cast<float>(i), f.roof + 0.17f, z + 0.02f},
             {0.2f, 0.12f, 0.1f});
}

// ---- materials ------------------------------------------------------------------------------------

std::vector<platform::MaterialPtr> bodyMaterials(const level_data::TruckData& d) {
    std::vector<platform::MaterialPtr> m(kBodySlots);
    m[kCab] = sharedMaterial(colourOf(d.cab), SurfaceKind::Paint);
    m[kTank] = sharedMaterial(
        colourOf(d.tank), d.look.tank == TankStyle::Compartments ? SurfaceKind::Metal : SurfaceKind::Paint);
    m[kTrim] = sharedMaterial(colourOf(d.trim), SurfaceKind::Paint);
    m[kChassis] = sharedMaterial(palette::chassis, SurfaceKind::Metal);
    m[kChrome] = sharedMaterial(palette::chrome, SurfaceKind::Metal);
    m[kGlass] = sharedMaterial(palette::glass, SurfaceKind::Glass);
    m[kHeadLamp] = sharedMaterial(palette::headLamp, SurfaceKind::Plain, 1.6f);
    m[kTailLamp] = sharedMaterial(palette::tailLamp, SurfaceKind::Plain, 1.2f);
    m[kIndicator] = sharedMaterial(palette::indicator, SurfaceKind::Plain, 0.8f);
    m[kRubber] = sharedMaterial(palette::rubber, SurfaceKind::Rubber);
    m[kAccent] = sharedMaterial(colourOf(d.look.accent), SurfaceKind::Paint);
    m[kGrille] = sharedMaterial(palette::grille, SurfaceKind::Metal);
    return m;
}

std::vector<platform::MaterialPtr> wheelMaterials(const level_data::TruckData& d) {
    std::vector<platform::MaterialPtr> m(kWheelSlots);
    m[kTyre] = sharedMaterial(palette::rubber, SurfaceKind::Rubber);
    m[kRim] = sharedMaterial(colourOf(d.look.rims), SurfaceKind::Metal);
    m[kHub] = sharedMaterial(palette::chassis, SurfaceKind::Metal);
    return m;
}

// Everything the models are made from, so equal designs share one build.
std::string designKey(const level_data::TruckData& d) {
    std::ostringstream k;
    const auto& h = d.handling;
    const auto& l = d.look;
    // Every design value that reaches the shapes or materials has to be in this key; if build
    // starts to read another, add it here, or trucks that differ only there will share the first
    // one's models. Numbers are written with the stream's default six significant digits, so 0.5
    // and 0.5000001 count as equal.
    k << d.cab.x << ',' << d.cab.y << ',' << d.cab.z << ';' << d.tank.x << ',' << d.tank.y << ',' << d.tank.z
      << ';' << d.trim.x << ',' << d.trim.y << ',' << d.trim.z << ';' << h.wheelRadius << ',' << h.trackWidth
      << ',' << h.frontAxleOffset << ',' << h.rearAxleOffset << ',' << h.rearAxleSpacing << ',' << h.rearAxles
      << ';' << static_cast<int>(l.cab) << l.highRoof << static_cast<int>(l.tank) << ',' << l.tankRadius
      << ',' << l.ribs << ',' << l.hatches << ',' << l.stacks << ',' << l.lightBar << ';' << l.accent.x << ','
      << l.accent.y << ',' << l.accent.z << ';' << l.rims.x << ',' << l.rims.y << ',' << l.rims.z;
    return k.str();
}

TruckLookModels build(const level_data::TruckData& d) {
    const Frame f = frameOf(d);
    TruckLookModels out;
    ModelBuilder body;
    chassis(body, f);
    if (d.look.cab == CabStyle::CabOver) {
        cabOver(body, f, d.look);
    } else {
        bonneted(body, f, d.look);
    }
    tank(body, f, d.look);
    mudguards(body, f);
    rear(body, f);
    stacks(body, f, d.look, out.stackTops);
    if (d.look.lightBar) lightBar(body, f);
    const platform::ModelGeometryPtr bodyModel = body.build();

    ModelBuilder w;
    wheel(w, f.radius);
    const platform::ModelGeometryPtr wheelModel = w.build();

    ModelBuilder standing;
    standing.add(*bodyModel);
    std::vector<float> axles{f.front};
    axles.insert(axles.end(), f.rear.begin(), f.rear.end());
    for (float z : axles) {
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 at{side * f.track, f.wheelY, z};
            // The wheel's outer face is +x, so on the -x side a scale of -1 mirrors it to face
            // outwards.
            standing.push(at, Vec3{0.0f}, {side, 1.0f, 1.0f});
            standing.add(*wheelModel, kBodySlots);
            standing.pop();
            // The front axle comes first, and -x before +x on each axle; a tandem truck lists six.
            out.wheels.push_back(at);
        }
    }

    out.body = platform::Mesh::model(bodyModel);
    out.bodyMaterials = bodyMaterials(d);
    out.wheel = platform::Mesh::model(wheelModel);
    out.wheelMaterials = wheelMaterials(d);
    out.standing = platform::Mesh::model(standing.build());
    out.standingMaterials = out.bodyMaterials;
    out.standingMaterials.insert(out.standingMaterials.end(), out.wheelMaterials.begin(),
                                 out.wheelMaterials.end());
    const float lampZ = d.look.cab == CabStyle::CabOver ? f.cabFront + 0.06f : f.front + 0.85f;
    const float lampY = d.look.cab == CabStyle::CabOver ? -0.32f : -0.02f;
    out.headLamps = {{-0.98f, lampY, lampZ}, {0.98f, lampY, lampZ}};
    out.tailLamps = {{-0.85f, -0.55f, f.back - 0.05f}, {0.85f, -0.55f, f.back - 0.05f}};
    return out;
}

}  // namespace

const TruckLookModels& truckLook(const level_data::TruckData& truck) {
    static std::map<std::string, std::unique_ptr<TruckLookModels>> built;
    // A new key gets an empty pointer here, which the next line fills once. Entries are never
    // removed and each set lives behind its own pointer, so the returned reference stays valid
    // however many designs follow.
    std::unique_ptr<TruckLookModels>& slot = built[designKey(truck)];
    if (!slot) slot = std::make_unique<TruckLookModels>(build(truck));
    return *slot;
}

}  // namespace tanker

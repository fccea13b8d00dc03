/*
 * Makes the meshes of the town's vehicles and caches them. vehicleLook finds a body by kind, paint
 * and lift; on a miss build has one shape function lay boxes and side profiles into slots, folds
 * the slots into three draw passes and adds a plain box for far views. Slots, passes and materials
 * are tied together by index, so their orders must agree. Wheels are one separate mesh per radius,
 * and a look holds just their centres. The caches are function statics from which nothing is
 * removed, so the references handed out stay valid while the program runs.
 */
#include "scenes/vehicle_builder.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "platform/render/model_builder.h"
#include "scenes/palette.h"
#include "scenes/scene_shapes.h"

namespace tanker {
namespace {

using platform::Colour;
using platform::ModelBuilder;
using platform::SurfaceKind;
using platform::Vec2;
using platform::Vec3;

// The parts a shape function paints with. The values index the list passesFor fills, and kSlots,
// kept last, is its length, so a new slot goes before kSlots and needs an entry there.
enum Slot : std::size_t { kPaint, kGlass, kDark, kChrome, kLamp, kAccent, kSign, kSlots };

void headLamps(ModelBuilder& b, float z, float y, float x) {
    b.use(kLamp);
    for (float side : {-1.0f, 1.0f}) b.box({side * x, y, z}, {0.34f, 0.16f, 0.05f});
}

void bumpers(ModelBuilder& b, float front, float back, float y, float width) {
    b.use(kDark);
    b.box({0.0f, y, front}, {width, 0.2f, 0.16f});
    b.box({0.0f, y, back}, {width, 0.2f, 0.16f});
}

// A saloon's lower body, cabin and roof; `r` is the road's height in the model.
void saloon(ModelBuilder& b, float r) {
    // A profile's points are (z, height) pairs, seen from the side, and the last two arguments are
    // the x limits it is stretched between. This one runs from the tail at -2.12 to the nose at
    // 2.12 and is 1.84 wide.
    b.use(kPaint).prismX({{-2.1f, r + 0.3f},
                          {2.1f, r + 0.3f},
                          {2.12f, r + 0.68f},
                          {1.35f, r + 0.84f},
                          {-1.95f, r + 0.86f},
                          {-2.12f, r + 0.62f}},
                         -0.92f, 0.92f);
    b.use(kGlass).prismX({{-1.55f, r + 0.84f}, {1.05f, r + 0.84f}, {0.45f, r + 1.34f}, {-1.2f, r + 1.34f}},
                         -0.84f, 0.84f);
    b.use(kPaint).box({0.0f, r + 1.37f, -0.36f}, {1.7f, 0.07f, 1.62f});
    // Door pillars between the windows.
    b.box({0.0f, r + 1.08f, -0.2f}, {1.7f, 0.48f, 0.08f});
    headLamps(b, 2.11f, r + 0.58f, 0.62f);
    bumpers(b, 2.14f, -2.14f, r + 0.38f, 1.9f);
}

void van(ModelBuilder& b, float r) {
    b.use(kPaint).prismX(
        {{-2.1f, r + 0.3f}, {2.1f, r + 0.3f}, {2.12f, r + 0.95f}, {1.55f, r + 1.72f}, {-2.1f, r + 1.85f}},
        -0.96f, 0.96f);
    b.use(kGlass);
    b.quad({-0.84f, r + 1.0f, 2.09f}, {0.84f, r + 1.0f, 2.09f}, {0.84f, r + 1.62f, 1.62f},
           {-0.84f, r + 1.62f, 1.62f});
    // Thin parts are set to stand just proud of the panel behind, or the two faces would share a
    // plane and flicker. The van's side is at 0.96; this glass, 0.02 thick about 0.965, reaches
    // 0.975.
    for (float side : {-1.0f, 1.0f}) b.box({side * 0.965f, r + 1.3f, 1.2f}, {0.02f, 0.45f, 0.7f});
    b.use(kDark);
    for (float side : {-1.0f, 1.0f}) b.box({side * 0.97f, r + 1.0f, -0.4f}, {0.02f, 1.3f, 0.03f});
    headLamps(b, 2.13f, r + 0.6f, 0.66f);
    bumpers(b, 2.15f, -2.13f, r + 0.38f, 1.96f);
}

void pickup(ModelBuilder& b, float r) {
    b.use(kPaint).prismX(
        {{0.0f, r + 0.3f}, {2.1f, r + 0.3f}, {2.12f, r + 0.72f}, {1.4f, r + 0.86f}, {0.0f, r + 0.88f}},
        -0.94f, 0.94f);
    b.use(kGlass).prismX({{0.05f, r + 0.86f}, {1.0f, r + 0.86f}, {0.5f, r + 1.38f}, {0.1f, r + 1.38f}},
                         -0.86f, 0.86f);
    b.use(kPaint).box({0.0f, r + 1.41f, 0.3f}, {1.74f, 0.06f, 0.5f});
    // The open bed: a floor and three sides.
    b.use(kPaint);
    b.box({0.0f, r + 0.55f, -1.05f}, {1.88f, 0.5f, 2.1f});
    // The block beneath is 0.5 high about r + 0.55, so its top is at r + 0.8. This dark sheet
    // spans r + 0.8 to r + 0.82 and lies on it as the bed's floor.
    b.use(kDark).box({0.0f, r + 0.81f, -1.05f}, {1.6f, 0.02f, 1.9f});
    b.use(kPaint);
    for (float side : {-1.0f, 1.0f}) b.box({side * 0.9f, r + 1.0f, -1.05f}, {0.08f, 0.4f, 2.1f});
    b.box({0.0f, r + 1.0f, -2.05f}, {1.88f, 0.4f, 0.08f});
    headLamps(b, 2.11f, r + 0.6f, 0.64f);
    bumpers(b, 2.14f, -2.14f, r + 0.38f, 1.9f);
}

void bus(ModelBuilder& b, float r, float length) {
    const float h = length * 0.5f;
    b.use(kPaint).box({0.0f, r + 1.7f, 0.0f}, {2.5f, 2.7f, length});
    b.use(kGlass);
    for (float side : {-1.0f, 1.0f}) b.box({side * 1.255f, r + 2.05f, -0.3f}, {0.02f, 1.0f, length - 2.4f});
    b.box({0.0f, r + 1.95f, h + 0.01f}, {2.2f, 1.5f, 0.02f});
    b.box({0.0f, r + 2.2f, -h - 0.01f}, {2.0f, 0.8f, 0.02f});
    // Doors on the kerb side, a destination sign, a pod on the roof.
    b.use(kDark);
    // The doors overlap the band of windows, so they stand a little further out: their outer face
    // is at 1.27 and the glass ends at 1.265. For a bus 10 long their middles are at z 3.8 and 0.
    for (float z : {h - 1.2f, 0.0f}) b.box({1.26f, r + 1.35f, z}, {0.02f, 2.0f, 1.1f});
    b.use(kSign).box({0.0f, r + 2.85f, h + 0.02f}, {1.6f, 0.25f, 0.02f});
    b.use(kAccent).box({0.0f, r + 3.1f, -1.0f}, {1.8f, 0.3f, 3.0f});
    headLamps(b, h + 0.02f, r + 0.7f, 0.9f);
    bumpers(b, h + 0.08f, -h - 0.08f, r + 0.45f, 2.5f);
}

void tram(ModelBuilder& b, float r, float length) {
    const float h = length * 0.5f;
    // Two-tone with rounded-off ends, a band of windows, the pantograph up to the wire.
    b.use(kPaint).prismX({{-h, r + 0.45f},
                          {h, r + 0.45f},
                          {h + 0.3f, r + 1.2f},
                          {h, r + 3.0f},
                          {-h, r + 3.0f},
                          {-h - 0.3f, r + 1.2f}},
                         -1.3f, 1.3f);
    b.use(kAccent);
    for (float side : {-1.0f, 1.0f}) b.box({side * 1.305f, r + 1.05f, 0.0f}, {0.02f, 0.3f, length - 0.4f});
    b.use(kGlass);
    for (float side : {-1.0f, 1.0f}) b.box({side * 1.31f, r + 2.15f, 0.0f}, {0.02f, 1.0f, length - 1.6f});
    b.quad({-1.1f, r + 1.6f, h + 0.2f}, {1.1f, r + 1.6f, h + 0.2f}, {1.1f, r + 2.8f, h},
           {-1.1f, r + 2.8f, h});
    b.use(kDark);
    b.box({0.0f, r + 3.1f, 0.0f}, {1.2f, 0.2f, 2.0f});
    // Two bars make the bent arm: up and forward to an elbow at r + 4.0, then up and back to r +
    // 4.5, where the crosspiece lies along x.
    b.bar({0.0f, r + 3.2f, -0.6f}, {0.0f, r + 4.0f, 0.2f}, 0.04f, 4);
    b.bar({0.0f, r + 4.0f, 0.2f}, {0.0f, r + 4.5f, -0.4f}, 0.04f, 4);
    b.box({0.0f, r + 4.5f, -0.4f}, {1.4f, 0.05f, 0.1f});
    // The blocks that carry the wheels, 2 in from the ends. For the tram's length of 13 that is z
    // = 4.5 and -4.5, the same as the axle set in build, so a change to one needs the other.
    for (float z : {-h + 2.0f, h - 2.0f}) b.box({0.0f, r + 0.35f, z}, {2.2f, 0.45f, 2.2f});
    b.use(kSign).box({0.0f, r + 2.9f, h + 0.02f}, {1.4f, 0.18f, 0.02f});
    headLamps(b, h + 0.15f, r + 0.9f, 0.8f);
}

void fireEngine(ModelBuilder& b, float r) {
    // The cab up front, the lockers behind, the ladder on top.
    b.use(kPaint).prismX(
        {{2.0f, r + 0.45f}, {4.0f, r + 0.45f}, {4.05f, r + 1.6f}, {3.8f, r + 2.65f}, {2.0f, r + 2.7f}},
        -1.25f, 1.25f);
    b.use(kGlass);
    b.quad({-1.1f, r + 1.7f, 4.03f}, {1.1f, r + 1.7f, 4.03f}, {1.1f, r + 2.55f, 3.82f},
           {-1.1f, r + 2.55f, 3.82f});
    for (float side : {-1.0f, 1.0f}) b.box({side * 1.255f, r + 2.1f, 3.1f}, {0.02f, 0.65f, 1.3f});
    b.use(kPaint).box({0.0f, r + 1.45f, -1.0f}, {2.5f, 2.0f, 6.0f});
    b.use(kChrome);
    for (float side : {-1.0f, 1.0f}) {
        // Four locker doors a side, 1.3 long and 1.5 apart, which leaves 0.2 of red or other paint
        // between neighbours. They cover z from -3.95 to 1.85, inside the rear body's -4 to 2.
        for (float z : {-3.3f, -1.8f, -0.3f, 1.2f}) b.box({side * 1.26f, r + 1.45f, z}, {0.02f, 1.5f, 1.3f});
    }
    b.use(kAccent);
    for (float side : {-1.0f, 1.0f}) b.box({side * 1.27f, r + 0.75f, 0.5f}, {0.02f, 0.18f, 7.0f});
    b.use(kChrome);
    for (float side : {-0.45f, 0.45f}) b.bar({side, r + 2.75f, -3.8f}, {side, r + 2.75f, 3.6f}, 0.05f, 4);
    for (float z = -3.6f; z < 3.6f; z += 0.45f)
        b.bar({-0.45f, r + 2.75f, z}, {0.45f, r + 2.75f, z}, 0.03f, 3, false);
    headLamps(b, 4.07f, r + 0.8f, 0.95f);
    bumpers(b, 4.1f, -4.05f, r + 0.45f, 2.5f);
}

// Every vehicle draws in three passes: its paintwork (the colours in its tints), its glass, its lamps.
enum Drawn : std::size_t { kBodywork, kWindows, kLamps };

const std::vector<platform::MaterialPtr>& sharedMaterials() {
    // The order is that of Drawn, one material for each pass. Paint and lamps use white because
    // their colours come from the tints in passesFor; glass is the other way round, with its
    // colour in the material and a white tint.
    static const std::vector<platform::MaterialPtr> m{
        sharedMaterial(platform::colours::white, SurfaceKind::Paint),
        sharedMaterial(palette::glass, SurfaceKind::Glass),
        sharedMaterial(platform::colours::white, SurfaceKind::Plain, 1.2f)};
    return m;
}

// Where each part's slot goes: which pass, in which colour.
std::vector<ModelBuilder::SlotTo> passesFor(VehicleBody kind, Colour paint) {
    std::vector<ModelBuilder::SlotTo> to(kSlots);
    to[kPaint] = {kBodywork, paint};
    to[kGlass] = {kWindows, platform::colours::white};
    to[kDark] = {kBodywork, palette::chassis};
    to[kChrome] = {kBodywork, palette::chrome};
    to[kLamp] = {kLamps, palette::headLamp};
    // The accent slot serves as the stripe on a police car, a tram or a fire engine and as the pod
    // on a bus roof; blue goes to the police car and white to the rest.
    to[kAccent] = {kBodywork, kind == VehicleBody::Police ? palette::policeBlue : palette::whitePaint};
    to[kSign] = {kLamps, palette::indicator};
    return to;
}

VehicleLook build(VehicleBody kind, Colour paint, float lift) {
    ModelBuilder b;
    VehicleLook out;
    // Shapes are drawn by height above the road, while the origin floats `lift` above it. With a
    // lift of 0.5, r is -0.5 and a sill 0.3 above the road lands at -0.2 in the model.
    const float r = -lift;
    // These are the figures for the saloons, the van and the pickup. The bus, the tram and the
    // fire engine replace them in their cases, and size.z must be set before their length is
    // passed on.
    out.size = {2.0f, 1.6f, 4.2f};
    out.wheelRadius = 0.34f;
    float axle = 1.35f, track = 0.86f;
    switch (kind) {
        case VehicleBody::Car:
            saloon(b, r);
            out.roof = r + 1.41f;
            break;
        case VehicleBody::Taxi:
            saloon(b, r);
            b.use(kSign).box({0.0f, r + 1.5f, -0.3f}, {0.6f, 0.18f, 0.22f});
            // The roof is that of the saloon beneath, not the top of the sign, which reaches r +
            // 1.59. The far box is cut at this height too.
            out.roof = r + 1.41f;
            break;
        case VehicleBody::Police:
            saloon(b, r);
            b.use(kAccent);
            for (float side : {-1.0f, 1.0f}) b.box({side * 0.925f, r + 0.6f, 0.0f}, {0.02f, 0.16f, 3.8f});
            out.roof = r + 1.41f;
            break;
        case VehicleBody::Van:
            van(b, r);
            out.roof = r + 1.85f;
            break;
        case VehicleBody::Pickup:
            pickup(b, r);
            out.roof = r + 1.44f;
            break;
        case VehicleBody::Bus:
            out.size = {2.5f, 2.9f, 10.0f};
            bus(b, r, out.size.z);
            out.wheelRadius = 0.5f;
            axle = 3.2f;
            track = 1.05f;
            out.roof = r + 3.25f;
            break;
        case VehicleBody::Tram:
            out.size = {2.6f, 3.1f, 13.0f};
            tram(b, r, out.size.z);
            out.wheelRadius = 0.38f;
            axle = 4.5f;
            track = 0.9f;
            out.roof = r + 3.1f;
            break;
        case VehicleBody::FireEngine:
            out.size = {2.5f, 2.9f, 8.0f};
            fireEngine(b, r);
            out.wheelRadius = 0.52f;
            axle = 2.9f;
            track = 1.05f;
            out.roof = r + 2.8f;
            break;
    }
    out.tailLampHeight =
        r + (kind == VehicleBody::Bus || kind == VehicleBody::Tram || kind == VehicleBody::FireEngine
                 ? 0.85f
                 : 0.62f);
    // Front pair first, since +z is forward, and within a pair the -x side first. A centre is one
    // radius above the road, so the tyre just touches it: radius 0.34 and lift 0.5 give y = -0.16.
    for (float z : {axle, -axle}) {
        for (float side : {-1.0f, 1.0f}) out.wheels.push_back({side * track, r + out.wheelRadius, z});
    }
    // The first builder holds one group for each slot. Adding its result here through passesFor
    // regroups the same shapes by draw pass and gives each its colour, so seven slots cost three
    // passes.
    ModelBuilder passes;
    passes.add(*b.build(), passesFor(kind, paint));
    // Seen from beyond this, a few pixels: a box in its paint.
    constexpr float kDistantFrom = 450.0f;
    const platform::ModelGeometryPtr body = passes.build();
    const Vec3 lo = body->boundsMin(), hi = body->boundsMax();
    // From over the wheels' middle up to the roof.
    const float sill = std::max(lo.y, r + 0.3f), roof = std::min(hi.y, out.roof);
    ModelBuilder distant;
    // The far box has bodywork alone, so it needs just the first of the materials and shows no
    // glass or lamps.
    distant.use(kBodywork, paint)
        .box({(lo.x + hi.x) * 0.5f, (sill + roof) * 0.5f, (lo.z + hi.z) * 0.5f},
             {hi.x - lo.x, roof - sill, hi.z - lo.z});
    out.body = platform::Mesh::model(body, {{distant.build(), kDistantFrom}});
    out.materials = sharedMaterials();
    return out;
}

}  // namespace

const VehicleLook& vehicleLook(VehicleBody kind, Colour paint, float lift) {
    using Key = std::tuple<int, float, float, float, float>;
    static std::map<Key, std::unique_ptr<VehicleLook>> built;
    // Indexing puts in an empty pointer for a new key, and the next line fills it. Lift is part of
    // the key because it is built into the heights, so the same car at two lifts is two meshes.
    auto& slot = built[Key{static_cast<int>(kind), paint.x, paint.y, paint.z, lift}];
    if (!slot) slot = std::make_unique<VehicleLook>(build(kind, paint, lift));
    return *slot;
}

const platform::Mesh& vehicleWheel(float radius) {
    static std::map<float, platform::Mesh> built;
    auto it = built.find(radius);
    if (it != built.end()) return it->second;
    ModelBuilder b;
    // A cylinder stands along y, and this quarter turn about z lays it along x, the axle. The tyre
    // runs from -0.12 to 0.12, and a hub disc 0.02 thick sits against each face, so the wheel
    // looks the same from both sides.
    b.push(Vec3{0.0f}, {0.0f, 0.0f, -90.0f});
    b.tint(palette::rubber).cylinder({0.0f, -0.12f, 0.0f}, radius, 0.24f, 10, true);
    b.tint(palette::chrome).cylinder({0.0f, 0.12f, 0.0f}, radius * 0.55f, 0.02f, 8, true);
    b.tint(palette::chrome).cylinder({0.0f, -0.14f, 0.0f}, radius * 0.55f, 0.02f, 8, true);
    b.pop();
    return built.emplace(radius, platform::Mesh::model(b.build())).first->second;
}

const std::vector<platform::MaterialPtr>& vehicleWheelMaterials() {
    // Tyre and hub in one pass, their colours in the tints.
    static const std::vector<platform::MaterialPtr> m{
        sharedMaterial(platform::colours::white, SurfaceKind::Rubber)};
    return m;
}

VehicleBody bodyOf(level_data::VehicleKind kind) {
    switch (kind) {
        case level_data::VehicleKind::Car:
            return VehicleBody::Car;
        case level_data::VehicleKind::Van:
            return VehicleBody::Van;
        case level_data::VehicleKind::Pickup:
            return VehicleBody::Pickup;
        case level_data::VehicleKind::Taxi:
            return VehicleBody::Taxi;
        case level_data::VehicleKind::Bus:
            return VehicleBody::Bus;
        case level_data::VehicleKind::Tram:
            return VehicleBody::Tram;
    }
    // Reached only by a value outside the cases above. Police and FireEngine have no map kind
    // here, so this function never gives them.
    return VehicleBody::Car;
}

}  // namespace tanker

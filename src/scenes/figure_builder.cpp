/*
 * Assembles low-poly people from shared segment models and supplies the two looping clips that
 * move them. An outfit kind and a variety number select colours, the colours are baked into three
 * models, and a cache keeps those models for the next figure dressed alike. The segments then hang
 * as child objects at their hinges. The clips find them by object path, so a segment renamed or
 * moved to another parent in buildFigure needs the same change in the tracks of walk and cower.
 */
#include "scenes/figure_builder.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_builder.h"
#include "platform/scene.h"
#include "scenes/palette.h"
#include "scenes/scene_shapes.h"

namespace tanker {
namespace {

using platform::AnimatedProperty;
using platform::AnimationClip;
using platform::Colour;
using platform::ModelBuilder;
using platform::SurfaceKind;
using platform::Vec3;

// Matches the leg model: the shoe's underside lies 0.87 + 0.05 = 0.92 below the hinge, so a
// straight leg just touches the ground. Change both together.
constexpr float kHip = 0.92f;       // hinge of the legs above the ground
// Measured from the torso's origin, which is itself at the hips, so a standing figure's shoulders
// are at 0.92 + 0.56 = 1.48.
constexpr float kShoulder = 0.56f;  // hinge of the arms above the hips
constexpr float kShoulderX = 0.25f;
// Bounds the cache in parts: at most 24 sets of models for each outfit kind, however many figures
// are built.
constexpr int kOutfits = 24;

// Holds both hair and hat colours, though build draws just one of them: the hat on a worker, the
// hair on anyone else.
struct Outfit {
    Colour skin, top, legs, shoes, hair, hat;
};

// Needs a variety of zero or more, because a negative remainder cast to size_t would index far
// outside the tables. The wrap in parts guarantees this.
Outfit outfitOf(FigureOutfit kind, int variety) {
    static constexpr Colour skins[] = {{0.93f, 0.76f, 0.62f, 1},
                                       {0.76f, 0.56f, 0.42f, 1},
                                       {0.55f, 0.38f, 0.27f, 1},
                                       {0.98f, 0.84f, 0.72f, 1}};
    static constexpr Colour tops[] = {{0.2f, 0.42f, 0.7f, 1},  {0.75f, 0.22f, 0.2f, 1},
                                      {0.92f, 0.9f, 0.85f, 1}, {0.25f, 0.55f, 0.35f, 1},
                                      {0.95f, 0.7f, 0.2f, 1},  {0.45f, 0.3f, 0.55f, 1}};
    static constexpr Colour legs[] = {
        {0.18f, 0.22f, 0.35f, 1}, {0.3f, 0.28f, 0.26f, 1}, {0.55f, 0.5f, 0.4f, 1}, {0.12f, 0.12f, 0.14f, 1}};
    static constexpr Colour hairs[] = {
        {0.15f, 0.1f, 0.07f, 1}, {0.45f, 0.3f, 0.15f, 1}, {0.85f, 0.72f, 0.4f, 1}, {0.6f, 0.6f, 0.6f, 1}};
    const auto at = [variety](int n, int salt) {
        // Repeatable, not random: variety 5 gives skin (35 + 3) % 4 = 2, top (35 + 6) % 6 = 5,
        // legs (35 + 9) % 4 = 0 and hair (35 + 15) % 4 = 2. The factor 7 shares no divisor with 4
        // or 6, so stepping the variety reaches every entry of a table.
        return static_cast<std::size_t>((variety * 7 + salt * 3) % n);
    };
    Outfit o{skins[at(4, 1)],         tops[at(6, 2)],  legs[at(4, 3)],
             {0.1f, 0.08f, 0.07f, 1}, hairs[at(4, 5)], palette::hardHat};
    // Work clothes replace the picked top, legs and shoes; the skin still follows the variety.
    if (kind == FigureOutfit::Worker) {
        o.top = palette::hiVis;
        o.legs = {0.2f, 0.24f, 0.32f, 1};
        o.shoes = {0.45f, 0.45f, 0.45f, 1};
    }
    return o;
}

// The three segment models of one outfit, its colours in the tints, so a segment is a single draw.
struct Parts {
    // One leg and one arm model serve both sides, so neither may have a left or right shape.
    platform::ModelGeometryPtr leg, body, arm;
};

// Each model is built with its hinge at the origin, legs and arms reaching down and the body up,
// so that rotating the segment's object bends it at the joint.
Parts build(FigureOutfit kind, const Outfit& o) {
    Parts out;
    ModelBuilder leg;
    // Thigh and shin in trousers, hanging from the hinge, a shoe at the foot.
    leg.tint(o.legs).taperedBox({0.0f, -0.45f, 0.0f}, {0.17f, 0.9f, 0.19f}, {0.02f, 0.02f});
    leg.tint(o.shoes).box({0.0f, -0.87f, 0.05f}, {0.15f, 0.1f, 0.28f});
    out.leg = leg.build();
    ModelBuilder b;
    b.tint(o.legs).box({0.0f, 0.06f, 0.0f}, {0.4f, 0.16f, 0.22f});
    b.tint(o.top).taperedBox({0.0f, 0.36f, 0.0f}, {0.46f, 0.46f, 0.25f}, {-0.03f, 0.0f});
    b.tint(o.top).box({0.0f, 0.6f, 0.0f}, {0.52f, 0.06f, 0.26f});
    b.tint(o.skin).box({0.0f, 0.67f, 0.0f}, {0.1f, 0.08f, 0.1f});
    b.tint(o.skin).sphere({0.0f, 0.8f, 0.01f}, 0.12f, 6);
    // A nose on the +z side, the way the figure faces.
    b.tint(o.skin).box({0.0f, 0.79f, 0.12f}, {0.04f, 0.05f, 0.04f});
    if (kind == FigureOutfit::Worker) {
        // A hard hat with its brim, and the reflective band of the vest.
        b.tint(o.hat).frustum({0.0f, 0.84f, 0.0f}, 0.13f, 0.1f, 0.1f, 7, true);
        b.tint(o.hat).cylinder({0.0f, 0.83f, 0.02f}, 0.16f, 0.02f, 7, true);
        b.tint({0.9f, 0.9f, 0.9f, 1.0f}).box({0.0f, 0.3f, 0.0f}, {0.47f, 0.04f, 0.26f});
    } else {
        b.tint(o.hair).taperedBox({0.0f, 0.88f, -0.02f}, {0.24f, 0.1f, 0.24f}, {0.03f, 0.03f});
    }
    out.body = b.build();
    ModelBuilder arm;
    arm.tint(o.top).taperedBox({0.0f, -0.2f, 0.0f}, {0.12f, 0.4f, 0.13f}, {0.01f, 0.01f});
    arm.tint(o.skin).taperedBox({0.0f, -0.48f, 0.0f}, {0.1f, 0.22f, 0.1f}, {0.01f, 0.01f});
    out.arm = arm.build();
    return out;
}

// Returns a reference into the cache. It stays valid while other outfits are added, because a
// std::map does not move its elements on insertion.
const Parts& parts(FigureOutfit kind, int variety) {
    static std::map<std::pair<int, int>, Parts> built;
    // Wraps negative numbers as well: -1 becomes 23, and 25 becomes 1.
    const int v = ((variety % kOutfits) + kOutfits) % kOutfits;
    auto key = std::make_pair(static_cast<int>(kind), v);
    auto it = built.find(key);
    if (it == built.end()) it = built.emplace(key, build(kind, outfitOf(kind, v))).first;
    return it->second;
}

// Every figure wears its colours in its tints; the material only says it is cloth and skin, not shiny.
const std::vector<platform::MaterialPtr>& figureMaterials() {
    static const std::vector<platform::MaterialPtr> m{
        sharedMaterial({1.0f, 1.0f, 1.0f, 1.0f}, SurfaceKind::Plain)};
    return m;
}

// The hinge is in the parent's space: arms are placed from the hips, legs from the ground.
platform::GameObject& segment(platform::GameObject& parent, const char* name, Vec3 hinge,
                              const platform::ModelGeometryPtr& model,
                              const std::vector<platform::MaterialPtr>& materials) {
    auto& o = parent.scene().createObject(name, &parent);
    o.transform().setLocalPosition(hinge);
    o.addComponent<platform::MeshRenderer>(platform::Mesh::model(model), materials);
    return o;
}

std::string path(const char* a, const char* b = nullptr) {
    std::string p = std::string(kFigureRoot) + "/" + a;
    if (b) p += std::string("/") + b;
    return p;
}

// A one-second loop of two steps. Each track ends on the value it starts with, so the repeat shows
// no jump.
AnimationClip walk() {
    AnimationClip clip("walk", true);
    const float swing = 28.0f;
    clip.addTrack(path("LegLeft"), AnimatedProperty::Rotation,
                  {{0.0f, {swing, 0, 0}}, {0.5f, {-swing, 0, 0}}, {1.0f, {swing, 0, 0}}});
    clip.addTrack(path("LegRight"), AnimatedProperty::Rotation,
                  {{0.0f, {-swing, 0, 0}}, {0.5f, {swing, 0, 0}}, {1.0f, {-swing, 0, 0}}});
    // Arms against legs.
    clip.addTrack(path("Torso", "ArmLeft"), AnimatedProperty::Rotation,
                  {{0.0f, {-22, 0, 0}}, {0.5f, {22, 0, 0}}, {1.0f, {-22, 0, 0}}});
    clip.addTrack(path("Torso", "ArmRight"), AnimatedProperty::Rotation,
                  {{0.0f, {22, 0, 0}}, {0.5f, {-22, 0, 0}}, {1.0f, {22, 0, 0}}});
    // A small bob at each step, and a sway of the shoulders.
    clip.addTrack(path("Torso"), AnimatedProperty::Position,
                  {{0.0f, {0, 0, 0}},
                   {0.25f, {0, 0.04f, 0}},
                   {0.5f, {0, 0, 0}},
                   {0.75f, {0, 0.04f, 0}},
                   {1.0f, {0, 0, 0}}});
    // A constant 4 degree lean forward, with one sway from side to side per loop while the bob
    // above rises twice, once for each step.
    clip.addTrack(path("Torso"), AnimatedProperty::Rotation,
                  {{0.0f, {4, -5, 0}}, {0.5f, {4, 5, 0}}, {1.0f, {4, -5, 0}}});
    return clip;
}

AnimationClip cower() {
    AnimationClip clip("terrified", true);
    // At once down on bent legs, bent over, arms up over the head; then a tremble round that, for as long
    // as the fright lasts.
    const float t0 = 0.0f, t1 = 0.09f, t2 = 0.18f, t3 = 0.27f;
    // Two equal keys hold the crouch still for the whole loop; the trembling comes from the torso
    // and arm tracks.
    clip.addTrack(kFigureRoot, AnimatedProperty::Position, {{t0, {0, -0.32f, 0}}, {t3, {0, -0.32f, 0}}});
    clip.addTrack(path("LegLeft"), AnimatedProperty::Rotation, {{t0, {-70, 0, -8}}, {t3, {-70, 0, -8}}});
    clip.addTrack(path("LegRight"), AnimatedProperty::Rotation, {{t0, {-70, 0, 8}}, {t3, {-70, 0, 8}}});
    clip.addTrack(path("Torso"), AnimatedProperty::Rotation,
                  {{t0, {48, 0, 0}}, {t1, {45, 2, 0}}, {t2, {48, -2, 0}}, {t3, {48, 0, 0}}});
    clip.addTrack(path("Torso", "ArmLeft"), AnimatedProperty::Rotation,
                  {{t0, {-185, 0, 24}}, {t2, {-181, 0, 26}}, {t3, {-185, 0, 24}}});
    // The right arm shifts at t1 and the left at t2, so the two do not tremble in step.
    clip.addTrack(path("Torso", "ArmRight"), AnimatedProperty::Rotation,
                  {{t0, {-185, 0, -24}}, {t1, {-181, 0, -26}}, {t3, {-185, 0, -24}}});
    return clip;
}

}  // namespace

void buildFigure(platform::GameObject& person, FigureOutfit outfit, int variety) {
    const Parts& p = parts(outfit, variety);
    const std::vector<platform::MaterialPtr>& materials = figureMaterials();
    // A root between person and segments lets the crouch lower the whole figure without touching
    // the person's own position.
    auto& root = person.scene().createObject(kFigureRoot, &person);
    segment(root, "LegLeft", {-0.11f, kHip, 0.0f}, p.leg, materials);
    segment(root, "LegRight", {0.11f, kHip, 0.0f}, p.leg, materials);
    // The arms are children of the torso and follow its bob and bend. The legs hang from the root
    // instead, so the bob does not lift the feet.
    auto& torso = segment(root, "Torso", {0.0f, kHip, 0.0f}, p.body, materials);
    segment(torso, "ArmLeft", {-kShoulderX, kShoulder, 0.0f}, p.arm, materials);
    segment(torso, "ArmRight", {kShoulderX, kShoulder, 0.0f}, p.arm, materials);
}

// Creates the controller on the first call and hands the same one to every caller, so a change
// made to it would reach all figures.
std::shared_ptr<platform::AnimatorController> figureMoves() {
    static const std::shared_ptr<platform::AnimatorController> moves =
        platform::AnimatorController::boolSwitch("isTerrified", walk(), cower());
    return moves;
}

}  // namespace tanker

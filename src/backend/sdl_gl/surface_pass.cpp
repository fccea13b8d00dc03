/*
 * Shades and draws the frame's items with one shader source compiled into many small programs, one
 * for each quality, surface family, stretch of the view and choice of lamps or none. program
 * builds these on first use and keeps them. draw settles the quality through available, which
 * falls back to Low when a path will not build, then sorts the items, splits them into pieces by
 * stretch of view and draws piece by piece. Opaque and see-through items take a call each, the
 * opaque one first: it lays down the depth the other is tested against and starts the counts
 * afresh.
 */
#include "backend/sdl_gl/surface_pass.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "backend/sdl_gl/camera_math.h"
#include "backend/sdl_gl/display_gamma.h"
#include "backend/sdl_gl/lamp_pairs.h"

namespace platform::sdl_gl {

namespace {

// The position is scaled by the object's size for vLocal, so patterns are laid in metres on a
// stretched shape too. On water the swells add up to at most 0.27, which the kSwell margin in draw
// has to cover. The tint's alpha times 255 gives back the byte a merged vertex was stored with. In
// shadowed paths the distances to both ends of uBand are written for each vertex; they cut
// something away just while draw has the clip distances enabled.
const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aTint;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec3 uObjectScale;
uniform int uPattern;
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec3 vLocalNormal;
out vec3 vTint;
#if MERGED
out float vRows;
#endif
#if CASCADES > 0
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
// The stretch along the view this draw fills: an item that reaches across a cascade's end is drawn once
// on each side of it, each side by the program made for it.
uniform vec2 uBand;
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
#if WAVES && WATER
    // Open water rolls in slow swells.
    {
        w.y += 0.16 * sin(w.x * 0.21 + uTime * 1.1) + 0.11 * sin(w.z * 0.33 - uTime * 1.5 + w.x * 0.13);
    }
#endif
    vWorld = w.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vLocal = aPos * uObjectScale;
    vLocalNormal = aNormal;
    // Tints arrive linear (the upload converts them).
    vTint = aTint.rgb;
#if MERGED
    // Which pattern's rows a facade shows, one past its layer; 0 for none.
    vRows = aTint.a * 255.0;
#endif
    gl_Position = uViewProj * w;
#if CASCADES > 0
    float along = dot(w.xyz - uCameraPos, uCameraForward);
    gl_ClipDistance[0] = along - uBand.x;
    gl_ClipDistance[1] = uBand.y - along;
#endif
}
)";

// main runs in a fixed order: albedo first, because it sets gGlass, which the sun's shine and the
// mirrored sky read afterwards. Light is summed in linear values, then toDisplay turns it into
// screen values, and fog is mixed in after that. A lamp's falloff reaches zero at its range, so
// leaving out lamps farther off changes nothing. A w of -1.5 or less in uLightColour marks a lamp
// that is not a spotlight. The glazing numbers in albedo are repeated in StillBatches::lookOf and
// must agree.
const char* kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec3 vLocalNormal;
in vec3 vTint;
#if MERGED
in float vRows;
uniform sampler1DArray uRows;
// Metres one repeat of each pattern covers up, by layer.
uniform float uRowRepeat[16];
#endif
out vec4 oColour;
uniform vec4 uColour;
uniform int uPattern;
uniform int uLayer;
uniform vec2 uPatternScale;
uniform float uHalfWidth;
uniform float uEmission;
uniform vec2 uShine;
uniform int uReceive;
uniform sampler2DArray uDetail;
uniform int uSun;
uniform vec3 uSunDir;
uniform vec3 uSunColour;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform int uFog;
uniform vec3 uFogColour;
uniform float uFogDensity;
uniform float uTime;
#if CASCADES > 0
uniform sampler2DArrayShadow uShadowMaps;
uniform mat4 uFirstCascade;
uniform vec3 uCascadeScale[CASCADES];
uniform vec3 uCascadeOffset[CASCADES];
uniform float uSplit[CASCADES];
uniform float uTexelWorld[CASCADES];
uniform float uShadowTexel;
#endif
#if MAX_LIGHTS > 0
uniform int uLightCount;
uniform vec4 uLightPos[MAX_LIGHTS];
uniform vec4 uLightColour[MAX_LIGHTS];
uniform vec4 uLightDir[MAX_LIGHTS];
#endif

// Two coordinates across the face, from the object's own axes in metres.
vec2 faceCoords() {
    vec3 n = abs(vLocalNormal);
    if (n.y >= n.x && n.y >= n.z) return vLocal.xz;
    if (n.x >= n.z) return vLocal.zy;
    return vLocal.xy;
}

// How much of the surface is glazed here (facades): set by albedo().
float gGlass = 0.0;

vec3 albedo() {
    vec3 base = uColour.rgb * vTint;
#if MERGED
    // A far facade keeps its rows of windows, each row averaged across. Read outside the branch, where
    // the texture's level of detail is defined.
    float rowLayer = max(floor(vRows + 0.5) - 1.0, 0.0);
    vec4 row = texture(uRows, vec2(vWorld.y / uRowRepeat[int(rowLayer)], rowLayer));
    if (vRows > 0.5) {
        gGlass = 1.0 - row.a;
        base = mix(base * row.rgb * 2.0, vec3(0.012, 0.018, 0.026) + row.rgb * row.rgb * 0.18, gGlass);
    }
#endif
#if TEXTURED || PATTERNED
    vec2 p = faceCoords() / max(uPatternScale, vec2(0.01));
#endif
#if TEXTURED
#if WATER
    // Two layers of ripples drifting across each other.
    vec4 second = texture(uDetail, vec3(p * 0.63 + uTime * vec2(0.021, -0.013), float(uLayer)));
    vec4 detail = 0.5 * (texture(uDetail, vec3(p + uTime * vec2(-0.012, 0.017), float(uLayer))) + second);
#else
    vec4 detail = texture(uDetail, vec3(p, float(uLayer)));
#endif
#if GLAZED
    // Glazing shows what is behind the glass, dark with a curtain here and there, not the wall's colour.
    gGlass = 1.0 - detail.a;
    base = mix(base * detail.rgb * 2.0, vec3(0.012, 0.018, 0.026) + detail.rgb * detail.rgb * 0.18, gGlass);
#else
    base = base * detail.rgb * 2.0;
#endif
#endif
#if PATTERNED
    if (uPattern == 1) {
        float c = mod(floor(p.x) + floor(p.y), 2.0);
        return base * (0.6 + 0.4 * c);
    }
    float s = step(0.5, fract((p.x + p.y) * 0.5));
    return mix(base, vec3(0.007), s);
#endif
#if ROAD
    // Painted lines along the object's z: white edges and a dashed yellow centre.
    float fromEdge = uHalfWidth - abs(vLocal.x);
    float edge = step(0.2, fromEdge) * (1.0 - step(0.35, fromEdge));
    float centre = (1.0 - step(0.08, abs(vLocal.x))) * step(0.5, fract(vLocal.z / 6.0));
    base = mix(base, vec3(0.65), edge);
    return mix(base, vec3(0.75, 0.5, 0.02), centre);
#endif
    return base;
}

vec3 skyAt(vec3 dir) {
    return mix(uSkyHorizon, uSkyTop, pow(clamp(dir.y, 0.0, 1.0), 0.6));
}

// The near and the far stretch of the view each have a program of their own: the software renderer runs
// every line of a shader for every pixel, so the cascades and taps a pixel cannot need are left out when
// the program is made. BAND 0 is the nearest cascade, soft with four taps; BAND 1 the farther ones, where a
// texel is wide enough that the four would fall on one point.
#if CASCADES > 0
float sunShadow(vec3 n) {
    float depth = dot(vWorld - uCameraPos, uCameraForward);
#if BAND == 1
    if (depth > uSplit[CASCADES - 1]) return 1.0;
#endif
#if BAND == 0 || CASCADES == 1
    vec3 scale = uCascadeScale[0];
    vec3 offset = uCascadeOffset[0];
    float texelWorld = uTexelWorld[0];
    float layer = 0.0;
#else
    // The cascade is chosen among a few vectors: each map is the first one stretched and moved, so the
    // world goes through one matrix only, the same for every pixel.
    vec3 scale = uCascadeScale[1];
    vec3 offset = uCascadeOffset[1];
    float texelWorld = uTexelWorld[1];
    float layer = 1.0;
    for (int k = 2; k < CASCADES; ++k) {
        bool beyond = depth > uSplit[k - 1];
        scale = beyond ? uCascadeScale[k] : scale;
        offset = beyond ? uCascadeOffset[k] : offset;
        texelWorld = beyond ? uTexelWorld[k] : texelWorld;
        layer = beyond ? float(k) : layer;
    }
#endif
    // Pushed off the surface by a texel or so: no self-shadowing stripes.
    vec3 first = (uFirstCascade * vec4(vWorld + n * (texelWorld * 1.5), 1.0)).xyz;
    vec3 p = (first * scale + offset) * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float ref = p.z - 0.0003;
#if SOFT && BAND == 0
    // Near the truck, four filtered taps (each a 2 x 2 comparison) spread two texels out give a smooth
    // edge some five texels wide.
    float o = uShadowTexel * 2.0;
    float s = texture(uShadowMaps, vec4(p.xy + vec2(-o, -o), layer, ref));
    s += texture(uShadowMaps, vec4(p.xy + vec2(o, -o), layer, ref));
    s += texture(uShadowMaps, vec4(p.xy + vec2(-o, o), layer, ref));
    s += texture(uShadowMaps, vec4(p.xy + vec2(o, o), layer, ref));
    s *= 0.25;
#else
    float s = texture(uShadowMaps, vec4(p.xy, layer, ref));
#endif
#if BAND == 0 && CASCADES > 1
    return s;
#else
    // Shadows fade out before the last cascade ends, so its edge never shows.
    float last = uSplit[CASCADES - 1];
    return mix(1.0, s, clamp((last - depth) / (last * 0.2), 0.0, 1.0));
#endif
}
#endif

// A filmic curve: highlights roll off instead of clipping, then the screen's gamma (DisplayGamma).
vec3 toDisplay(vec3 c) {
    c = (c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14);
    vec3 r2 = sqrt(clamp(c, 0.0, 1.0));
    vec3 r4 = sqrt(r2);
    vec3 r8 = sqrt(r4);
    return DISPLAY_GAMMA(r2, r4, r8);
}

void main() {
    vec3 n = normalize(vNormal);
#if WAVES && WATER
    // Moving water keeps flat facets: the normal of each rolling triangle as the screen sees it.
    vec3 f = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    n = f.y < 0.0 ? -f : f;
#endif
    vec3 base = albedo();
    vec3 toEye = normalize(uCameraPos - vWorld);
    vec3 light = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
    vec3 spec = vec3(0.0);
    if (uSun == 1) {
        vec3 toSun = -uSunDir;
        float diffuse = max(dot(n, toSun), 0.0);
        float lit = 1.0;
#if CASCADES > 0
        if (uReceive == 1 && diffuse > 0.0) lit = sunShadow(n);
#endif
        light += uSunColour * (diffuse * lit);
        vec3 h = normalize(toSun + toEye);
        vec2 shine = mix(uShine, vec2(1.2, 160.0), gGlass);
        spec += uSunColour * (pow(max(dot(n, h), 0.0), shine.y) * shine.x * lit * step(0.0001, diffuse));
    }
#if MAX_LIGHTS > 0
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (i >= uLightCount) break;
        vec3 d = uLightPos[i].xyz - vWorld;
        float r = uLightPos[i].w;
        float d2 = max(dot(d, d), 1e-4);
        float fall = clamp(1.0 - d2 / (r * r), 0.0, 1.0);
        fall *= fall;
        vec3 l = d * inversesqrt(d2);
        if (uLightColour[i].w > -1.5) fall *= smoothstep(uLightDir[i].w, uLightColour[i].w, dot(-l, uLightDir[i].xyz));
        // Wrapped a little, so a lamp also warms what it grazes.
        light += uLightColour[i].rgb * (fall * clamp(dot(n, l) * 0.8 + 0.2, 0.0, 1.0));
    }
#endif
    vec3 c = base * light + spec + base * uEmission;
#if GLASS || GLAZED || WATER || MERGED
#if GLASS
    float glazed = 1.0;
#else
    float glazed = gGlass;
#endif
    if (WATER == 1 || glazed > 0.0) {
        // Water and glass mirror the sky, more so at a glancing look.
        float glance = 1.0 - clamp(dot(n, toEye), 0.0, 1.0);
        float glance2 = glance * glance;
        float fresnel = 0.04 + 0.96 * (glance2 * glance2 * glance);
        // The sea keeps its own blue under the haze's mirror image.
        float mirror = WATER == 1 ? 0.08 + 0.32 * fresnel : (0.22 + 0.5 * fresnel) * glazed;
        c = mix(c, skyAt(reflect(-toEye, n)) * 0.9, mirror) + spec * glazed;
    }
#endif
    vec3 shown = toDisplay(c);
    // How much brighter than white it is goes in alpha, for the glow to find.
    float glow = clamp(dot(max(c - vec3(1.0), vec3(0.0)), vec3(0.3, 0.59, 0.11)) * 0.5, 0.0, 1.0);
    if (uFog == 1) {
        float f = clamp(exp(-uFogDensity * length(vWorld - uCameraPos)), 0.0, 1.0);
        shown = mix(uFogColour, shown, f);
        glow *= f;
    }
    // See-through surfaces blend by their alpha and leave the glow below them as it is.
    oColour = vec4(shown, uColour.a < 0.999 ? uColour.a : glow);
}
)";

// These lines go ahead of both shader sources, so a choice switched off here costs the program
// nothing. Without lamps MAX_LIGHTS is 0 and the lamp loop and its uniforms drop out; with no
// cascades the shadow code goes the same way. The family's own defines are added in program.
std::string definesOf(RenderQuality quality, bool lamps, int band) {
    const QualityPath path = pathOf(quality);
    return "#define CASCADES " + std::to_string(path.cascades) + "\n#define BAND " + std::to_string(band) +
           "\n#define SOFT " + std::to_string(path.softShadows ? 1 : 0) + "\n#define MAX_LIGHTS " +
           std::to_string(lamps ? path.maxLights : 0) + "\n#define WAVES " +
           std::to_string(path.waves ? 1 : 0) + "\n" + DisplayGamma::define();
}

const char* nameOf(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::Low:
            return "low";
        case RenderQuality::Medium:
            return "medium";
        case RenderQuality::High:
            return "high";
    }
    return "";
}

// Negative channels become 0, as pow would give NaN for them. There is no upper limit, so light
// brighter than white stays so: 2 gives about 4.6.
Vec3 linear(const Vec3& c) {
    return {std::pow(std::max(c.x, 0.0f), 2.2f), std::pow(std::max(c.y, 0.0f), 2.2f),
            std::pow(std::max(c.z, 0.0f), 2.2f)};
}

// How strongly and how tightly a surface shines in the sun.
Vec2 shineOf(SurfaceKind kind) {
    // The first number scales the highlight, the second is its exponent: the higher, the smaller
    // and sharper the spot.
    switch (kind) {
        case SurfaceKind::Paint:
            return {0.45f, 70.0f};
        case SurfaceKind::Metal:
            return {0.55f, 40.0f};
        case SurfaceKind::Glass:
            // The fragment shader blends towards these same two numbers over glazing, so they have
            // to change together.
            return {1.2f, 160.0f};
        case SurfaceKind::Water:
            return {1.0f, 120.0f};
        case SurfaceKind::Rubber:
        case SurfaceKind::Grass:
        case SurfaceKind::Foliage:
            return {0.02f, 8.0f};
        case SurfaceKind::Road:
        case SurfaceKind::Asphalt:
        case SurfaceKind::Concrete:
        case SurfaceKind::Brick:
        case SurfaceKind::Wood:
            return {0.05f, 14.0f};
        case SurfaceKind::RoofTiles:
            return {0.08f, 20.0f};
        // The walls of a facade; its glazing shines as glass.
        case SurfaceKind::Windows:
        case SurfaceKind::OfficeWindows:
        case SurfaceKind::Shopfront:
        case SurfaceKind::HouseFront:
            return {0.06f, 16.0f};
        case SurfaceKind::Plain:
        case SurfaceKind::Checker:
        case SurfaceKind::Stripes:
            return {0.12f, 32.0f};
    }
    return {0.1f, 32.0f};
}

// The merged flag goes before the surface: a merged item carries an ordinary surface kind, but
// needs the program that reads the rows of windows.
SurfaceShading familyOf(const DrawItem& item) {
    return item.merged ? SurfaceShading::Merged : shadingOf(item.surface);
}

// A thing whose radius is less than this share of its distance covers about a pixel at 720 lines.
constexpr float kTiny = 0.0018f;

struct Frustum {
    std::array<Vec4, 6> planes;
    explicit Frustum(const glm::mat4& m) : planes(CameraMath::frustumPlanes(m)) {}
    // A sphere goes when it lies wholly behind one plane: with radius 5, a middle 3 behind is
    // kept, 6 behind is dropped. One near a corner may pass though out of view, which costs a draw
    // and loses nothing. The distances are right for planes of unit length.
    bool sees(Vec3 centre, float radius) const {
        for (const Vec4& p : planes) {
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        }
        return true;
    }
};

}  // namespace

// Needs a current GL context, as a shader is compiled here. Nothing catches a failure, so it stops
// the pass from being made.
SurfacePass::SurfacePass() {
    // The cheapest path must build; without it there is no picture at all. Its other programs share this
    // one's source and are made as their surfaces come into view: each one kept costs memory.
    program(RenderQuality::Low, SurfaceShading::Facade, true);
}

// Hands out the program for these choices, building it on first use. The reference holds until
// available lets a path's programs go, so it must not be kept from one draw to the next.
SurfacePass::Program& SurfacePass::program(RenderQuality quality, SurfaceShading shading, bool lamps,
                                           int band) {
    // The cheapest path has no shadows, and so no bands.
    if (pathOf(quality).cascades == 0) band = 0;
    auto& slot = programs_[static_cast<std::size_t>(quality)][static_cast<std::size_t>(shading)]
                          [lamps ? 1 : 0][static_cast<std::size_t>(band)];
    if (slot) return *slot;
    // Built aside and moved into its slot at the end, so a failed build leaves the slot empty, not
    // half filled.
    auto p = std::make_unique<Program>();
    p->shader =
        ShaderProgram(std::string("surface (") + nameOf(quality) + ", " + nameOf(shading) +
                          (lamps ? "" : ", no lamps") + ", band " + std::to_string(band) + ")",
                      kSurfaceVertex, kSurfaceFragment, definesOf(quality, lamps, band) + definesOf(shading));
    ShaderProgram& s = p->shader;
    // GL gives -1 for a uniform the defines left out and ignores values sent there, so draw can
    // set the lot whatever the family.
    p->model = s.location("uModel");
    p->normalMatrix = s.location("uNormalMatrix");
    p->objectScale = s.location("uObjectScale");
    p->halfWidth = s.location("uHalfWidth");
    p->colour = s.location("uColour");
    p->pattern = s.location("uPattern");
    p->layer = s.location("uLayer");
    p->patternScale = s.location("uPatternScale");
    p->emission = s.location("uEmission");
    p->shine = s.location("uShine");
    p->receive = s.location("uReceive");
    p->lightCount = s.location("uLightCount");
    p->lightPos = s.location("uLightPos");
    p->lightColour = s.location("uLightColour");
    p->lightDir = s.location("uLightDir");
    if (shading == SurfaceShading::Merged) {
        std::array<float, 16> repeats{};
        // Layers without a pattern keep 1, so the shader does not divide by zero. The array's 16
        // entries match uRowRepeat, and a layer's number is its place in it.
        repeats.fill(1.0f);
        for (int k = 0; k <= static_cast<int>(SurfaceKind::HouseFront); ++k) {
            const auto kind = static_cast<SurfaceKind>(k);
            if (const auto pattern = SurfacePatterns::of(kind))
                repeats[static_cast<std::size_t>(*pattern)] = SurfacePatterns::repeatMetres(kind).y;
        }
        // Uniforms go to the program in use, so this comes first. Unit 2 is where draw binds the
        // rows.
        s.use();
        s.set("uRows", 2);
        s.setArray("uRowRepeat", repeats.data(), static_cast<int>(repeats.size()));
    }
    p->band = s.location("uBand");
    slot = std::move(p);
    return *slot;
}

// Readies the programs the frame needs and gives the quality draw should go on with: the wanted
// one, or Low once that has failed to build.
RenderQuality SurfacePass::available(RenderQuality wanted, const RenderFrame& frame) {
    const auto i = static_cast<std::size_t>(wanted);
    // A failure is remembered, so the costly build and the report are not repeated in later
    // frames.
    if (failed_[i]) return RenderQuality::Low;
    // Only the families the frame shows are made: each program kept holds memory.
    std::array<bool, kSurfaceShadingCount> shown{};
    for (const DrawItem& item : frame.items) shown[static_cast<std::size_t>(familyOf(item))] = true;
    const bool lamps = lampsLight(wanted, frame);
    if (wanted == RenderQuality::Low) {
        // Outside the try: with nothing cheaper to fall back on, a failure here goes to the
        // caller.
        for (int k = 0; k < kSurfaceShadingCount; ++k) {
            if (shown[static_cast<std::size_t>(k)]) program(wanted, static_cast<SurfaceShading>(k), lamps);
        }
        return wanted;
    }
    try {
        // One shadowed path is kept at a time: the choice changes seldom, and each path's compiled
        // shaders hold memory. The cheapest stays, the fallback of every other.
        if (!programs_[i][static_cast<std::size_t>(SurfaceShading::Facade)][1][0]) {
            for (std::size_t k = 1; k < programs_.size(); ++k) {
                for (auto& family : programs_[k]) {
                    for (auto& withLamps : family) {
                        for (auto& kept : withLamps) kept.reset();
                    }
                }
            }
        }
        // Both bands are built now, inside the try, so that a failure shows before draw has
        // started on the frame.
        for (int band = 0; band < kBands; ++band) {
            program(wanted, SurfaceShading::Facade, lamps, band);
            for (int k = 0; k < kSurfaceShadingCount; ++k) {
                if (shown[static_cast<std::size_t>(k)])
                    program(wanted, static_cast<SurfaceShading>(k), lamps, band);
            }
        }
    } catch (const std::exception& e) {
        failed_[i] = true;
        if (report_)
            report_(std::string("renderer: the ") + nameOf(wanted) + " path is not available here (" +
                    e.what() + "); drawing the low path instead");
        return RenderQuality::Low;
    }
    return wanted;
}

// Fills in what stays the same for the whole draw. The program has to be in use already; draw does
// this once for each program, before its first piece.
void SurfacePass::setFrame(ShaderProgram& s, const RenderFrame& frame, const glm::mat4& viewProjection,
                           const ShadowMap& shadows, const QualityPath& path) {
    const Environment& env = frame.environment;
    const SunLight& sun = frame.sun;
    // The camera looks along its own +z; shadows and bands measure depth along this direction.
    const Vec3 forward = glm::normalize(frame.camera.rotation * Vec3{0.0f, 0.0f, 1.0f});
    s.set("uViewProj", viewProjection);
    s.set("uCameraPos", frame.camera.position);
    s.set("uCameraForward", forward);
    s.set("uTime", frame.time);
    // Sky light from above, the ground's bounce from below, both from the scene's ambient.
    const Vec3 ambient = linear(Vec3(env.ambient)) * 1.6f;
    const Vec3 top = linear(Vec3(env.skyTop)), ground = linear(Vec3(env.skyGround));
    // Leaves the hue without the brightness: (0.2, 0.4, 0.8) becomes (0.25, 0.5, 1). The floor of
    // 0.001 keeps black from dividing by zero.
    const auto tone = [](Vec3 c) { return c / std::max(std::max(c.x, std::max(c.y, c.z)), 0.001f); };
    // Six tenths neutral and four tenths hue, so a deep blue sky colours the light without taking
    // the red out of it: the example above gives (0.7, 0.8, 1).
    s.set("uSkyLight", ambient * (0.6f + 0.4f * tone(top)));
    s.set("uGroundLight", ambient * 0.55f * (0.6f + 0.4f * tone(ground)));
    s.set("uSkyTop", top);
    s.set("uSkyHorizon", linear(Vec3(env.skyHorizon)));
    s.set("uFog", env.fog ? 1 : 0);
    // Sent as a screen value, not linear, because the shader mixes fog in after toDisplay.
    s.set("uFogColour", Vec3(env.fogColour));
    s.set("uFogDensity", env.fogDensity);
    s.set("uSun", sun.present ? 1 : 0);
    // A sun with no direction shines straight down; normalising a zero vector would give NaN.
    const Vec3 dir =
        glm::length(sun.direction) > 1e-6f ? glm::normalize(sun.direction) : Vec3{0.0f, -1.0f, 0.0f};
    s.set("uSunDir", dir);
    s.set("uSunColour", linear(Vec3(sun.colour)) * (sun.intensity * 0.9f));
    // Units are fixed across the pass: 0 the shadow maps, 1 the surface patterns, 2 the merged
    // rows.
    s.set("uDetail", 1);
    if (path.cascades > 0) {
        // Drawn with fewer cascades than the path reads (the sun has none this frame): all lit.
        const int drawnCascades = shadows.cascades();
        // Cascades not drawn get a split of -1. The far program reads the last split first, finds
        // the pixel's depth beyond it and returns full light without looking at a map.
        std::array<float, ShadowMap::kMaxCascades> splits{};
        for (int k = 0; k < ShadowMap::kMaxCascades; ++k)
            splits[static_cast<std::size_t>(k)] =
                k < drawnCascades ? shadows.splits()[static_cast<std::size_t>(k)] : -1.0f;
        s.set("uShadowMaps", 0);
        // One matrix is enough: the shader reaches the other cascades by scaling and moving the
        // first one's result.
        s.set("uFirstCascade", shadows.matrices()[0]);
        s.setArray("uCascadeScale", shadows.scalesFromFirst().data(), path.cascades);
        s.setArray("uCascadeOffset", shadows.offsetsFromFirst().data(), path.cascades);
        s.setArray("uSplit", splits.data(), path.cascades);
        s.setArray("uTexelWorld", shadows.worldTexels().data(), path.cascades);
        s.set("uShadowTexel", shadows.texelSize());
    }
}

void SurfacePass::draw(const RenderFrame& frame, const glm::mat4& viewProjection, MeshCache& meshes,
                       const ShadowMap& shadows, RenderQuality quality, bool translucent) {
    // The path may drop to Low here, so the limits, the lamps and the programs below all follow
    // the returned quality, not the one asked for.
    quality = available(quality, frame);
    const QualityPath path = pathOf(quality);
    const bool lamps = lampsLight(quality, frame);
    if (!textures_) textures_ = std::make_unique<SurfaceTextures>();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // The shapes have no tint of their own: they read this.
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);

    textures_->bindRows(2, path.trilinear);
    textures_->bind(1, path.trilinear);
    if (path.cascades > 0) shadows.bind(0);
    // Each family of surfaces draws with its own program in each band, given the frame's settings when
    // first used.
    std::array<bool, kSurfaceShadingCount * kBands> ready{};
    Program* current = nullptr;

    if (translucent) {
        glEnable(GL_BLEND);
        // Colour blends by the item's alpha. The last two factors keep the alpha already in the
        // target, where the opaque surfaces left their glow.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        // See-through pieces are hidden by what stands before them but write no depth, so they do
        // not cut away one another.
        glDepthMask(GL_FALSE);
    }
    const Frustum frustum(viewProjection);
    // The lamps that can reach what is seen, pairs as one, the strongest round the eye first: those
    // matter most when a surface has more lamps round it than its path takes.
    lamps_ = LampPairs::merged(frame.lights);
    lightOrder_.clear();
    weights_.assign(lamps_.size(), 0.0f);
    for (std::size_t i = 0; i < lamps_.size(); ++i) {
        if (!frustum.sees(lamps_[i].position, lamps_[i].range)) continue;
        lightOrder_.push_back(i);
        weights_[i] = LampPairs::weight(lamps_[i], frame.camera.position);
    }
    // Stable, so lamps of equal weight keep the frame's order and do not trade places in the
    // limited list.
    std::stable_sort(lightOrder_.begin(), lightOrder_.end(),
                     [&](std::size_t a, std::size_t b) { return weights_[a] > weights_[b]; });
    // Opaque surfaces near to far, so the depth test spares the shading of what is hidden; translucent
    // ones far to near, so each blends over what lies behind it.
    order_.clear();
    int culled = 0;
    std::size_t triangles = 0;
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        // The shader uses the same 0.999, and each item passes in one of the two calls.
        if ((item.colour.w < 0.999f) != translucent) continue;
        // Out of view, or so far off that it would cover less than a pixel or two.
        const float distance = glm::length(item.centre - frame.camera.position);
        // With kTiny at 0.0018, a radius of 0.9 is the least that still shows at a distance of
        // 500.
        if (!frustum.sees(item.centre, item.radius) || item.radius < distance * kTiny) {
            ++culled;
            continue;
        }
        // By the middle, not the nearest edge: a ground that reaches under everything is best drawn last,
        // where the depth test spares it what already covers it.
        order_.push_back({glm::length(item.centre - frame.camera.position), i});
    }
    const auto water = [&](std::size_t i) { return frame.items[i].surface == SurfaceKind::Water; };
    // Opaque land first, then the water beneath it: the sea lies under much of the harbour's land.
    std::sort(order_.begin(), order_.end(), [&](const auto& a, const auto& b) {
        // Far to near alone: putting water last would break the blending order.
        if (translucent) return a.first > b.first;
        if (water(a.second) != water(b.second)) return !water(a.second);
        return a.first < b.first;
    });
    // A shadowed path draws the view in bands along it, each with the program made for it; an item that
    // reaches across a band's end is drawn on both sides, each clipped at it.
    constexpr float kEndless = 1e9f;
    std::array<Band, kBands> bands{};
    int bandCount = 1;
    bands[0] = {0, -kEndless, kEndless};
    const bool banded = path.cascades > 0;
    if (banded) {
        // Two bands need the first cascade to be real: its split is where the near program stops.
        // That program reads cascade 0 alone, so nothing past the split may reach it.
        if (shadows.cascades() >= path.cascades && path.cascades > 1) {
            const float nearEnd = shadows.splits()[0];
            bands = {Band{0, -kEndless, nearEnd}, Band{1, nearEnd, kEndless}};
            bandCount = kBands;
        } else {
            // One cascade, or no maps drawn this frame (all of it lit): the far program takes it all.
            bands[0] = {1, -kEndless, kEndless};
        }
    }
    const Vec3 forward = glm::normalize(frame.camera.rotation * Vec3{0.0f, 0.0f, 1.0f});
    // Rolling water rises a little above its resting sphere.
    constexpr float kSwell = 0.5f;
    // Takes the item as a sphere with room for the swell. With a band ending at 30, a radius of 3
    // and a middle at 32, it spans 28.5 to 35.5 and falls on both sides.
    const auto reaches = [&](const DrawItem& item, const Band& band) {
        const float along = glm::dot(item.centre - frame.camera.position, forward);
        const float r = item.radius + kSwell;
        return along - r < band.to && along + r > band.from;
    };
    pieces_.clear();
    bool clipping = false;
    if (translucent) {
        // Far to near, item by item, the farther band of each first.
        for (const auto& entry : order_) {
            bool first = true;
            // An item in both bands needs the clip planes, or its two pieces would overlap and be
            // blended twice.
            const bool cut = bandCount > 1 && reaches(frame.items[entry.second], bands[0]) &&
                             reaches(frame.items[entry.second], bands[1]);
            for (int b = bandCount - 1; b >= 0; --b) {
                const Band& band = bands[static_cast<std::size_t>(b)];
                if (bandCount > 1 && !reaches(frame.items[entry.second], band)) continue;
                pieces_.push_back({entry.second, band, first, cut});
                first = false;
            }
        }
    } else {
        // Band by band, nearest first, near to far within each.
        std::vector<bool>& seen = seen_;
        seen.assign(frame.items.size(), false);
        for (int b = 0; b < bandCount; ++b) {
            const Band& band = bands[static_cast<std::size_t>(b)];
            for (const auto& entry : order_) {
                if (bandCount > 1 && !reaches(frame.items[entry.second], band)) continue;
                const bool cut = reaches(frame.items[entry.second], bands[0]) &&
                                 reaches(frame.items[entry.second], bands[1]);
                pieces_.push_back({entry.second, band, !seen[entry.second], cut});
                seen[entry.second] = true;
            }
        }
    }
    for (const Piece& piece : pieces_) {
        const DrawItem& item = frame.items[piece.item];
        const SurfaceShading shading = familyOf(item);
        Program& p = program(quality, shading, lamps, piece.band.index);
        if (&p != current) {
            p.shader.use();
            current = &p;
            const std::size_t slot =
                static_cast<std::size_t>(shading) * kBands + static_cast<std::size_t>(piece.band.index);
            // Uniforms stay with their program, so coming back to one later in this draw needs no
            // second setFrame. A new draw starts with none ready, as the frame's values may have
            // changed.
            if (!ready[slot]) {
                setFrame(p.shader, frame, viewProjection, shadows, path);
                ready[slot] = true;
            }
        }
        if (banded) glUniform2f(p.band, piece.band.from, piece.band.to);
        // Clipping is on just for cut pieces and is switched when it changes, not for each piece.
        if (piece.cut != clipping) {
            clipping = piece.cut;
            if (clipping) {
                glEnable(GL_CLIP_DISTANCE0);
                glEnable(GL_CLIP_DISTANCE1);
            } else {
                glDisable(GL_CLIP_DISTANCE0);
                glDisable(GL_CLIP_DISTANCE1);
            }
        }
        const glm::mat3 linearPart(item.model);
        // Serves twice: near zero there is no inverse for the normals, and below zero the
        // transform mirrors.
        const float det = glm::determinant(linearPart);
        // Squashed flat to nothing (a scale of 0): nothing to see, and no normal to light it by.
        if (!(std::fabs(det) > 1e-12f)) continue;
        // A mirroring transform turns the winding round.
        glFrontFace(det < 0.0f ? GL_CCW : GL_CW);
        ShaderProgram::setAt(p.model, item.model);
        // Under uneven scaling the model matrix would tilt normals off their faces; the inverse
        // transpose does not.
        ShaderProgram::setAt(p.normalMatrix, glm::transpose(glm::inverse(linearPart)));
        // The lengths of the columns are the sizes along the object's axes, which turning does not
        // change. The shader multiplies by them to lay patterns and road lines in metres.
        const Vec3 scale{glm::length(linearPart[0]), glm::length(linearPart[1]), glm::length(linearPart[2])};
        ShaderProgram::setAt(p.objectScale, scale);
        // The shape's sides lie at half a unit each way, so a road 8 wide has its edge at 4 and
        // its white line between 3.65 and 3.8.
        ShaderProgram::setAt(p.halfWidth, scale.x * 0.5f);
        ShaderProgram::setAt(p.colour, Vec4(linear(Vec3(item.colour)), item.colour.w));
        // The enum's number goes to the shader, which tests it against 1 for the chequered
        // pattern, so the order of SurfaceKind matters.
        ShaderProgram::setAt(p.pattern, static_cast<int>(item.surface));
        ShaderProgram::setAt(p.layer, SurfaceTextures::layerOf(item.surface));
        const Vec2 repeat = SurfacePatterns::repeatMetres(item.surface);
        glUniform2f(p.patternScale, repeat.x, repeat.y);
        ShaderProgram::setAt(p.emission, item.emission);
        const Vec2 shine = shineOf(item.surface);
        glUniform2f(p.shine, shine.x, shine.y);
        ShaderProgram::setAt(p.receive, item.receiveShadows ? 1 : 0);
        lightPos_.clear();
        lightColour_.clear();
        lightDir_.clear();
        for (std::size_t l : lightOrder_) {
            // The list is sorted by weight, so stopping at the limit drops the weakest. Without
            // lamps the program has no lamp uniforms and nothing is gathered.
            if (!lamps || static_cast<int>(lightPos_.size()) >= path.maxLights) break;
            const LocalLight& light = lamps_[l];
            // Two spheres that do not touch: the lamp's light has faded to nothing before it gets
            // to the item.
            if (glm::length(light.position - item.centre) > light.range + item.radius) continue;
            lightPos_.push_back(Vec4(light.position, light.range));
            // No cosine is below -1, so -2 tells the shader to skip the cone.
            lightColour_.push_back(Vec4(light.colour, light.spot ? light.cosInner : -2.0f));
            lightDir_.push_back(Vec4(light.direction, light.cosOuter));
        }
        const int lights = static_cast<int>(lightPos_.size());
        // Sent even when it is 0, since the program still holds the last item's count. The arrays
        // can stay as they were, as the shader stops at the count.
        ShaderProgram::setAt(p.lightCount, lights);
        if (lights > 0) {
            ShaderProgram::setAt(p.lightPos, lightPos_.data(), lights);
            ShaderProgram::setAt(p.lightColour, lightColour_.data(), lights);
            ShaderProgram::setAt(p.lightDir, lightDir_.data(), lights);
        }
        if (item.geometry) {
            meshes.model(item.geometry).drawRange(item.firstIndex, item.indexCount);
            // A piece drawn for a second band adds nothing, so the count is of the scene's
            // triangles, not of the draws.
            if (piece.first) triangles += item.indexCount / 3;
        } else {
            const GpuMesh& mesh = meshes.get(item.meshKey);
            mesh.draw();
            if (piece.first) triangles += static_cast<std::size_t>(mesh.indexCount()) / 3;
        }
    }
    // Left on, the clip distances would also act on later drawing whose shaders do not write them.
    if (clipping) {
        glDisable(GL_CLIP_DISTANCE0);
        glDisable(GL_CLIP_DISTANCE1);
    }
    // The see-through call adds to what the opaque call counted in the same frame.
    if (translucent) {
        culled_ += culled;
        drawn_ += static_cast<int>(order_.size());
        triangles_ += triangles;
    } else {
        culled_ = culled;
        drawn_ = static_cast<int>(order_.size());
        triangles_ = triangles;
    }
    // With the depth mask off, a later glClear would leave the old depth in place.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // GL's default again, where this pass takes clockwise as the front of an unmirrored model.
    glFrontFace(GL_CCW);
}

}  // namespace platform::sdl_gl

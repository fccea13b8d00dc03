#include "backend/sdl_gl/surface_pass.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl_gl {

namespace {

const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uObjectScale;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLight;
out vec3 vLocal;
out vec3 vLocalNormal;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vLight = uLightViewProj * w;
    vLocal = aPos * uObjectScale;
    vLocalNormal = aNormal;
    gl_Position = uViewProj * w;
}
)";

const char* kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLight;
in vec3 vLocal;
in vec3 vLocalNormal;
out vec4 oColour;
uniform vec4 uColour;
uniform int uPattern;
uniform float uPatternScale;
uniform float uHalfWidth;
uniform float uEmission;
uniform int uSun;
uniform vec3 uSunDir;
uniform vec3 uSunColour;
uniform int uShadowMode;
uniform int uReceive;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowBias;
uniform vec3 uAmbient;
uniform vec3 uSkyTop;
uniform vec3 uSkyGround;
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogColour;
uniform float uFogDensity;

// A hash without sine: the software rasteriser pays dearly for transcendentals per pixel.
float hash(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}

// Two coordinates across the face, from the object's own axes in metres.
vec2 faceCoords() {
    vec3 n = abs(vLocalNormal);
    if (n.y >= n.x && n.y >= n.z) return vLocal.xz;
    if (n.x >= n.z) return vLocal.zy;
    return vLocal.xy;
}

vec3 surface(vec3 base) {
    vec2 p = faceCoords() / max(uPatternScale, 0.01);
    if (uPattern == 1) {
        float c = mod(floor(p.x) + floor(p.y), 2.0);
        return base * (0.75 + 0.25 * c);
    }
    if (uPattern == 2) {
        float s = step(0.5, fract((p.x + p.y) * 0.5));
        return mix(base, vec3(0.08), s);
    }
    if (uPattern == 3) {
        // Asphalt along the object's z: white edge lines and a dashed yellow centre line.
        vec3 c = base * (0.85 + 0.15 * noise(vLocal.xz * 3.0));
        float fromEdge = uHalfWidth - abs(vLocal.x);
        float edge = step(0.2, fromEdge) * (1.0 - step(0.35, fromEdge));
        float centre = (1.0 - step(0.08, abs(vLocal.x))) * step(0.5, fract(vLocal.z / 6.0));
        c = mix(c, vec3(0.85), edge);
        return mix(c, vec3(0.9, 0.75, 0.15), centre);
    }
    if (uPattern == 4) {
        float n = noise(p * 2.0) * 0.6 + noise(p * 9.0) * 0.4;
        return base * (0.8 + 0.35 * n);
    }
    if (uPattern == 5) {
        float n = noise(p * 1.5 + vec2(0.0, 0.3)) * 0.5 + noise(p * 5.0) * 0.5;
        return base * (0.85 + 0.3 * n);
    }
    if (uPattern == 6) {
        vec2 b = p * vec2(1.0, 2.0);
        b.x += step(1.0, mod(b.y, 2.0)) * 0.5;
        vec2 f = fract(b);
        float mortar = step(f.x, 0.05) + step(f.y, 0.08);
        return mix(base * (0.9 + 0.2 * hash(floor(b))), vec3(0.75), clamp(mortar, 0.0, 1.0));
    }
    return base;
}

float sunShadow(vec3 n, vec3 toSun) {
    if (uShadowMode == 0 || uReceive == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
    float slope = clamp(1.0 - dot(n, toSun), 0.0, 1.0);
    float bias = uShadowBias * (1.0 + 3.0 * slope);
    if (uShadowMode == 1) return texture(uShadowMap, vec3(p.xy, p.z - bias));
    // Four filtered taps (each a 2 x 2 comparison in the hardware) make a soft 4 x 4 texel edge.
    float sum = 0.0;
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTexel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * uShadowTexel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * uShadowTexel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * uShadowTexel, p.z - bias));
    return sum * 0.25;
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 albedo = surface(uColour.rgb);
    vec3 hemi = mix(uSkyGround, uSkyTop, n.y * 0.5 + 0.5);
    vec3 light = uAmbient * (0.55 + 0.45 * hemi / max(max(hemi.r, max(hemi.g, hemi.b)), 0.001));
    vec3 spec = vec3(0.0);
    if (uSun == 1) {
        vec3 toSun = -uSunDir;
        float diffuse = max(dot(n, toSun), 0.0);
        float lit = diffuse > 0.0 ? sunShadow(n, toSun) : 1.0;
        light += uSunColour * diffuse * lit;
        vec3 h = normalize(toSun + normalize(uCameraPos - vWorld));
        spec = uSunColour * pow(max(dot(n, h), 0.0), 48.0) * 0.15 * lit * step(0.0, diffuse);
    }
    vec3 c = albedo * light + spec + albedo * uEmission;
    if (uFog == 1) {
        float f = exp(-uFogDensity * length(vWorld - uCameraPos));
        c = mix(uFogColour, c, clamp(f, 0.0, 1.0));
    }
    oColour = vec4(c, uColour.a);
}
)";

}  // namespace

SurfacePass::SurfacePass() : program_("surface", kSurfaceVertex, kSurfaceFragment) {}

void SurfacePass::draw(const RenderFrame& frame, const glm::mat4& viewProjection, MeshCache& meshes,
                       const ShadowMap& shadows, bool translucent) {
    const Environment& env = frame.environment;
    const SunLight& sun = frame.sun;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    program_.use();
    program_.set("uViewProj", viewProjection);
    program_.set("uCameraPos", frame.camera.position);
    program_.set("uAmbient", Vec3(env.ambient));
    program_.set("uSkyTop", Vec3(env.skyTop));
    program_.set("uSkyGround", Vec3(env.skyGround));
    program_.set("uFog", env.fog ? 1 : 0);
    program_.set("uFogColour", Vec3(env.fogColour));
    program_.set("uFogDensity", env.fogDensity);
    program_.set("uSun", sun.present ? 1 : 0);
    Vec3 dir = glm::length(sun.direction) > 1e-6f ? glm::normalize(sun.direction) : Vec3{0.0f, -1.0f, 0.0f};
    program_.set("uSunDir", dir);
    program_.set("uSunColour", Vec3(sun.colour) * sun.intensity);
    const ShadowQuality quality = sun.present ? sun.shadows : ShadowQuality::None;
    program_.set("uShadowMode", static_cast<int>(quality));
    program_.set("uShadowMap", 0);
    shadows.bind(0, quality);
    program_.set("uLightViewProj", shadows.lightViewProjection());
    program_.set("uShadowTexel", shadows.texelSize());
    // Depth units of the orthographic map are its depth range; a texel or two of world size is enough.
    program_.set("uShadowBias", 0.0008f);

    if (translucent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    // Opaque surfaces near to far, so the depth test spares the shading of what is hidden; translucent
    // ones far to near, so each blends over what lies behind it.
    order_.clear();
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        if ((item.colour.w < 0.999f) != translucent) continue;
        const Vec3 centre(item.model[3]);
        order_.push_back({glm::length(centre - frame.camera.position), i});
    }
    std::sort(order_.begin(), order_.end(), [translucent](const auto& a, const auto& b) {
        return translucent ? a.first > b.first : a.first < b.first;
    });
    for (const auto& [distance, index] : order_) {
        const DrawItem& item = frame.items[index];
        const glm::mat3 linear(item.model);
        const float det = glm::determinant(linear);
        // Squashed flat to nothing (a scale of 0): nothing to see, and no normal to light it by.
        if (!(std::fabs(det) > 1e-12f)) continue;
        // A mirroring transform turns the winding round.
        glFrontFace(det < 0.0f ? GL_CCW : GL_CW);
        program_.set("uModel", item.model);
        program_.set("uNormalMatrix", glm::transpose(glm::inverse(linear)));
        const Vec3 scale{glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])};
        program_.set("uObjectScale", scale);
        program_.set("uHalfWidth", scale.x * 0.5f);
        program_.set("uColour", item.colour);
        program_.set("uPattern", static_cast<int>(item.surface));
        program_.set("uPatternScale", item.patternScale);
        program_.set("uEmission", item.emission);
        program_.set("uReceive", item.receiveShadows ? 1 : 0);
        meshes.get(item.meshKey).draw();
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
}

}  // namespace platform::sdl_gl

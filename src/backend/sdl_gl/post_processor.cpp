#include "backend/sdl_gl/post_processor.h"

#include <string>

#include "backend/sdl_gl/glow_kernel.h"

namespace platform::sdl_gl {

namespace {

// One pass of the glow's blur along uAxis over whole texels (clamped at the edges like the copy's
// sampler). The first pass takes each texel's glow: its colour, as strong as its alpha says it is
// brighter than white, less the threshold's share, kept to what an eight-bit target holds.
const char* kBlurFragment = R"(
out vec4 oColour;
uniform sampler2D uSource;
uniform ivec2 uAxis;
uniform float uWeights[REACH + 1];
uniform int uBright;
uniform float uThreshold;
vec3 tap(ivec2 at, ivec2 last) {
    vec4 c = texelFetch(uSource, clamp(at, ivec2(0), last), 0);
    if (uBright == 0) return c.rgb;
    return min(c.rgb * clamp(c.a * 2.0 + 1.0 - uThreshold, 0.0, 4.0), vec3(1.0));
}
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uSource, 0) - 1;
    vec3 c = tap(p, last) * uWeights[0];
    for (int k = 1; k <= REACH; ++k) c += (tap(p + uAxis * k, last) + tap(p - uAxis * k, last)) * uWeights[k];
    oColour = vec4(c, 1.0);
}
)";

// The overlay goes down in square tiles of the screen, and a tile is only drawn where it changes pixels:
// where the vignette reaches it or the glow below it is not black. The rest of a tile's corners are put
// off the screen, so the software renderer neither shades nor blends its pixels.
const char* kTilesVertex = R"(
uniform ivec2 uTiles;
uniform vec2 uTileUv;
uniform sampler2D uGlowTiles;
uniform int uGlow;
uniform float uVignette;
void main() {
    int tile = gl_VertexID / 6;
    int corner = gl_VertexID - tile * 6;
    ivec2 t = ivec2(tile - (tile / uTiles.x) * uTiles.x, tile / uTiles.x);
    vec2 lo = vec2(t) * uTileUv;
    vec2 hi = min(lo + uTileUv, vec2(1.0));
    // The vignette is strongest at the tile's corner farthest from the middle.
    vec2 farthest = max(abs(lo - 0.5), abs(hi - 0.5));
    bool vignette = uVignette > 0.0 && length(farthest * vec2(1.0, 0.8)) * 1.6 > 1.0 - uVignette - 1e-4;
    bool glow = uGlow == 1 && texelFetch(uGlowTiles, t, 0).r > 0.0;
    vec2 along = vec2(corner == 1 || corner == 3 || corner == 4 ? 1.0 : 0.0,
                      corner == 2 || corner == 4 || corner == 5 ? 1.0 : 0.0);
    vec2 p = mix(lo, hi, along);
    gl_Position = vignette || glow ? vec4(p * 2.0 - 1.0, 0.0, 1.0) : vec4(2.0, 2.0, 0.0, 1.0);
}
)";

// Blended over the picture as (one, one minus alpha): the picture darkens towards the vignette's colour
// by alpha, and the glow adds on top.
const char* kOverlayFragment = R"(
out vec4 oColour;
uniform vec2 uPixel;
uniform sampler2D uBloom;
uniform float uBloomIntensity;
uniform float uVignette;
uniform vec3 uVignetteColour;
void main() {
    vec2 uv = gl_FragCoord.xy * uPixel;
    float v = 0.0;
    if (uVignette > 0.0) {
        vec2 d = uv - 0.5;
        float r = length(d * vec2(1.0, 0.8)) * 1.6;
        v = smoothstep(1.0 - uVignette, 1.0 + 0.5 * uVignette, r) * clamp(uVignette * 1.5, 0.0, 1.0);
    }
    vec3 glow = uBloomIntensity > 0.0 ? texture(uBloom, uv).rgb * uBloomIntensity : vec3(0.0);
    oColour = vec4(uVignetteColour * v + glow * (1.0 - v), v);
}
)";

// One texel per tile of the screen: lit when any glow texel a pixel of the tile filters from is not
// black. Texels are whole steps of the glow, so "not black" is exact: a tile left out adds nothing.
const char* kGlowTilesFragment = R"(
out vec4 oColour;
uniform sampler2D uBloom;
uniform vec2 uGlowPerPixel;
uniform int uTilePixels;
void main() {
    ivec2 t = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uBloom, 0) - 1;
    ivec2 lo = clamp(ivec2(floor(vec2(t * uTilePixels) * uGlowPerPixel)) - 1, ivec2(0), last);
    ivec2 hi = clamp(ivec2(ceil(vec2((t + 1) * uTilePixels) * uGlowPerPixel)) + 1, ivec2(0), last);
    float m = 0.0;
    for (int y = lo.y; y <= hi.y; ++y) {
        for (int x = lo.x; x <= hi.x; ++x) {
            vec3 c = texelFetch(uBloom, ivec2(x, y), 0).rgb;
            m = max(m, max(c.r, max(c.g, c.b)));
        }
    }
    oColour = vec4(m > 0.0 ? 1.0 : 0.0);
}
)";

const char* kCompositeFragment = R"(
in vec2 vUv;
out vec4 oColour;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform vec2 uTexel;
uniform float uBloomIntensity;
uniform int uGrading;
uniform float uExposure;
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uFilter;
uniform float uVignette;
uniform vec3 uVignetteColour;
uniform int uAntialias;

float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

vec3 smoothed(vec2 uv) {
    vec3 m = texture(uScene, uv).rgb;
    if (uAntialias == 0) return m;
    // Blends across an edge in proportion to its contrast (a small FXAA-like filter).
    vec3 n = texture(uScene, uv + vec2(0.0, uTexel.y)).rgb;
    vec3 s = texture(uScene, uv - vec2(0.0, uTexel.y)).rgb;
    vec3 e = texture(uScene, uv + vec2(uTexel.x, 0.0)).rgb;
    vec3 w = texture(uScene, uv - vec2(uTexel.x, 0.0)).rgb;
    float lm = luma(m), ln = luma(n), ls = luma(s), le = luma(e), lw = luma(w);
    float range = max(max(max(ln, ls), max(le, lw)), lm) - min(min(min(ln, ls), min(le, lw)), lm);
    if (range < 0.05) return m;
    vec2 dir = vec2(-((ln + ls) - (le + lw)), (le + lw) - (ln + ls));
    dir = normalize(dir + vec2(1e-5)) * uTexel;
    vec3 a = 0.5 * (texture(uScene, uv - dir * 0.5).rgb + texture(uScene, uv + dir * 0.5).rgb);
    return mix(m, a, clamp(range * 2.0, 0.0, 0.75));
}

void main() {
    vec3 c = smoothed(vUv);
    c += texture(uBloom, vUv).rgb * uBloomIntensity;
    if (uGrading == 1) {
        c *= exp2(uExposure) * uFilter;
        c = (c - 0.5) * (1.0 + uContrast) + 0.5;
        c = mix(vec3(luma(c)), c, 1.0 + uSaturation);
    }
    if (uVignette > 0.0) {
        vec2 d = vUv - 0.5;
        float r = length(d * vec2(1.0, 0.8)) * 1.6;
        float v = smoothstep(1.0 - uVignette, 1.0 + 0.5 * uVignette, r) * clamp(uVignette * 1.5, 0.0, 1.0);
        c = mix(c, uVignetteColour, v);
    }
    oColour = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

constexpr RenderTarget::Format kGlowFormat{GL_RGBA8, false, true};
constexpr RenderTarget::Format kTileFormat{GL_RGBA8, false, false};
// The overlay's tiles, in pixels of the screen.
constexpr int kTilePixels = 32;

}  // namespace

PostProcessor::PostProcessor()
    : blur_("bloom blur", FullscreenTriangle::kVertexShader, kBlurFragment,
            "#define REACH " + std::to_string(GlowKernel::kReach) + "\n"),
      overlay_("effects overlay", kTilesVertex, kOverlayFragment),
      glowTiles_("glow tiles", FullscreenTriangle::kVertexShader, kGlowTilesFragment),
      composite_("composite", FullscreenTriangle::kVertexShader, kCompositeFragment) {}

void PostProcessor::bloom(const PostEffects& effects) {
    const int w = glowSource_.width(), h = glowSource_.height();
    glowA_.ensure(w, h, kGlowFormat);
    glowB_.ensure(w, h, kGlowFormat);
    glDisable(GL_BLEND);
    blur_.use();
    blur_.set("uSource", 0);
    blur_.set("uThreshold", effects.bloomThreshold);
    const auto weights = GlowKernel::weights();
    blur_.setArray("uWeights", weights.data(), static_cast<int>(weights.size()));
    glActiveTexture(GL_TEXTURE0);
    // Across, taking the bright parts of the copy; then down.
    glowB_.bind();
    blur_.set("uBright", 1);
    glUniform2i(blur_.location("uAxis"), 1, 0);
    glBindTexture(GL_TEXTURE_2D, glowSource_.colour());
    triangle_.draw();
    glowA_.bind();
    blur_.set("uBright", 0);
    glUniform2i(blur_.location("uAxis"), 0, 1);
    glBindTexture(GL_TEXTURE_2D, glowB_.colour());
    triangle_.draw();
}

void PostProcessor::overlay(const PostEffects& effects, GLuint outputFramebuffer, int width, int height) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    const bool glow = effects.bloom > 0.0f;
    if (glow) {
        // A glow is soft by nature: a quarter of the size each way loses nothing and costs little.
        glowSource_.ensure(width / 4 > 0 ? width / 4 : 1, height / 4 > 0 ? height / 4 : 1, kGlowFormat);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, outputFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, glowSource_.framebuffer());
        glBlitFramebuffer(0, 0, width, height, 0, 0, glowSource_.width(), glowSource_.height(),
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        bloom(effects);
    }
    const int across = (width + kTilePixels - 1) / kTilePixels,
              down = (height + kTilePixels - 1) / kTilePixels;
    if (glow) {
        glowTileMap_.ensure(across, down, kTileFormat);
        glowTileMap_.bind();
        glowTiles_.use();
        glowTiles_.set("uBloom", 0);
        glowTiles_.set("uGlowPerPixel",
                       Vec2{static_cast<float>(glowA_.width()) / static_cast<float>(width),
                            static_cast<float>(glowA_.height()) / static_cast<float>(height)});
        glowTiles_.set("uTilePixels", kTilePixels);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, glowA_.colour());
        triangle_.draw();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, outputFramebuffer);
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    overlay_.use();
    overlay_.set("uBloom", 0);
    overlay_.set("uGlowTiles", 1);
    overlay_.set("uGlow", glow ? 1 : 0);
    glUniform2i(overlay_.location("uTiles"), across, down);
    overlay_.set("uTileUv", Vec2{static_cast<float>(kTilePixels) / static_cast<float>(width),
                                 static_cast<float>(kTilePixels) / static_cast<float>(height)});
    overlay_.set("uPixel", Vec2{1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)});
    overlay_.set("uBloomIntensity", glow ? effects.bloom : 0.0f);
    overlay_.set("uVignette", effects.vignette);
    overlay_.set("uVignetteColour", Vec3(effects.vignetteColour));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glow ? glowTileMap_.colour() : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, glow ? glowA_.colour() : 0);
    triangle_.drawVertices(across * down * 6);
    glDisable(GL_BLEND);
}

void PostProcessor::apply(const RenderTarget& scene, const PostEffects& effects, GLuint outputFramebuffer,
                          int width, int height) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const bool glow = effects.bloom > 0.0f;
    if (glow) {
        glowSource_.ensure(width / 4 > 0 ? width / 4 : 1, height / 4 > 0 ? height / 4 : 1, kGlowFormat);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, glowSource_.framebuffer());
        glBlitFramebuffer(0, 0, scene.width(), scene.height(), 0, 0, glowSource_.width(),
                          glowSource_.height(), GL_COLOR_BUFFER_BIT, GL_LINEAR);
        bloom(effects);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, outputFramebuffer);
    glViewport(0, 0, width, height);
    composite_.use();
    composite_.set("uScene", 0);
    composite_.set("uBloom", 1);
    composite_.set("uTexel",
                   Vec2{1.0f / static_cast<float>(scene.width()), 1.0f / static_cast<float>(scene.height())});
    composite_.set("uBloomIntensity", glow ? effects.bloom : 0.0f);
    composite_.set("uGrading", effects.grading ? 1 : 0);
    composite_.set("uExposure", effects.exposure);
    composite_.set("uContrast", effects.contrast);
    composite_.set("uSaturation", effects.saturation);
    composite_.set("uFilter", Vec3(effects.filter));
    composite_.set("uVignette", effects.vignette);
    composite_.set("uVignetteColour", Vec3(effects.vignetteColour));
    composite_.set("uAntialias", effects.antialiasing ? 1 : 0);
    glActiveTexture(GL_TEXTURE1);
    // Without a glow the bloom sampler still needs a texture; the scene itself, weighted by zero, will do.
    glBindTexture(GL_TEXTURE_2D, glow ? glowA_.colour() : scene.colour());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.colour());
    triangle_.draw();
}

}  // namespace platform::sdl_gl

#include "backend/sdl_gl/post_processor.h"

namespace platform::sdl_gl {

namespace {

const char* kBrightFragment = R"(
in vec2 vUv;
out vec4 oColour;
uniform sampler2D uScene;
uniform float uThreshold;
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    float brightness = max(c.r, max(c.g, c.b));
    // A soft knee keeps the glow from switching on and off at the threshold.
    float knee = max(uThreshold * 0.5, 1e-4);
    float soft = clamp(brightness - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-5);
    float contribution = max(soft, brightness - uThreshold) / max(brightness, 1e-4);
    oColour = vec4(c * contribution, 1.0);
}
)";

const char* kBlurFragment = R"(
in vec2 vUv;
out vec4 oColour;
uniform sampler2D uSource;
uniform vec2 uStep;
void main() {
    const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec3 c = texture(uSource, vUv).rgb * w[0];
    for (int i = 1; i < 5; ++i) {
        c += texture(uSource, vUv + uStep * float(i)).rgb * w[i];
        c += texture(uSource, vUv - uStep * float(i)).rgb * w[i];
    }
    oColour = vec4(c, 1.0);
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

}  // namespace

PostProcessor::PostProcessor()
    : bright_("bloom bright pass", FullscreenTriangle::kVertexShader, kBrightFragment),
      blur_("bloom blur", FullscreenTriangle::kVertexShader, kBlurFragment),
      composite_("composite", FullscreenTriangle::kVertexShader, kCompositeFragment) {}

void PostProcessor::bloom(const RenderTarget& scene, const PostEffects& effects) {
    // A glow is soft by nature: a quarter of the resolution each way loses nothing and costs little.
    const int w = scene.width() / 4 > 0 ? scene.width() / 4 : 1;
    const int h = scene.height() / 4 > 0 ? scene.height() / 4 : 1;
    const RenderTarget::Format format{GL_RGBA16F, false, true};
    glowA_.ensure(w, h, format);
    glowB_.ensure(w, h, format);
    glowA_.bind();
    bright_.use();
    bright_.set("uScene", 0);
    bright_.set("uThreshold", effects.bloomThreshold);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.colour());
    triangle_.draw();
    blur_.use();
    blur_.set("uSource", 0);
    // Two rounds of a separable blur, the second wider, give a soft halo.
    for (int round = 0; round < 2; ++round) {
        const float spread = round == 0 ? 1.0f : 1.8f;
        glowB_.bind();
        blur_.set("uStep", Vec2{spread / static_cast<float>(w), 0.0f});
        glBindTexture(GL_TEXTURE_2D, glowA_.colour());
        triangle_.draw();
        glowA_.bind();
        blur_.set("uStep", Vec2{0.0f, spread / static_cast<float>(h)});
        glBindTexture(GL_TEXTURE_2D, glowB_.colour());
        triangle_.draw();
    }
}

void PostProcessor::apply(const RenderTarget& scene, const PostEffects& effects, GLuint outputFramebuffer,
                          int width, int height) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const bool glow = effects.bloom > 0.0f;
    if (glow) bloom(scene, effects);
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

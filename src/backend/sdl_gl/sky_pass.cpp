/*
 * Paints the sky with one triangle over the whole screen, its corners computed from gl_VertexID.
 * The program is built from the two shaders below; draw sets the depth, culling and blend state,
 * hands the environment and sun to the uniforms and draws. The opaque surfaces must already be in
 * the depth buffer. Afterwards depth writes and GL_LESS are restored, while culling and blending
 * stay off.
 */
#include "backend/sdl_gl/sky_pass.h"

namespace platform::sdl_gl {

namespace {

// The triangle sits at the far plane: drawn after the opaque surfaces, only the pixels they left
// uncovered are shaded.
const char* kSkyVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec2 vUv;
out vec4 oColour;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColour;
uniform float uSun;
uniform int uFog;
uniform vec3 uFogColour;
void main() {
    vec2 ndc = vUv * 2.0 - 1.0;
    vec4 nearP = uInvViewProj * vec4(ndc, -1.0, 1.0);
    vec4 farP = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vec3 dir = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
    // Above the horizon towards the top, below it towards the ground: one curve either way. The
    // software renderer runs both sides of a branch, so the choice is made before the one pow.
    bool up = dir.y >= 0.0;
    float height = up ? dir.y : min(-dir.y * 4.0, 1.0);
    vec3 c = mix(uHorizon, up ? uTop : uGround, pow(height, up ? 0.6 : 0.7));
    float toSun = max(dot(dir, -uSunDir), 0.0);
    // Whole powers by squaring: the sun's halo is toSun to the 64th, the haze the 6th.
    float halo = toSun * toSun;
    halo *= halo;
    halo *= halo;
    halo *= halo;
    halo *= halo;
    halo *= halo;
    c += uSunColour * uSun * (smoothstep(0.9985, 0.9995, toSun) * 4.0 + halo * 0.35);
    float low = 1.0 - min(abs(dir.y), 1.0);
    float low2 = low * low;
    if (uFog == 1) c = mix(c, uFogColour, low2 * low2 * low2);
    // The sun's disc is brighter than white: alpha tells the glow how much.
    oColour = vec4(c, clamp((max(c.r, max(c.g, c.b)) - 1.0) * 0.5, 0.0, 1.0));
}
)";

}  // namespace

SkyPass::SkyPass() : program_("sky", kSkyVertex, kSkyFragment) {}

void SkyPass::draw(const RenderFrame& frame, const glm::mat4& viewProjection) {
    const Environment& env = frame.environment;
    glEnable(GL_DEPTH_TEST);
    // The triangle's depth is exactly 1, so GL_LESS would reject it against a buffer cleared to 1.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program_.use();
    program_.set("uInvViewProj", glm::inverse(viewProjection));
    program_.set("uTop", Vec3(env.skyTop));
    program_.set("uHorizon", Vec3(env.skyHorizon));
    program_.set("uGround", Vec3(env.skyGround));
    Vec3 sunDir = frame.sun.direction;
    // A near-zero direction cannot be normalised; straight down puts the sun overhead.
    sunDir = glm::length(sunDir) > 1e-6f ? glm::normalize(sunDir) : Vec3{0.0f, -1.0f, 0.0f};
    program_.set("uSunDir", sunDir);
    program_.set("uSunColour", Vec3(frame.sun.colour));
    program_.set("uSun", frame.sun.present ? frame.sun.intensity : 0.0f);
    program_.set("uFog", env.fog ? 1 : 0);
    program_.set("uFogColour", Vec3(env.fogColour));
    triangle_.draw();
    // glClear obeys the depth mask, so leaving it off would keep later depth clears from working.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace platform::sdl_gl

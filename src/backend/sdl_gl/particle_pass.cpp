/*
 * Draws each particle batch as GL points, sized in the vertex shader and shaped in the fragment
 * shader. The constructor fixes a layout of five floats per particle, and draw() packs the batches
 * into that layout one at a time through a shared scratch vector and vertex buffer. Size, colour,
 * shape and blending are set per batch, while life and scale travel with each particle.
 */
#include "backend/sdl_gl/particle_pass.h"

#include <cmath>

namespace platform::sdl_gl {

namespace {

// Dividing by clip-space w shrinks points with distance: at 360 pixels per metre, a one metre
// particle at w = 10 is 36 pixels wide. The floor on w avoids dividing by zero or a negative at
// and behind the camera.
const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in float aLife;
layout(location = 2) in float aScale;
uniform mat4 uViewProj;
uniform float uPixelsPerMetre;
uniform float uStartSize;
uniform float uEndSize;
uniform vec4 uStartColour;
uniform vec4 uEndColour;
out vec4 vColour;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    float size = mix(uStartSize, uEndSize, aLife) * aScale;
    gl_PointSize = clamp(size * uPixelsPerMetre / max(gl_Position.w, 0.05), 1.0, 250.0);
    vColour = mix(uStartColour, uEndColour, aLife);
}
)";

// r is the squared distance from the middle, so the fade needs no square root: halfway out r is
// 0.25 and alpha is scaled by 0.75 * 0.75 = 0.5625. Dividing d.x by less than 1 pushes pixels
// outwards, which narrows the flame towards its top.
const char* kParticleFragment = R"(
in vec4 vColour;
out vec4 oColour;
uniform int uShape;
void main() {
    vec2 d = gl_PointCoord * 2.0 - 1.0;
    if (uShape == 1) {
        // A flame's tongue: full at the foot, narrowing to a tip (the sprite's y runs downwards).
        float up = 0.5 - 0.5 * d.y;
        d.x /= max(0.08, 1.0 - up * 0.9);
        d.y = d.y * 0.9 + 0.1;
    }
    float r = dot(d, d);
    if (r > 1.0) discard;
    oColour = vec4(vColour.rgb, vColour.a * (1.0 - r) * (1.0 - r));
}
)";

}  // namespace

ParticlePass::ParticlePass() : program_("particles", kParticleVertex, kParticleFragment) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, so vbo_ has to be bound before the
    // attribute pointers are set. The order is position, life, scale, and must match what draw()
    // packs.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void ParticlePass::draw(const RenderFrame& frame, const glm::mat4& viewProjection, int viewportHeight) {
    if (frame.particles.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // With depth writes off, particles do not cut holes in those drawn after them.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glEnable(GL_PROGRAM_POINT_SIZE);
    program_.use();
    program_.set("uViewProj", viewProjection);
    // The clamp keeps the tangent finite and above zero. At 90 degrees it is 1, so a 720 pixel
    // high viewport gives 720 / 2 = 360 pixels per metre at w = 1.
    const float halfFov =
        std::tan(glm::radians(std::fmax(1.0f, std::fmin(frame.camera.fieldOfView, 179.0f))) * 0.5f);
    program_.set("uPixelsPerMetre", static_cast<float>(viewportHeight) / (2.0f * halfFov));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (const ParticleBatch& batch : frame.particles) {
        if (batch.particles.empty()) continue;
        scratch_.clear();
        for (const ParticleItem& p : batch.particles) {
            const float scale = std::isfinite(p.scale) ? std::fmax(0.0f, std::fmin(p.scale, 10.0f)) : 1.0f;
            scratch_.insert(scratch_.end(),
                            {p.position.x, p.position.y, p.position.z, clamp01(p.life), scale});
        }
        // Fresh storage for each batch leaves the draws already issued with their own data.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                     scratch_.data(), GL_STREAM_DRAW);
        // Light added (flames) adds to the glow; what covers (water, smoke) hides the glow behind it.
        if (batch.additive) {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
        } else {
            // The target's alpha holds the glow strength, so covering particles only scale it
            // down: a source alpha of 0.5 over a stored 0.4 leaves 0.2.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        }
        program_.set("uStartSize", batch.startSize);
        program_.set("uEndSize", batch.endSize);
        program_.set("uStartColour", batch.startColour);
        program_.set("uEndColour", batch.endColour);
        program_.set("uShape", batch.shape == ParticleShape::Flame ? 1 : 0);
        glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(batch.particles.size()));
    }
    glBindVertexArray(0);
    glDisable(GL_PROGRAM_POINT_SIZE);
    glDisable(GL_BLEND);
    // Depth writes must come back on, since the mask also blocks clearing the depth buffer.
    glDepthMask(GL_TRUE);
}

}  // namespace platform::sdl_gl

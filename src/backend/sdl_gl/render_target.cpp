/*
 * Builds and frees an offscreen framebuffer whose attachments are textures that later passes can
 * sample. Callers ask for a size and format before drawing, and the GL objects are rebuilt when
 * either differs from what is held. Drawing into it then takes a separate bind, because building
 * leaves the default framebuffer bound.
 */
#include "backend/sdl_gl/render_target.h"

#include <stdexcept>
#include <string>

namespace platform::sdl_gl {

RenderTarget::~RenderTarget() {
    release();
}

// Zeroing the names and size makes a second call harmless and forces the next ensure to build
// afresh.
void RenderTarget::release() {
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteTextures(1, &depth_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    fbo_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

void RenderTarget::ensure(int width, int height, const Format& format) {
    // A minimised window can give 0 x 0, which is raised to 1 x 1 so the attachments have texels.
    width = width > 0 ? width : 1;
    height = height > 0 ? height : 1;
    if (fbo_ && width == width_ && height == height_ && format.colourFormat == format_.colourFormat &&
        format.depth == format_.depth && format.linear == format_.linear) {
        return;
    }
    // Must come before the new size is stored, since it zeroes width_ and height_.
    release();
    format_ = format;
    width_ = width;
    height_ = height;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    const GLint filter = format.linear ? GL_LINEAR : GL_NEAREST;
    if (format.colourFormat) {
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, format.colourFormat, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    } else {
        // With no colour texture, drawing and reading colour are switched off, as older GL
        // otherwise calls a depth-only framebuffer incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    if (format.depth) {
        glGenTextures(1, &depth_);
        glBindTexture(GL_TEXTURE_2D, depth_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        // Outside the map counts as lit.
        const float border[] = {1.0f, 1.0f, 1.0f, 1.0f};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Nothing half-built is kept, so a later call tries again instead of returning early.
        release();
        throw std::runtime_error("offscreen framebuffer incomplete (status " + std::to_string(status) + ")");
    }
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

}  // namespace platform::sdl_gl

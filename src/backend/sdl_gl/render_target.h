#pragma once
// An offscreen framebuffer: one colour texture (optional) and a depth texture
// (optional), both sampled by later passes.

#include <epoxy/gl.h>

namespace platform::sdl_gl {

class RenderTarget {
public:
    struct Format {
        GLint colourFormat = GL_RGBA16F;  // 0: no colour attachment
        bool depth = true;
        // Linear filtering when sampled (blur passes); nearest otherwise.
        bool linear = true;
    };

    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the attachments when the size or format changed. Throws std::runtime_error when the
    // driver refuses the combination.
    void ensure(int width, int height, const Format& format);
    void bind() const;
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint colour() const { return colour_; }
    GLuint depth() const { return depth_; }
    GLuint framebuffer() const { return fbo_; }

private:
    void release();

    GLuint fbo_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    Format format_{};
};

}  // namespace platform::sdl_gl

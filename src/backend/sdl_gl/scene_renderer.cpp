#include "backend/sdl_gl/scene_renderer.h"

#include "backend/sdl_gl/camera_math.h"

namespace platform::sdl_gl {

void SceneRenderer::render(const RenderFrame& frame, GLuint outputFramebuffer, int width, int height) {
    width = width > 0 ? width : 1;
    height = height > 0 ? height : 1;
    if (!frame.hasCamera) {
        glBindFramebuffer(GL_FRAMEBUFFER, outputFramebuffer);
        glViewport(0, 0, width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    viewProjection_ =
        CameraMath::viewProjection(frame.camera, static_cast<float>(width) / static_cast<float>(height));

    shadows_.render(frame, meshes_);

    // Without effects the picture goes straight to the output; with them, through a picture of its own
    // (high range only for the glow, which needs values above 1).
    const bool effects = frame.post.any();
    if (effects) {
        picture_.ensure(width, height,
                        RenderTarget::Format{frame.post.bloom > 0.0f ? GL_RGBA16F : GL_RGBA8, true, true});
        picture_.bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, outputFramebuffer);
        glViewport(0, 0, width, height);
    }
    const Colour clear = frame.camera.clearColour;
    glClearColor(clear.x, clear.y, clear.z, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    surfaces_.draw(frame, viewProjection_, meshes_, shadows_, false);
    if (frame.camera.clearToSky) sky_.draw(frame, viewProjection_);
    surfaces_.draw(frame, viewProjection_, meshes_, shadows_, true);
    lines_.draw(frame, viewProjection_);
    particles_.draw(frame, viewProjection_, height);

    if (effects) post_.apply(picture_, frame.post, outputFramebuffer, width, height);
}

}  // namespace platform::sdl_gl

/*
 * Turns one frame description into a finished picture by running the passes in a fixed order:
 * shadows, opaque surfaces, sky, see-through surfaces, lines, particles, then post effects. The
 * quality path is settled before any surface is drawn, and may be lowered by missing features, by
 * the surface pass or by a failed shadow pass. The passes share the mesh cache and one
 * view-projection matrix.
 */
#include "backend/sdl_gl/scene_renderer.h"

#include <chrono>
#include <stdexcept>

#include "backend/sdl_gl/camera_math.h"

namespace platform::sdl_gl {

void SceneRenderer::setReporter(std::function<void(const std::string&)> report) {
    // Copied here first, because the next line moves the function away.
    report_ = report;
    surfaces_.setReporter(std::move(report));
}

void SceneRenderer::withoutFeatures(Features missing) {
    // Features are taken away but never given back, and the message goes out only on the change
    // from present to missing, so repeated calls stay silent.
    if (!missing.shadowMaps && features_.shadowMaps) {
        features_.shadowMaps = false;
        fallBack("renderer: no shadow maps on this GL context; drawing without shadows");
    }
}

void SceneRenderer::fallBack(const std::string& what) {
    if (report_) report_(what);
}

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
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    viewProjection_ = CameraMath::viewProjection(frame.camera, aspect);
    // Models nothing shows any more are let go now and then, not every frame.
    if (++frames_ % 600 == 0) meshes_.dropUnused();

    auto started = std::chrono::steady_clock::now();
    // Timing waits for each pass to finish; only a benchmark asks for it.
    const auto lap = [&](double& into) {
        // With timing off the pass times stay at the zeros set below.
        if (!timing_) return;
        glFinish();
        const auto now = std::chrono::steady_clock::now();
        into = std::chrono::duration<double, std::milli>(now - started).count();
        started = now;
    };
    passTimes_ = {};
    RenderQuality quality = qualityOf(frame);
    if (!features_.shadowMaps) quality = RenderQuality::Low;
    quality = surfaces_.available(quality, frame);
    if (quality != RenderQuality::Low) {
        try {
            shadows_.render(frame, meshes_, pathOf(quality).cascades, aspect);
        } catch (const std::runtime_error& e) {
            // Remembers the failure, so later frames go straight to Low instead of trying the
            // shadow maps again.
            withoutFeatures({false});
            quality = RenderQuality::Low;
        }
    }
    // Stored after the fallbacks, so it names the path really drawn, not the one the sun asked
    // for.
    lastQuality_ = quality;
    lap(passTimes_.shadows);

    // Glow and vignette lie over the finished picture; grading and smoothing read it back, so only they
    // need a picture of its own.
    const bool effects = frame.post.any();
    const bool throughPicture = effects && PostProcessor::needsPicture(frame.post);
    if (throughPicture) {
        picture_.ensure(width, height, RenderTarget::Format{GL_RGBA8, true, true});
        picture_.bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, outputFramebuffer);
        glViewport(0, 0, width, height);
    }
    const Colour clear = frame.camera.clearColour;
    // Alpha holds each pixel's glow: none until something bright is drawn.
    glClearColor(clear.x, clear.y, clear.z, 0.0f);
    // glClear obeys the depth mask, so with writes left off the old depth would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Takes up the time spent on binding and clearing, which would otherwise be counted as the
    // opaque pass.
    double setup = 0.0;
    lap(setup);
    // The last argument picks the half drawn: false for opaque surfaces here, true for see-through
    // ones after the sky, so that they blend over it.
    surfaces_.draw(frame, viewProjection_, meshes_, shadows_, quality, false);
    lap(passTimes_.opaque);
    if (frame.camera.clearToSky) sky_.draw(frame, viewProjection_);
    surfaces_.draw(frame, viewProjection_, meshes_, shadows_, quality, true);
    lines_.draw(frame, viewProjection_);
    particles_.draw(frame, viewProjection_, height);

    lap(passTimes_.rest);
    if (throughPicture) {
        post_.apply(picture_, frame.post, outputFramebuffer, width, height);
    } else if (effects) {
        post_.overlay(frame.post, outputFramebuffer, width, height);
    }
    lap(passTimes_.post);
}

}  // namespace platform::sdl_gl

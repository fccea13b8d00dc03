#pragma once
// The SDL window with its OpenGL 3.3 core context. SDL's video, event, game
// controller and sensor parts live as long as the window.

#include <SDL.h>

#include <string>

#include "backend/sdl_gl/window_options.h"

namespace platform::sdl_gl {

class GlWindow {
public:
    // Throws std::runtime_error naming what SDL or the driver refused.
    explicit GlWindow(const WindowOptions& options);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_GLContext context() const { return context_; }
    // Size in window points (input coordinates) and in framebuffer pixels.
    void size(int& width, int& height) const;
    void drawableSize(int& width, int& height) const;
    void swap() const { SDL_GL_SwapWindow(window_); }
    bool fullscreen() const;
    // False (the window as it was) when the system refuses.
    bool setFullscreen(bool on);
    // The GL driver, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string renderer() const;

    // SDL's video starts with a driver that puts windows on a screen (not the offscreen or dummy one,
    // unless SDL_VIDEODRIVER asks for it).
    static bool displayAvailable();

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace platform::sdl_gl

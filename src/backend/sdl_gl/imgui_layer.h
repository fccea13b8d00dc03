#pragma once
// Dear ImGui over the window, through its stock SDL2 and OpenGL3 backends:
// the screens, controls and overlays are drawn into its draw lists each frame.

#include <SDL.h>

#include <memory>

#include "backend/sdl_gl/font_set.h"
#include "backend/sdl_gl/font_texture.h"

struct ImGuiContext;

namespace platform::sdl_gl {

class ImGuiLayer {
public:
    ImGuiLayer(SDL_Window* window, SDL_GLContext context);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // True when ImGui used the event for itself.
    bool processEvent(const SDL_Event& event);
    void beginFrame();
    // Draws the frame's lists into the framebuffer bound now.
    void endFrame();
    bool wantsPointer() const;
    const FontSet& fonts() const { return fonts_; }
    const FontTexture& fontTexture() const { return *fontTexture_; }

private:
    ImGuiContext* context_ = nullptr;
    FontSet fonts_;
    std::unique_ptr<FontTexture> fontTexture_;
    bool inFrame_ = false;
    // The pointer's cursor over the window: the system arrow, always shown.
    SDL_Cursor* arrow_ = nullptr;
};

}  // namespace platform::sdl_gl

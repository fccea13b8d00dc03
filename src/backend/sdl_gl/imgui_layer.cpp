#include "backend/sdl_gl/imgui_layer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <stdexcept>

namespace platform::sdl_gl {

ImGuiLayer::ImGuiLayer(SDL_Window* window, SDL_GLContext context) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // No layout file next to the game: nothing of ImGui's own is kept between runs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (!ImGui_ImplSDL2_InitForOpenGL(window, context)) {
        ImGui::DestroyContext(context_);
        throw std::runtime_error("ImGui cannot attach to the SDL window");
    }
    // Nothing of ImGui's own asks for another cursor than the arrow, so it is set once here: left to
    // ImGui, the cursor is set again every frame, and each time the window system is called.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (arrow_) SDL_SetCursor(arrow_);
    SDL_ShowCursor(SDL_ENABLE);
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(context_);
        if (arrow_) SDL_FreeCursor(arrow_);
        throw std::runtime_error("ImGui cannot start its OpenGL 3 renderer");
    }
    // The stock renderer makes its font texture with its shaders, four bytes a texel, from whatever
    // the atlas holds: made now, it holds ImGui's small built-in font, and that texture gives way to
    // ours.
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts->Clear();
    fonts_.load(*io.Fonts);
    fontTexture_ = std::make_unique<FontTexture>(*io.Fonts);
}

ImGuiLayer::~ImGuiLayer() {
    ImGui::SetCurrentContext(context_);
    if (inFrame_) ImGui::EndFrame();
    fontTexture_.reset();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
    if (arrow_) SDL_FreeCursor(arrow_);
}

bool ImGuiLayer::processEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(context_);
    return ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::beginFrame() {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    inFrame_ = true;
}

void ImGuiLayer::endFrame() {
    if (!inFrame_) return;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    inFrame_ = false;
}

bool ImGuiLayer::wantsPointer() const {
    return ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureMouse;
}

}  // namespace platform::sdl_gl

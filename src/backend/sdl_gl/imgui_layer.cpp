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
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(context_);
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

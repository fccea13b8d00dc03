#pragma once
// One open game window and everything that draws, sounds and listens in it.
// The runner drives it a frame at a time; tests drive it directly. The
// window's own keys: F11 switches fullscreen, F12 writes a screenshot into the
// screenshot folder and says where on screen and in the log.

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/sdl_gl/audio_output.h"
#include "backend/sdl_gl/frame_stats.h"
#include "backend/sdl_gl/gl_window.h"
#include "backend/sdl_gl/imgui_layer.h"
#include "backend/sdl_gl/input_router.h"
#include "backend/sdl_gl/minimap_painter.h"
#include "backend/sdl_gl/pixels.h"
#include "backend/sdl_gl/render_target.h"
#include "backend/sdl_gl/save_notice_strip.h"
#include "backend/sdl_gl/scene_renderer.h"
#include "backend/sdl_gl/screen_message.h"
#include "backend/sdl_gl/screen_renderer.h"
#include "backend/sdl_gl/sound_recorder.h"
#include "backend/sdl_gl/still_batches.h"
#include "backend/sdl_gl/wheel_dust.h"
#include "backend/sdl_gl/window_options.h"

namespace platform {
class Engine;
}

namespace platform::sdl_gl {

class WindowSession {
public:
    // Throws std::runtime_error when the window or its GL context cannot be made.
    WindowSession(Engine& engine, const WindowOptions& options);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Events, then (unless the window is in the background) one engine step of `realSeconds`, then
    // drawing and sound. False once the game or the window asked to quit.
    bool frame(double realSeconds);
    // Reads and hands on the waiting SDL events.
    void pollEvents();
    // Draws the engine's current state without stepping it.
    void render();
    // The last frame drawn, as shown.
    Pixels capture() const;

    // The window is in the background: the engine stands still and the sound is silent.
    bool suspended() const { return suspended_; }
    const FrameStats& stats() const { return stats_; }
    // Times the parts of render() outside the 3D scene apart, in milliseconds, each drawn to the end
    // (which slows the frame a little): for the benchmarks.
    struct StageTimes {
        double collect = 0.0;    // gathering the frame from the scene
        double interface = 0.0;  // the driving controls, screens, mini-map, labels and notices
        double present = 0.0;    // putting the picture in the window and swapping
    };
    void setStageTiming(bool on) { stageTiming_ = on; }
    const StageTimes& stageTimes() const { return stageTimes_; }
    InputRouter& input() { return input_; }
    GlWindow& window() { return window_; }
    AudioOutput& audio() { return recorder_ ? recorder_->output() : audio_; }
    // The sound recording, when the options asked for one.
    SoundRecorder* recorder() { return recorder_ ? &*recorder_ : nullptr; }
    // What the player is being told about the saved progress.
    const SaveNoticeStrip& saveNotice() const { return saveNotice_; }
    const FontSet& fonts() const { return imgui_.fonts(); }
    const FontTexture& fontTexture() const { return imgui_.fontTexture(); }
    SceneRenderer& sceneRenderer() { return scene_; }
    // Still things far off draw merged (on unless a test compares them with drawing one by one).
    void setMergingStill(bool on) { mergeStill_ = on; }
    const StillBatches& stillBatches() const { return still_; }
    const WheelDust& wheelDust() const { return dust_; }
    const ScreenMessage& message() const { return message_; }
    // What F11 does: fullscreen on or off. False when the system refused.
    bool toggleFullscreen();
    // What F12 does, after the frame it is pressed in has been drawn: the file written, or none (the
    // reason is in the log and on screen).
    std::optional<std::filesystem::path> saveScreenshot();

private:
    void handleWindowEvent(const SDL_WindowEvent& e);
    // The window's own keys; true when the event was one of them.
    bool windowKey(const SDL_Event& e);
    void tellWindowChanged();
    void drawInterface(const RenderFrame& frame, int width, int height);

    Engine& engine_;
    GlWindow window_;
    ImGuiLayer imgui_;
    SceneRenderer scene_;
    StillBatches still_;
    WheelDust dust_;
    ScreenRenderer screens_;
    MinimapPainter minimap_;
    InputRouter input_;
    AudioOutput audio_;
    std::optional<SoundRecorder> recorder_;
    RenderTarget shown_;
    FrameStats stats_;
    SaveNoticeStrip saveNotice_;
    ScreenMessage message_;
    std::optional<std::filesystem::path> screenshotFolder_;
    std::function<void(int, int, bool)> onWindowChanged_;
    bool screenshotAsked_ = false;
    bool suspended_ = false;
    bool stageTiming_ = false;
    bool mergeStill_ = true;
    StageTimes stageTimes_;
};

}  // namespace platform::sdl_gl

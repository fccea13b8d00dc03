/*
 * Joins the engine to an SDL window: each frame() polls events, steps the engine, draws, and then
 * deals with screenshots and sound. The picture is built in the off-screen target shown_, first
 * the scene and then the interface, and copied to the window at the end, so capture() can read it
 * back later. suspended_, set by window events, stops the engine's step and the notices' clocks
 * while drawing goes on. Size and pointer state are passed on after the events and before the
 * step, so the game works with current values.
 */
#include "backend/sdl_gl/window_session.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "backend/sdl_gl/ad_overlay_painter.h"
#include "backend/sdl_gl/frame_collector.h"
#include "backend/sdl_gl/render_quality.h"
#include "platform/ads/ad_service.h"
#include "platform/engine.h"
#include "platform/ui/canvas_viewport.h"

namespace platform::sdl_gl {

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// When stage timing is on: the stage since `from` is drawn to its end, its milliseconds go `into` (unless
// it is not one of the timed stages) and the clock restarts.
void lap(bool on, double* into, std::chrono::steady_clock::time_point& from) {
    if (!on) return;
    // GL only queues its commands, so without this wait the clock would measure how long they took
    // to hand over, not to draw.
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    if (into) *into = std::chrono::duration<double, std::milli>(now - from).count();
    from = now;
}

}  // namespace

// The ImGui layer takes its window and context from window_, so window_ has to be built first;
// members are built in the order the class declares them, whatever the order here. The speakers
// stay off when muted and also when recording, where the recorder takes the sound instead.
WindowSession::WindowSession(Engine& engine, const WindowOptions& options)
    : engine_(engine),
      window_(options),
      imgui_(window_.window(), window_.context()),
      input_(engine),
      audio_(options.mute || options.recordSound ? AudioOutput::Mode::Off : AudioOutput::Mode::Speakers),
      screenshotFolder_(options.screenshotFolder),
      onWindowChanged_(options.onWindowChanged) {
    engine_.log().info("window: OpenGL on " + window_.renderer());
    scene_.setReporter([this](const std::string& line) { engine_.log().info(line); });
    if (!audio_.problem().empty()) engine_.log().info(audio_.problem());
    if (options.recordSound) {
        recorder_.emplace(*options.recordSound);
        if (!recorder_->problem().empty()) engine_.log().error(recorder_->problem());
    }
    if (!imgui_.fonts().missing().empty()) {
        // A warning, which reaches stderr: the player sees the plain font and should learn why.
        engine_.log().warning("no font file found through fontconfig for " + imgui_.fonts().missing() +
                              " (install fonts-dejavu-core); the built-in font stands in");
    }
    // Switched off again by the destructor, so the engine keeps this setting only as long as there
    // is a session to draw its interface.
    engine_.setInterfacePass(true);
    int w = 0, h = 0;
    window_.size(w, h);
    // Set here as well as in pollEvents(), so the size is known before the first frame.
    engine_.screen().setSize(w, h);
    input_.setWindowSize(w, h);
    // The shape it opened with is the one to come back to, until the player changes it.
    tellWindowChanged();
}

WindowSession::~WindowSession() {
    engine_.setInterfacePass(false);
}

void WindowSession::handleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        // Losing focus counts as being in the background even when the window is still visible.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            suspended_ = true;
            audio().setSuspended(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            suspended_ = false;
            audio().setSuspended(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            engine_.app().quit();
            break;
        // SDL sends this for a resize by the player and for one made by code, so a fullscreen
        // switch may be told here as well as by toggleFullscreen().
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            tellWindowChanged();
            break;
        default:
            break;
    }
}

void WindowSession::tellWindowChanged() {
    if (!onWindowChanged_) return;
    const bool full = window_.fullscreen();
    int w = 0, h = 0;
    window_.size(w, h);
    onWindowChanged_(w, h, full);
}

bool WindowSession::toggleFullscreen() {
    const bool on = !window_.fullscreen();
    if (!window_.setFullscreen(on)) {
        engine_.log().warning(std::string("window: cannot ") + (on ? "fill the screen" : "leave fullscreen") +
                              ": " + SDL_GetError());
        return false;
    }
    // Told only after the switch worked; a refused one leaves the listener with the old state.
    tellWindowChanged();
    return true;
}

// True means the key was used up here, and pollEvents() then keeps it from the game's input.
// Repeats are not acted on, or holding F11 would flip the window back and forth.
bool WindowSession::windowKey(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    switch (e.key.keysym.sym) {
        case SDLK_F11:
            toggleFullscreen();
            return true;
        case SDLK_F12:
            // Written once the frame is drawn, so the picture is what the player saw.
            screenshotAsked_ = true;
            return true;
        default:
            return false;
    }
}

std::optional<std::filesystem::path> WindowSession::saveScreenshot() {
    if (!screenshotFolder_) return std::nullopt;
    std::error_code ec;
    // The form with an error code does not throw, so a folder that cannot be made does not end the
    // run from here.
    std::filesystem::create_directories(*screenshotFolder_, ec);
    // tanker-<date>-<time>.png, with a number after it when two come in one second.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path file = *screenshotFolder_ / (std::string("tanker-") + stamp + ".png");
    // The first picture in a second has no number, the next ends in -2, then -3.
    for (int n = 2; std::filesystem::exists(file, ec) && n < 1000; ++n) {
        file = *screenshotFolder_ / (std::string("tanker-") + stamp + "-" + std::to_string(n) + ".png");
    }
    std::string error;
    if (!capture().savePng(file.string(), error)) {
        engine_.log().error("screenshot: " + error);
        message_.show("The screenshot could not be written: " + error);
        return std::nullopt;
    }
    engine_.log().info("screenshot: saved to " + file.string());
    message_.show("Screenshot saved to " + file.string());
    return file;
}

// ImGui sees each event first, then the window's own handling, and the game's input gets what
// windowKey() did not take. The queue is emptied before the size is read, so several resizes in
// one frame pass on only the last size.
void WindowSession::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        imgui_.processEvent(e);
        if (e.type == SDL_QUIT) engine_.app().quit();
        if (e.type == SDL_WINDOWEVENT) handleWindowEvent(e.window);
        if (windowKey(e)) continue;
        input_.handle(e);
    }
    int w = 0, h = 0;
    window_.size(w, h);
    engine_.screen().setSize(w, h);
    input_.setWindowSize(w, h);
    // Asked after the loop, when ImGui has been given all of this frame's events.
    input_.setImGuiWantsPointer(imgui_.wantsPointer());
}

bool WindowSession::frame(double realSeconds) {
    const bool wasSuspended = suspended_;
    pollEvents();
    // Back from the background: the time away is not game time.
    if (wasSuspended && !suspended_) realSeconds = 0.0;
    // A quit found among the events ends the frame before anything is stepped or drawn.
    if (engine_.app().quitRequested()) return false;
    if (!suspended_) {
        // Comes after polling, so the input is complete, and stays outside the measured step time.
        input_.beforeStep();
        const auto start = std::chrono::steady_clock::now();
        engine_.step(realSeconds);
        stats_.step = secondsSince(start);
    } else {
        stats_.step = 0.0;
    }
    // Time in the background does not count: the player has not read the notice yet.
    saveNotice_.update(engine_.settings().notices(), suspended_ ? 0.0 : realSeconds);
    message_.update(suspended_ ? 0.0 : realSeconds);
    render();
    // The request is cleared before saving, so a failed save is not tried again each frame. The
    // message it shows is first drawn in the next frame and so is not in its own picture.
    if (screenshotAsked_) {
        screenshotAsked_ = false;
        saveScreenshot();
    }
    if (recorder_) {
        recorder_->frame(engine_, suspended_ ? 0.0 : realSeconds);
    } else {
        audio_.sync(engine_);
    }
    ++stats_.frames;
    // The step itself may have asked to quit; this frame is still drawn and counted, and the
    // caller stops after it.
    return !engine_.app().quitRequested();
}

// Order decides what covers what: ImGui puts the background list under the foreground list, and
// within a list later calls cover earlier ones. Moving a call therefore changes what the player
// can see. All of them must stay between beginFrame() and endFrame().
void WindowSession::drawInterface(const RenderFrame& frame, int width, int height) {
    imgui_.beginFrame();
    const CanvasViewport view(width, height);
    // Behind: the driving controls, then the screens over them and the mini-map on the screens.
    ImDrawList& back = *ImGui::GetBackgroundDrawList();
    input_.controls().draw(back, view);
    screens_.drawScreens(engine_, back, imgui_.fonts(), width, height);
    minimap_.draw(engine_, back, view, frame);
    // In front: the immediate-mode labels, and the ads over everything.
    ImDrawList& front = *ImGui::GetForegroundDrawList();
    screens_.drawLabels(engine_, front, imgui_.fonts());
    // An engine without an ad service gives null here and simply has no overlay.
    if (AdService* ads = engine_.findService<AdService>()) {
        AdOverlayPainter::draw(front, imgui_.fonts(), view, ads->overlay(),
                               ads->config().rewardedVideoDuration, width, height);
    }
    // Above the ads too: losing progress matters more than any of them.
    saveNotice_.draw(front, imgui_.fonts(), view);
    message_.draw(front, imgui_.fonts(), view);
    imgui_.endFrame();
}

void WindowSession::render() {
    const auto start = std::chrono::steady_clock::now();
    int pw = 0, ph = 0, w = 0, h = 0;
    // Two sizes are needed because they differ on a high-density display: a window of 1280x720
    // points may have 2560x1440 pixels. The scene and the final copy use pixels, the interface
    // uses the window's size.
    window_.drawableSize(pw, ph);
    window_.size(w, h);
    shown_.ensure(pw, ph, RenderTarget::Format{GL_RGBA8, true, false});

    auto stage = start;
    lap(stageTiming_, nullptr, stage);
    RenderFrame frame = FrameCollector::collect(engine_, mergeStill_ ? &still_ : nullptr);
    lap(stageTiming_, &stageTimes_.collect, stage);
    // The dust needs the collected frame to learn the quality level, and its sprites must be in
    // the frame before scene_.render() draws it, so it sits between the two.
    dust_.update(engine_, pathOf(qualityOf(frame)).effectDetail);
    dust_.addTo(frame);
    scene_.render(frame, shown_.framebuffer(), pw, ph);

    shown_.bind();
    // Restarts the clock without storing anything, so the time for dust and scene is not counted
    // as interface time.
    lap(stageTiming_, nullptr, stage);
    drawInterface(frame, w, h);
    lap(stageTiming_, &stageTimes_.interface, stage);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, shown_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both rectangles have the same size, so this copies pixel for pixel with no scaling.
    glBlitFramebuffer(0, 0, pw, ph, 0, 0, pw, ph, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window_.swap();
    lap(stageTiming_, &stageTimes_.present, stage);
    // Taken after the swap, so with vsync on it can include the wait for the display.
    stats_.render = secondsSince(start);
}

// Reads back what the last render() left in shown_, interface included, and needs the GL context
// to be current. A target without a size gives an empty picture.
Pixels WindowSession::capture() const {
    const int w = shown_.width(), h = shown_.height();
    if (w <= 0 || h <= 0) return {};
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, shown_.framebuffer());
    // Keeps the rows packed w * 4 bytes apart, which the stride below relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run bottom up; pictures run top down.
    std::vector<std::uint8_t> rows(raw.size());
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        // With a height of 720, picture row 0 comes from GL row 719 and row 719 from GL row 0.
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * stride), stride,
                    rows.begin() + static_cast<std::ptrdiff_t>(y * stride));
    }
    // What is shown is opaque, whatever alpha the passes left behind.
    for (std::size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
    return Pixels(w, h, std::move(rows));
}

}  // namespace platform::sdl_gl

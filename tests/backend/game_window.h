#pragma once
// The whole game in a hidden window, as a player starts it: an engine with its
// saved settings in a fresh temporary folder, the game's six scenes from the
// shipped level files, the main menu loaded and a window session on it. Tests
// step it a frame at a time, press the named buttons through the interface,
// move the truck through physics and read back what the window showed.
//
// A run starts with open(); nothing is made before it, so a test can run
// several games one after another (each its own engine and window).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "backend/sdl_gl/camera_math.h"
#include "backend/sdl_gl/frame_collector.h"
#include "backend/sdl_gl/pixels.h"
#include "backend/sdl_gl/window_options.h"
#include "backend/sdl_gl/window_session.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/obstacles.h"
#include "game/state/game_constants.h"
#include "level_data/assets_dir.h"
#include "level_data/game_world_data.h"
#include "platform/ads/ad_service.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/canvas_viewport.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "scenes/game_scenes.h"
#include "scenes/gameplay_names.h"
#include "scenes/scene_names.h"

namespace window_testing {

class GameWindow {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    GameWindow() = default;
    ~GameWindow() { close(); }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // A fresh game on the main menu. `before` may write saved settings before any scene starts.
    // `window` may change how the window opens (a screenshot folder, a listener for its changes).
    void open(int width, int height, const std::function<void(platform::SettingsStore&)>& before = {},
              const std::function<void(platform::sdl_gl::WindowOptions&)>& window = {}) {
        close();
        width_ = width;
        height_ = height;
        folder_ = makeFolder();
        tanker::GameConstants::resetToInitialValues();
        platform::EngineConfig config;
        config.dataDir = folder_;
        engine_ = std::make_unique<platform::Engine>(config);
        if (before) before(engine_->settings());
        tanker::registerGameScenes(*engine_, world());
        engine_->loadSceneNow(tanker::scene_names::kMainMenu);
        platform::sdl_gl::WindowOptions options;
        options.width = width;
        options.height = height;
        options.hidden = true;
        options.mute = true;
        options.vsync = false;
        if (window) window(options);
        session_ = std::make_unique<platform::sdl_gl::WindowSession>(*engine_, options);
    }
    // The folder of this game's saved settings.
    const std::filesystem::path& dataFolder() const { return folder_; }

    // Shuts the game down the way the window runner does, then drops the window and the folder.
    void close() {
        if (engine_) engine_->shutdown();
        session_.reset();
        engine_.reset();
        if (!folder_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(folder_, ec);
            folder_.clear();
        }
    }

    platform::Engine& engine() { return *engine_; }
    platform::sdl_gl::WindowSession& session() { return *session_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::string sceneName() { return engine_->activeScene().name(); }
    double now() { return engine_->time().time(); }

    // ---- stepping -------------------------------------------------------------------------------

    void frames(int n) {
        for (int i = 0; i < n; ++i) session_->frame(kFrame);
    }
    // Until `seconds` of game time have passed; bounded, since a stopped clock never gets there.
    bool runFor(double seconds) {
        const double until = now() + seconds;
        const auto budget = static_cast<std::int64_t>(seconds / kFrame) * 3 + 30;
        for (std::int64_t i = 0; i < budget && now() < until; ++i) session_->frame(kFrame);
        return now() >= until;
    }
    // Frames until `done` holds, at most `maxFrames`; false when it never did.
    bool waitFor(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            session_->frame(kFrame);
        }
        return done();
    }
    bool waitForScene(const std::string& name, int maxFrames = 600) {
        return waitFor([&] { return sceneName() == name; }, maxFrames);
    }

    // ---- the screens ----------------------------------------------------------------------------

    // Any object of the active scene, hidden ones too; nullptr when there is none.
    platform::GameObject* find(const std::string& name) { return engine_->activeScene().findByName(name); }
    platform::GameObject& named(const std::string& name) {
        platform::GameObject* o = find(name);
        if (!o) throw std::runtime_error("no object '" + name + "' in " + sceneName());
        return *o;
    }
    bool shown(const std::string& name) {
        platform::GameObject* o = find(name);
        return o && o->activeInHierarchy();
    }
    // Clicks the named element the way a pointer does and runs the frame that delivers it; false
    // when the interface refuses (hidden, covered, not interactable).
    bool press(const std::string& name) {
        platform::GameObject* o = find(name);
        if (!o) return false;
        auto* target = o->getComponent<platform::Selectable>();
        if (!target || !engine_->service<platform::UiSystem>().click(*target)) return false;
        session_->frame(kFrame);
        return true;
    }
    // Where a screen object lies in the window, in window pixels.
    platform::Rect windowRect(const std::string& name) {
        const platform::Rect r = named(name).requireComponent<platform::ScreenRect>().worldRect();
        const platform::CanvasViewport view(width_, height_);
        const platform::Vec2 p = view.toWindow({r.x, r.y});
        return {p.x, p.y, r.width * view.scale(), r.height * view.scale()};
    }

    // From the consent panel to a level's objective dialog by the buttons a player presses, with
    // the dialog up for three seconds of game time. Adds a test failure naming the step that failed.
    // A level after the first needs its unlock in the saved settings (open's `before`).
    bool intoLevel(int level) {
        namespace b = tanker::scene_names::buttons;
        namespace n = tanker::scene_names;
        const auto step = [&](bool ok, const std::string& what) {
            if (!ok) ADD_FAILURE() << what << " (scene " << sceneName() << ")";
            return ok;
        };
        frames(2);
        return step(press(b::kAcceptPolicy), "accept the privacy policy") &&
               step(press(b::kPlay), "press Play") &&
               step(waitForScene(n::kModeSelection), "mode selection") &&
               step(press(b::kCareer), "press Career") &&
               step(waitForScene(n::kLevelSelection), "level selection") &&
               step(press(b::levelButton(level)), "press level " + std::to_string(level)) &&
               step(waitForScene(n::kCharacterSelection), "the shop") &&
               step(press(b::kShopPlay), "press the shop's Play") &&
               step(waitForScene(n::kGamePlay, 600), "into play") && step(runFor(3.0), "three seconds") &&
               step(shown(tanker::gameplay_names::kDialog), "the objective dialog is up");
    }
    // The level with its dialog closed: the truck is ready to drive.
    bool drivingLevel(int level) {
        if (!intoLevel(level)) return false;
        if (!press(tanker::gameplay_names::kDialogClose)) {
            ADD_FAILURE() << "the objective dialog's OK cannot be pressed";
            return false;
        }
        frames(2);
        closeAds();
        return !shown(tanker::gameplay_names::kDialog);
    }
    // The player closes a full-screen ad that is up, as its close button does.
    void closeAds() {
        auto& ads = engine_->service<platform::AdService>();
        if (ads.interstitialShowing()) ads.closeInterstitial();
        if (ads.rewardedShowing()) ads.closeRewarded();
        session_->frame(kFrame);
    }

    // ---- the truck and the level's zones --------------------------------------------------------

    platform::VehicleController* truck() { return platform::activePlayerVehicle(*engine_); }
    tanker::GamePlayManager* manager() { return engine_->findObjectOfType<tanker::GamePlayManager>(); }
    // The active trigger zone with this tag ("Fuel", "CheckPoint") nearest the truck.
    tanker::Obstacles* zone(const std::string& tag) {
        tanker::Obstacles* best = nullptr;
        float bestDistance = INFINITY;
        const platform::Vec3 at = truck() ? truck()->transform().position() : platform::Vec3{0.0f};
        for (tanker::Obstacles* z : engine_->findObjectsOfType<tanker::Obstacles>()) {
            if (!z->gameObject().activeInHierarchy() || !z->gameObject().compareTag(tag)) continue;
            const float d = glm::length(z->transform().position() - at);
            if (d < bestDistance) bestDistance = d, best = z;
        }
        return best;
    }
    // Puts the truck on the ground at `target + offset`, facing `target` and rolling towards it at
    // `speed` m/s: physics carries it the rest of the way.
    void rollTruckInto(platform::Vec3 target, platform::Vec3 offset, float speed) {
        platform::VehicleController* v = truck();
        if (!v) throw std::runtime_error("no player truck");
        auto& body = v->gameObject().requireComponent<platform::Rigidbody>();
        const float restingHeight = v->transform().position().y;
        const platform::Vec3 heading = glm::normalize(platform::Vec3{-offset.x, 0.0f, -offset.z});
        body.setPosition({target.x + offset.x, restingHeight + 0.05f, target.z + offset.z});
        body.setRotation(platform::lookRotation(heading));
        body.setAngularVelocity(platform::Vec3{0.0f});
        body.setVelocity(heading * speed);
        body.wakeUp();
    }

    // ---- what the window shows ------------------------------------------------------------------

    // The last frame drawn. With TANKER_WINDOW_TEST_SHOTS set to a folder it is also written there
    // as <test>-<n>-<label>.png for a person to look at.
    platform::sdl_gl::Pixels capture(const std::string& label = "shot") {
        platform::sdl_gl::Pixels shot = session_->capture();
        if (const char* dir = std::getenv("TANKER_WINDOW_TEST_SHOTS")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "game";
            for (char& c : name) {
                if (c == '/') c = '_';
            }
            std::string error;
            shot.savePng(
                std::string(dir) + "/" + name + "-" + std::to_string(++shots_) + "-" + label + ".png", error);
        }
        return shot;
    }
    // The same game state drawn again with `hidden` switched off: what lies behind it.
    platform::sdl_gl::Pixels captureWithout(platform::GameObject& hidden, const std::string& label) {
        hidden.setActive(false);
        session_->render();
        platform::sdl_gl::Pixels behind = capture(label);
        hidden.setActive(true);
        session_->render();
        return behind;
    }
    // A square of `half` window pixels either side of where the ground point `world` shows.
    std::optional<platform::Rect> around(platform::Vec3 world, float half) {
        const platform::sdl_gl::RenderFrame frame = platform::sdl_gl::FrameCollector::collect(*engine_);
        if (!frame.hasCamera) return std::nullopt;
        const glm::mat4 vp = platform::sdl_gl::CameraMath::viewProjection(
            frame.camera, static_cast<float>(width_) / static_cast<float>(height_));
        platform::Vec2 p;
        if (!platform::sdl_gl::CameraMath::toWindow(vp, world, static_cast<float>(width_),
                                                    static_cast<float>(height_), p)) {
            return std::nullopt;
        }
        return platform::Rect{p.x - half, p.y - half, 2.0f * half, 2.0f * half};
    }

private:
    static const tanker::level_data::GameWorldData& world() {
        static const tanker::level_data::GameWorldData data =
            tanker::level_data::loadWorld(tanker::level_data::levelsDir());
        return data;
    }
    static std::filesystem::path makeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tanker-window-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for the game's data");
        return pattern;
    }

    std::filesystem::path folder_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::sdl_gl::WindowSession> session_;
    int width_ = 0;
    int height_ = 0;
    int shots_ = 0;
};

}  // namespace window_testing

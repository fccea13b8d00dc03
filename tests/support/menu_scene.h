#pragma once
// A small menu scene for the tests of the menu components (main menu, mode
// selection, consent panel, settings panel, level selection, shop, showroom).
//
// The constructor begins the scene (named "MainMenu" unless a derived fixture
// passes another name) but does not make it live: add the component under
// test, set saved settings or GameConstants, then start() and step frames.
// The six scene names are registered as empty scenes (all but the one a fixture
// names as missing), so the components' scene changes really happen (read engine.activeScene().name()); a
// test may register its own builder under any of them (engine.registerScene replaces it), using the free
// building blocks below, which take a scene or a parent object. After a scene load every pointer below is
// gone: do not follow it.
//
// What is in it, in scene order:
//   canvas    screen layer 0 over the whole 1920x1080 canvas; put panels and buttons under it
//   music     tag "Music", looping AudioSource playing from the start (musicSource)
//   btnSound  the click AudioSource, not playing
//
// Services: the ad service exists but is NOT initialised (the consent panel does
// that; initialiseAds() starts it for tests that need it running), the interface
// model and the audio system. Addresses opened through the application are
// recorded in `urls`. Frames last 1/60 s.
//
// DiskEngine, at the end, is a second engine with its saved settings in a fresh
// temporary folder, for the tests where persistence is the point.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "backend/headless/headless_runner.h"
#include "game/state/game_constants.h"
#include "platform/ads/ad_service.h"
#include "platform/application.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_global_settings.h"
#include "support/engine_fixture.h"
#include "support/scratch_folder.h"
#include "support/screen_blocks.h"

namespace menu_testing {

inline constexpr const char* kSceneNames[] = {"MainMenu",           "ModeSelection",    "LevelSelection",
                                              "CharacterSelection", "VehicleSelection", "GamePlay"};

// ---- building blocks, usable in scene builders too ----------------------------

using testing_support::addCanvas;
using testing_support::button;
using testing_support::buttonOn;
using testing_support::label;
using testing_support::panelObject;
using testing_support::screenObject;

// The background music: tag "Music", looping, playing from the start.
inline platform::AudioSource& addMusic(platform::Scene& scene) {
    platform::GameObject& o = scene.createObject("Music");
    o.setTag("Music");
    return o.addComponent<platform::AudioSource>(
        platform::AudioClip("music", platform::SoundKind::Music, 120.0), true, true);
}

inline platform::AudioSource& addClickSound(platform::Scene& scene) {
    return scene.createObject("ButtonSound")
        .addComponent<platform::AudioSource>(platform::AudioClip("click", platform::SoundKind::Click, 0.2));
}

// ---- the fixture ----------------------------------------------------------------

class MenuScene : public testing_support::EngineFixture {
protected:
    // `missing` names a scene left unregistered, for the tests of a load that cannot happen.
    explicit MenuScene(const std::string& sceneName = "MainMenu", const std::string& missing = {})
        : urls(std::make_shared<platform::RecordingUrlOpener>()) {
        tanker::GameConstants::resetToInitialValues();
        engine.beginScene(sceneName);
        for (const char* name : kSceneNames) {
            if (name != missing) engine.registerScene(name, [](platform::Scene&) {});
        }
        engine.app().setUrlOpener(urls);
        ads();
        ui();
        audio();
        canvas = &addCanvas(scene());
        musicSource = &addMusic(scene());
        music = &musicSource->gameObject();
        btnSound = &addClickSound(scene());
    }

    // ---- services --------------------------------------------------------------
    platform::AdService& ads() { return engine.service<platform::AdService>(); }
    platform::UiSystem& ui() { return engine.service<platform::UiSystem>(); }
    platform::AudioSystem& audio() { return engine.service<platform::AudioSystem>(); }
    platform::SettingsStore& settings() { return engine.settings(); }
    platform::VehicleGlobalSettings& vehicleSettings() {
        return engine.service<platform::VehicleGlobalSettings>();
    }
    // Starts the ad service as an answered consent would, and empties its journal so a test reads
    // only what came after.
    void initialiseAds(bool consent = true, const platform::AdServiceConfig& config = {}) {
        ads().setConfig(config);
        ads().initialize(consent);
        ads().clearJournal();
    }

    // ---- stepping ----------------------------------------------------------------
    double now() { return engine.time().time(); }
    // Clicks the way a pointer would and runs the frame that delivers the click; false (and no
    // frame) when the interface refuses it (inactive, covered).
    bool click(platform::Button& b) {
        if (!ui().click(b)) return false;
        frame();
        return true;
    }
    // The device's back key, pressed and released within one frame.
    void pressBack() {
        engine.input().tapKey(platform::Key::Escape);
        frame();
    }
    std::string sceneName() { return engine.activeScene().name(); }
    bool logMentions(const std::string& part) {
        for (const std::string& line : engine.log().texts()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::size_t errorLines() { return engine.log().errorCount(); }

    // ---- the scene -----------------------------------------------------------------
    std::shared_ptr<platform::RecordingUrlOpener> urls;
    platform::GameObject* canvas = nullptr;
    platform::GameObject* music = nullptr;
    platform::AudioSource* musicSource = nullptr;
    platform::AudioSource* btnSound = nullptr;
};

// ---- an engine on disk ------------------------------------------------------------

// While it lives it is the current engine, the one the ad facade reaches; build and step its
// scenes through `engine` and `runner`. The folder goes when it does.
class DiskEngine {
public:
    DiskEngine() : engine(config(folder_.path)), runner(engine) {}

    const std::filesystem::path& dir() const { return folder_.path; }
    platform::AdService& ads() { return engine.service<platform::AdService>(); }
    platform::UiSystem& ui() { return engine.service<platform::UiSystem>(); }
    bool click(platform::Button& b) {
        if (!ui().click(b)) return false;
        runner.runFrame();
        return true;
    }
    // What a fresh store on the same folder finds there: only what has been flushed.
    std::unique_ptr<platform::SettingsStore> readBack() {
        return std::make_unique<platform::SettingsStore>(readerLog_, folder_.path);
    }

private:
    static platform::EngineConfig config(const std::filesystem::path& dir) {
        platform::EngineConfig c;
        c.dataDir = dir;
        return c;
    }

    // Declared first: the folder is removed after the engine has gone.
    testing_support::ScratchFolder folder_{"tanker-menu"};
    platform::Log readerLog_;

public:
    platform::Engine engine;
    platform::headless::HeadlessRunner runner;
};

}  // namespace menu_testing

#pragma once
// A small gameplay scene for the tests of the gameplay components (manager,
// level loader, countdown, objective dialog, trigger zones, ...).
//
// The constructor builds the scene but does not make it live: set saved
// settings, GameConstants or fields first, then start() and step frames. The
// scene is named "GamePlay"; "MainMenu", "LevelSelection", "CharacterSelection"
// and "GamePlay" are registered as empty scenes, so the manager's scene changes
// really happen (read engine.activeScene().name() and sceneLoadCount()). After
// a scene load every pointer below is gone: do not follow it.
//
// What is in it, in scene order:
//   ground      static box, top face at y = 0, tag "Ground"
//   manager     the GamePlayManager, every field set (gpm)
//   truck       tag "Player", at kTruckStart facing +z: BoxCollider, Rigidbody and the
//               player's VehicleController (tank 62, full); gpm.player
//   mainCam     ChaseCamera; winCam and accidentCam inactive
//   light       directional Light, soft shadows; the level loader's directinalLight
//   music       tag "Music", looping AudioSource playing from the start
//   btnSound    the click AudioSource (gpm.BtnSound); it ignores the global audio pause,
//               as a click on the pause panel must be heard
//   traffic     gpm.TrafficObj with one child car; arrows: two empty objects
//   boxes       inactive parent (gpm.boxes) of two kinematic cargo boxes, tag "box",
//               hanging 3 m above the ground at x = 20
//   hud         canvas 0 (gpm.mainCanvas): cash (gpm.Cash, its Text is gpm.currencyText),
//               hitCountText, rewardText, fuelSlider 0..62 at 62, timeMain with timerText,
//               graphicsBtn1/2, changeControlsBtn (Image with a sprite), nextBtn lives on the
//               completion panel; buttons pause, reset car, reward
//   miniMapCanvas  canvas 1 with miniMap (MiniMap)
//   panels      canvas 10: pause, fail (with failCauseText), confirm, complete, rate, loading, unlock panels
//   and
//               the fuel dialog, all inactive, each with its buttons wired to the manager;
//               nativeAd: a screen area with a disabled NativeAdView (placement 8)
//   dialog      inactive objective dialog (DialogScript, dialogText, an Animator, close button)
//   fade        inactive full-screen fade (DoneSceneFadeInOut on an Image that lets the
//               pointer through), gpm.fadeImg
//   levels      nine inactive level groups (index 8 free roam) and nine start points at
//               kTruckStart
//   levelManager  the LevelManager: gpm, levels, startingPoints, Car1 = truck,
//               winCamera = {winCam}, directinalLight = light; gpm.lm
//
// The ad service is initialised with consent and its journal emptied, so a test
// reads only what the gameplay scene asked for. Frames last 1/60 s unless a test
// changes runner.setFrameTime.
//
// Mind the time scale: failure, completion, pause and the fuel dialog set it to 0,
// and runFor() then spins until its frame limit (ten million frames). Step frames()
// or runner.runUntil(condition, maxFrames) there instead.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/gameplay/dialog_script.h"
#include "game/gameplay/done_scene_fade_in_out.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/state/game_constants.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/native_ad_view.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/game_object.h"
#include "platform/minimap/mini_map.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_global_settings.h"
#include "platform/vehicle/vehicle_registry.h"
#include "support/engine_fixture.h"
#include "support/screen_blocks.h"

namespace gameplay_testing {

class GameplayScene : public testing_support::EngineFixture {
protected:
    static constexpr float kFuelCapacity = 62.0f;
    static constexpr platform::Vec3 kTruckStart{0.0f, 1.6f, 0.0f};
    static constexpr int kNativePlacement = 8;

    GameplayScene() : GameplayScene(platform::EngineConfig{}) {}
    explicit GameplayScene(platform::EngineConfig config) : EngineFixture(std::move(config)) {
        tanker::GameConstants::resetToInitialValues();
        engine.beginScene("GamePlay");
        for (const char* name : {"GamePlay", "MainMenu", "LevelSelection", "CharacterSelection"}) {
            engine.registerScene(name, [](platform::Scene&) {});
        }
        ads().initialize(true);
        ads().clearJournal();
        ui();
        audio();
        physics();
        build();
    }

    // ---- services ----------------------------------------------------------
    platform::AdService& ads() { return engine.service<platform::AdService>(); }
    platform::UiSystem& ui() { return engine.service<platform::UiSystem>(); }
    platform::AudioSystem& audio() { return engine.service<platform::AudioSystem>(); }
    platform::PhysicsWorld& physics() { return platform::PhysicsWorld::of(engine); }
    platform::SettingsStore& settings() { return engine.settings(); }
    platform::VehicleGlobalSettings& vehicleSettings() {
        return engine.service<platform::VehicleGlobalSettings>();
    }
    platform::VehicleController* playerVehicle() { return platform::activePlayerVehicle(engine); }

    // ---- stepping ----------------------------------------------------------
    double now() { return engine.time().time(); }
    float timeScale() { return engine.time().timeScale(); }
    // Clicks the way a pointer would and runs the frame that delivers the click; false (and no
    // frame) when the interface refuses it (inactive, covered).
    bool click(platform::Button& b) {
        if (!ui().click(b)) return false;
        frame();
        return true;
    }
    // Goes live, runs the first frame and, if the objective dialog opened, closes it with its button.
    void startDriving() {
        start();
        frame();
        if (dialog->activeInHierarchy()) click(*dialogClose);
    }
    bool logMentions(const std::string& part) {
        for (const std::string& line : engine.log().texts()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::size_t errorLines() { return engine.log().errorCount(); }

    // ---- the scene -----------------------------------------------------------
    tanker::GamePlayManager* gpm = nullptr;
    tanker::LevelManager* levelManager = nullptr;
    tanker::DialogScript* dialogScript = nullptr;
    tanker::DoneSceneFadeInOut* fadeImg = nullptr;

    platform::GameObject* ground = nullptr;
    platform::GameObject* manager = nullptr;
    platform::GameObject* truck = nullptr;
    platform::Rigidbody* truckBody = nullptr;
    platform::VehicleController* vehicle = nullptr;
    platform::GameObject* mainCam = nullptr;
    platform::GameObject* winCam = nullptr;
    platform::GameObject* accidentCam = nullptr;
    platform::GameObject* light = nullptr;
    platform::Light* directionalLight = nullptr;
    platform::GameObject* music = nullptr;
    platform::AudioSource* musicSource = nullptr;
    platform::AudioSource* btnSound = nullptr;
    platform::GameObject* traffic = nullptr;
    std::vector<platform::GameObject*> arrows;
    platform::GameObject* boxes = nullptr;
    std::vector<platform::Rigidbody*> boxBodies;

    platform::GameObject* mainCanvas = nullptr;
    platform::GameObject* cash = nullptr;
    platform::Text* currencyText = nullptr;
    platform::Text* hitCountText = nullptr;
    platform::Text* rewardText = nullptr;
    platform::Slider* fuelSlider = nullptr;
    platform::GameObject* timeMain = nullptr;
    platform::Text* timerText = nullptr;
    platform::GameObject* graphicsBtn1 = nullptr;
    platform::GameObject* graphicsBtn2 = nullptr;
    platform::GameObject* changeControlsBtn = nullptr;
    platform::Image* changeControlsImage = nullptr;
    platform::Button* pauseButton = nullptr;
    platform::Button* resetCarButton = nullptr;
    platform::Button* rewardButton = nullptr;
    platform::Button* lowGraphicsButton = nullptr;   // on graphicsBtn1
    platform::Button* highGraphicsButton = nullptr;  // on graphicsBtn2
    platform::Button* changeControlsButton = nullptr;

    platform::GameObject* miniMapCanvas = nullptr;
    platform::GameObject* miniMap = nullptr;

    platform::GameObject* pausePanel = nullptr;
    platform::Button* resumeButton = nullptr;
    platform::Button* pauseRestartButton = nullptr;  // restartGameWithAd
    platform::Button* pauseHomeButton = nullptr;     // toMainMenuWithAd
    platform::GameObject* levelFailPanel = nullptr;
    // The failure panel's line that says why.
    platform::Text* failCauseText = nullptr;
    platform::Button* failRestartButton = nullptr;  // restartGame
    platform::Button* failHomeButton = nullptr;     // toggleConfirmPanel(true)
    platform::GameObject* confirmPanel = nullptr;
    platform::Button* confirmYesButton = nullptr;  // toMainMenu
    platform::Button* confirmNoButton = nullptr;   // toggleConfirmPanel(false)
    platform::GameObject* levelCompletePanel = nullptr;
    platform::GameObject* nextBtn = nullptr;
    platform::Button* nextButton = nullptr;             // no handler: the scene decides
    platform::Button* completeRestartButton = nullptr;  // restartGame
    platform::Button* completeHomeButton = nullptr;     // toMainMenu
    platform::Button* completeLevelsButton = nullptr;   // gotoLevelSelection
    platform::Button* completeGarageButton = nullptr;   // toVehicleSelection
    platform::Button* completeCloseButton = nullptr;    // toggleComplatePanel(false)
    platform::GameObject* rateUsPanel = nullptr;
    platform::Button* rateButton = nullptr;   // RateUs
    platform::Button* laterButton = nullptr;  // toggleRatePanel(false)
    platform::GameObject* loadingPanel = nullptr;
    platform::GameObject* unlockPanel = nullptr;
    platform::Button* unlockCloseButton = nullptr;  // toggleUnlockPanel(false)
    platform::GameObject* fuelDialog = nullptr;
    platform::Button* halfTankButton = nullptr;
    platform::Button* fullTankButton = nullptr;
    platform::Button* fuelCloseButton = nullptr;  // fuelDialogOff
    platform::GameObject* nativeAd = nullptr;
    platform::NativeAdView* nativeAdView = nullptr;

    platform::GameObject* dialog = nullptr;
    platform::Text* dialogText = nullptr;
    platform::Animator* dialogAnimator = nullptr;  // no controller; carries the "complete" bool
    platform::Button* dialogClose = nullptr;       // hideObjBox

    platform::GameObject* fade = nullptr;
    platform::Image* fadeImage = nullptr;

    std::vector<platform::GameObject*> levels;
    std::vector<platform::GameObject*> startingPoints;

    // ---- building blocks, also for tests that add to the scene ---------------
    platform::GameObject& screenObject(const std::string& name, platform::Rect rect,
                                       platform::GameObject* parent) {
        platform::GameObject& o = object(name, parent);
        o.addComponent<platform::ScreenRect>(rect);
        return o;
    }
    platform::GameObject& canvasObject(const std::string& name, int sortOrder) {
        return testing_support::addCanvas(scene(), name, sortOrder);
    }
    platform::GameObject& panelObject(const std::string& name, platform::GameObject& parent) {
        return testing_support::panelObject(name, parent);
    }
    template <class F>
    platform::Button& buttonOn(platform::GameObject& o, F handler) {
        return testing_support::buttonOn(o, handler);
    }
    template <class F>
    platform::Button& button(const std::string& name, platform::Rect rect, platform::GameObject& parent,
                             F handler) {
        return testing_support::button(name, rect, parent, handler);
    }
    platform::Text& label(const std::string& name, platform::Rect rect, platform::GameObject& parent,
                          std::string text = {}) {
        return testing_support::label(name, rect, parent, std::move(text));
    }
    platform::GameObject& cargoBox(const std::string& name, platform::Vec3 localPosition) {
        platform::GameObject& o = object(name, boxes);
        o.setTag("box");
        o.transform().setLocalPosition(localPosition);
        o.addComponent<platform::BoxCollider>().setSize({1.0f, 1.0f, 1.0f});
        auto& body = o.addComponent<platform::Rigidbody>();
        body.setKinematic(true);
        boxBodies.push_back(&body);
        return o;
    }

private:
    void build() {
        using platform::Rect;
        ground = &object("Ground");
        ground->setTag("Ground");
        ground->transform().setPosition({0.0f, -1.0f, 0.0f});
        ground->addComponent<platform::BoxCollider>().setSize({400.0f, 2.0f, 400.0f});

        manager = &object("GamePlayManager");
        gpm = &manager->addComponent<tanker::GamePlayManager>();

        truck = &object("Truck");
        truck->setTag("Player");
        truck->transform().setPosition(kTruckStart);
        auto& truckBox = truck->addComponent<platform::BoxCollider>();
        truckBox.setSize({2.5f, 2.6f, 9.0f});
        truckBox.setCenter({0.0f, 0.5f, 0.0f});
        truckBody = &truck->addComponent<platform::Rigidbody>();
        vehicle = &truck->addComponent<platform::VehicleController>();
        vehicle->isPlayer = true;
        vehicle->settings.fuelCapacity = kFuelCapacity;

        mainCam = &object("MainCamera");
        mainCam->addComponent<platform::ChaseCamera>();
        winCam = &object("WinCamera");
        winCam->setActive(false);
        accidentCam = &object("AccidentCamera");
        accidentCam->setActive(false);

        light = &object("DirectionalLight");
        directionalLight = &light->addComponent<platform::Light>(platform::LightType::Directional,
                                                                 platform::ShadowMode::Soft);

        music = &object("Music");
        music->setTag("Music");
        musicSource = &music->addComponent<platform::AudioSource>(
            platform::AudioClip("music", platform::SoundKind::Music, 120.0), true, true);
        btnSound = &object("ButtonSound")
                        .addComponent<platform::AudioSource>(
                            platform::AudioClip("click", platform::SoundKind::Click, 0.2));
        btnSound->setIgnoreSystemPause(true);

        traffic = &object("Traffic");
        object("TrafficCar", traffic);
        arrows = {&object("Arrow1"), &object("Arrow2")};

        boxes = &object("Boxes");
        boxes->transform().setPosition({20.0f, 3.0f, 0.0f});
        boxes->setActive(false);
        cargoBox("Box1", {0.0f, 0.0f, 0.0f});
        cargoBox("Box2", {0.0f, 0.0f, 2.0f});

        buildHud();
        buildPanels();

        dialog = &screenObject("ObjectiveDialog", Rect{660, 340, 600, 400}, nullptr);
        dialog->addComponent<platform::Image>(platform::colours::white);
        dialogText = &label("DialogText", Rect{20, 20, 560, 260}, *dialog, "Objective");
        dialogAnimator = &dialog->addComponent<platform::Animator>();
        dialogScript = &dialog->addComponent<tanker::DialogScript>();
        dialogScript->dialogText = *dialogText;
        dialogScript->gpm = *gpm;
        dialogClose =
            &button("DialogClose", Rect{200, 300, 200, 80}, *dialog, [this] { dialogScript->hideObjBox(); });
        dialog->setActive(false);

        auto& fadeCanvas = canvasObject("FadeCanvas", 20);
        fade = &screenObject(
            "Fade", Rect{0, 0, platform::Canvas::kReferenceWidth, platform::Canvas::kReferenceHeight},
            &fadeCanvas);
        fadeImage = &fade->addComponent<platform::Image>(platform::colours::clear);
        fadeImage->raycastTarget = false;
        fadeImg = &fade->addComponent<tanker::DoneSceneFadeInOut>();
        fadeImg->image = *fade;
        fade->setActive(false);

        auto& world = object("Levels");
        for (int i = 0; i < 9; ++i) {
            auto& group = object(i < 8 ? "Level" + std::to_string(i + 1) : std::string("FreeRoam"), &world);
            group.setActive(false);
            levels.push_back(&group);
            auto& point = object("Start" + std::to_string(i + 1), &world);
            point.transform().setPosition(kTruckStart);
            startingPoints.push_back(&point);
        }

        auto& lmObject = object("LevelManager");
        levelManager = &lmObject.addComponent<tanker::LevelManager>();
        levelManager->gpm = *gpm;
        for (auto* g : levels) levelManager->levels.push_back(*g);
        for (auto* p : startingPoints) levelManager->startingPoints.push_back(*p);
        levelManager->Car1 = *truck;
        levelManager->directinalLight = *light;
        levelManager->winCamera.push_back(*winCam);

        wireManager();
    }

    void buildHud() {
        using platform::Rect;
        mainCanvas = &canvasObject("MainCanvas", 0);
        cash = &screenObject("Cash", Rect{40, 40, 300, 60}, mainCanvas);
        currencyText = &cash->addComponent<platform::Text>("0");
        hitCountText = &label("HitCount", Rect{40, 110, 300, 60}, *mainCanvas, "0/3");
        rewardText = &label("RewardText", Rect{40, 180, 600, 60}, *mainCanvas);
        fuelSlider =
            &screenObject("FuelSlider", Rect{40, 260, 400, 40}, mainCanvas).addComponent<platform::Slider>();
        fuelSlider->setRange(0.0f, kFuelCapacity);
        fuelSlider->setValueWithoutNotify(kFuelCapacity);
        timeMain = &screenObject("TimeMain", Rect{860, 20, 200, 60}, mainCanvas);
        timerText = &timeMain->addComponent<platform::Text>("0:00");

        pauseButton =
            &button("PauseButton", Rect{1780, 20, 120, 120}, *mainCanvas, [this] { gpm->pauseGame(); });
        resetCarButton =
            &button("ResetCarButton", Rect{1780, 160, 120, 120}, *mainCanvas, [this] { gpm->resetCar(); });
        rewardButton = &button("RewardButton", Rect{1780, 300, 120, 120}, *mainCanvas,
                               [this] { gpm->showPlexaRewardedAd(); });
        graphicsBtn1 = &screenObject("GraphicsLow", Rect{1780, 440, 120, 120}, mainCanvas);
        lowGraphicsButton = &buttonOn(*graphicsBtn1, [this] { gpm->lowGraphics(); });
        graphicsBtn2 = &screenObject("GraphicsHigh", Rect{1780, 440, 120, 120}, mainCanvas);
        highGraphicsButton = &buttonOn(*graphicsBtn2, [this] { gpm->highGraphics(); });
        changeControlsBtn = &screenObject("ChangeControls", Rect{1780, 580, 120, 120}, mainCanvas);
        changeControlsImage =
            &changeControlsBtn->addComponent<platform::Image>(platform::colours::white, "controls");
        changeControlsButton = &buttonOn(*changeControlsBtn, [this] { gpm->changeControls(); });

        miniMapCanvas = &canvasObject("MiniMapCanvas", 1);
        miniMap = &screenObject("MiniMap", Rect{1640, 800, 240, 240}, miniMapCanvas);
        miniMap->addComponent<platform::MiniMap>();
    }

    void buildPanels() {
        using platform::Rect;
        auto& panels = canvasObject("PanelCanvas", 10);
        const Rect left{100, 600, 250, 100};
        const Rect middle{475, 600, 250, 100};
        const Rect right{850, 600, 250, 100};
        const Rect top{475, 100, 250, 100};

        pausePanel = &panelObject("PausePanel", panels);
        resumeButton = &button("Resume", middle, *pausePanel, [this] { gpm->resumeGame(); });
        pauseRestartButton = &button("PauseRestart", left, *pausePanel, [this] { gpm->restartGameWithAd(); });
        pauseHomeButton = &button("PauseHome", right, *pausePanel, [this] { gpm->toMainMenuWithAd(); });

        levelFailPanel = &panelObject("LevelFailPanel", panels);
        failCauseText = &label("FailCause", top, *levelFailPanel);
        failRestartButton = &button("FailRestart", left, *levelFailPanel, [this] { gpm->restartGame(); });
        failHomeButton =
            &button("FailHome", right, *levelFailPanel, [this] { gpm->toggleConfirmPanel(true); });

        confirmPanel = &panelObject("ConfirmPanel", panels);
        confirmYesButton = &button("ConfirmYes", left, *confirmPanel, [this] { gpm->toMainMenu(); });
        confirmNoButton =
            &button("ConfirmNo", right, *confirmPanel, [this] { gpm->toggleConfirmPanel(false); });

        levelCompletePanel = &panelObject("LevelCompletePanel", panels);
        nextBtn = &screenObject("NextButton", middle, levelCompletePanel);
        nextButton = &buttonOn(*nextBtn, [] {});
        completeRestartButton =
            &button("CompleteRestart", left, *levelCompletePanel, [this] { gpm->restartGame(); });
        completeHomeButton =
            &button("CompleteHome", right, *levelCompletePanel, [this] { gpm->toMainMenu(); });
        completeLevelsButton =
            &button("CompleteLevels", top, *levelCompletePanel, [this] { gpm->gotoLevelSelection(); });
        completeGarageButton = &button("CompleteGarage", Rect{100, 100, 250, 100}, *levelCompletePanel,
                                       [this] { gpm->toVehicleSelection(); });
        completeCloseButton = &button("CompleteClose", Rect{850, 100, 250, 100}, *levelCompletePanel,
                                      [this] { gpm->toggleComplatePanel(false); });

        rateUsPanel = &panelObject("RateUsPanel", panels);
        rateButton = &button("Rate", left, *rateUsPanel, [this] { gpm->RateUs(); });
        laterButton = &button("Later", right, *rateUsPanel, [this] { gpm->toggleRatePanel(false); });

        loadingPanel = &panelObject("LoadingPanel", panels);
        unlockPanel = &panelObject("UnlockPanel", panels);
        unlockCloseButton =
            &button("UnlockClose", middle, *unlockPanel, [this] { gpm->toggleUnlockPanel(false); });

        fuelDialog = &panelObject("FuelDialog", panels);
        halfTankButton = &button("HalfTank", left, *fuelDialog, [this] { gpm->halfTank(); });
        fullTankButton = &button("FullTank", middle, *fuelDialog, [this] { gpm->fullTank(); });
        fuelCloseButton = &button("FuelClose", right, *fuelDialog, [this] { gpm->fuelDialogOff(); });

        // Outside every panel: whichever panel is up, the ad sits in this area.
        nativeAd = &screenObject("NativeAd", Rect{1500, 140, 400, 300}, &panels);
        nativeAdView = &nativeAd->addComponent<platform::NativeAdView>(kNativePlacement);
        nativeAdView->setEnabled(false);
    }

    void wireManager() {
        tanker::GamePlayManager& m = *gpm;
        m.player = *truck;
        m.mainCam = *mainCam;
        m.mainCanvas = *mainCanvas;
        m.pausePanel = *pausePanel;
        m.levelFailPanel = *levelFailPanel;
        m.failCauseText = *failCauseText;
        m.levelCompletePanel = *levelCompletePanel;
        m.confirmPanel = *confirmPanel;
        m.rateUsPanel = *rateUsPanel;
        m.loadingPanel = *loadingPanel;
        m.unlockPanel = *unlockPanel;
        m.graphicsBtn1 = *graphicsBtn1;
        m.graphicsBtn2 = *graphicsBtn2;
        for (auto* a : arrows) m.arrows.push_back(*a);
        m.timeMain = *timeMain;
        m.lm = *levelManager;
        m.currencyText = *currencyText;
        m.hitCountText = *hitCountText;
        m.dialogScript = *dialogScript;
        m.rewardText = *rewardText;
        m.nextBtn = *nextBtn;
        m.changeControlsBtn = *changeControlsBtn;
        m.steeringBtn = "steeringIcon";
        m.ButtonBtn = "buttonsIcon";
        m.BtnSound = *btnSound;
        m.boxes = *boxes;
        m.accidentCam = *accidentCam;
        m.fadeImg = *fadeImg;
        m.winCam = *winCam;
        m.TrafficObj = *traffic;
        m.miniMapCanvas = *miniMapCanvas;
        m.miniMap = *miniMap;
        m.fuelSlider = *fuelSlider;
        m.fuelDialog = *fuelDialog;
        m.Cash = *cash;
        m.nativeAd = *nativeAd;
    }
};

}  // namespace gameplay_testing

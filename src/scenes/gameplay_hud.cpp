#include "scenes/gameplay_hud.h"

#include <cstddef>
#include <iterator>
#include <string>

#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/timer.h"
#include "game/gameplay/water_cannon.h"
#include "game/state/game_constants.h"
#include "game/world/crane_animations.h"
#include "game/world/fork_lifter_controller.h"
#include "game/world/harbour_controls.h"
#include "platform/minimap/mini_map.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/toggle.h"
#include "scenes/gameplay_names.h"
#include "scenes/truck_factory.h"
#include "scenes/ui_kit.h"

namespace tanker {
namespace {

namespace kit = ui_kit;
namespace names = gameplay_names;
using platform::Rect;
using platform::ScreenAnchor;

constexpr float kButton = 130.0f;
constexpr float kRight = 1920.0f - kButton - 30.0f;
// Words on the narrow side buttons: "RESET" in bold at the usual button size is wider than the button.
constexpr int kSideLabelSize = 32;
// Two lines of words on a side button.
constexpr int kQualityLabelSize = 22;
constexpr int kFreeRoamMode = 2;
// The countdown's box, left of the speed's in the row at the top of the window.
constexpr Rect kTimeArea{664, 30, 240, 80};

// A group of the driving screen's readings on a dark strip, so its words read over a bright town as well
// as over the sea; the strip takes no press. The readings keep to the window's top-left corner.
platform::GameObject& readingGroup(const std::string& name, Rect rect, platform::GameObject& hud) {
    return kit::keepTo(kit::image(name, rect, hud, kit::look::shade, {}, false).gameObject(),
                       ScreenAnchor::TopLeft);
}

void fuelGauge(platform::GameObject& hud, GamePlayManager& gpm) {
    auto& group = readingGroup("FuelGroup", Rect{30, 130, 470, 80}, hud);
    kit::text("FuelLabel", Rect{0, 0, 120, 80}, group, "FUEL", {kit::look::bodySize, kit::look::gold});
    // Starts full: a gauge reading 1 or less in the first frame would fail the level.
    auto& gauge = kit::slider(names::kFuelGauge, Rect{130, 20, 320, 40}, group, 0.0f, kTruckTank, kTruckTank);
    gauge.setInteractable(false);
    gpm.fuelSlider = gauge;
}

platform::Text& coinDisplay(platform::GameObject& hud, GamePlayManager& gpm) {
    auto& cash = readingGroup(names::kCash, Rect{30, 30, 260, 80}, hud);
    kit::image("CoinIcon", Rect{10, 10, 60, 60}, cash, kit::look::gold, "coin", false);
    gpm.Cash = cash;
    return kit::text("CashText", Rect{82, 0, 168, 80}, cash, "0",
                     {kit::look::bodySize, kit::look::text, platform::TextAnchor::MiddleLeft, true});
}

// The count of knocks against the town, named so it reads as what it is.
void hitCounter(platform::GameObject& hud, GamePlayManager& gpm) {
    auto& group = readingGroup(names::kHits, Rect{30, 220, 260, 60}, hud);
    kit::text("HitsLabel", Rect{10, 0, 110, 60}, group, "HITS",
              {kit::look::bodySize, kit::look::gold, platform::TextAnchor::MiddleLeft});
    auto& t = kit::text(names::kHitCount, Rect{130, 0, 120, 60}, group, "0/3",
                        {kit::look::bodySize, kit::look::text, platform::TextAnchor::MiddleLeft});
    gpm.hitCountText = t;
}

// A column down the window's right edge, from its top-right corner.
void sideButtons(platform::GameObject& hud, GamePlayManager& gpm) {
    auto row = [](int i) { return Rect{kRight, 30.0f + i * (kButton + 20.0f), kButton, kButton}; };
    const auto right = [](platform::Button& b) -> platform::Button& {
        return kit::keepTo(b, ScreenAnchor::TopRight);
    };
    right(kit::actionButton(names::kPause, row(0), hud, "II", kit::look::neutral, gpm,
                            &GamePlayManager::pauseGame));
    auto& reset =
        right(kit::button(names::kResetCar, row(1), hud, "RESET", kit::look::button, kSideLabelSize));
    kit::onClick(reset, gpm, &GamePlayManager::resetCar);
    auto& controls = right(kit::button(names::kChangeControls, row(2), hud, "", platform::colours::white));
    controls.gameObject().getComponent<platform::Image>()->sprite = "steeringIcon";
    kit::onClick(controls, gpm, &GamePlayManager::changeControls);
    gpm.changeControlsBtn = controls.gameObject();
    gpm.steeringBtn = "steeringIcon";
    gpm.ButtonBtn = "buttonsIcon";
    auto& low =
        right(kit::button(names::kGraphicsLow, row(3), hud, "LOW", kit::look::neutral, kSideLabelSize));
    kit::onClick(low, gpm, &GamePlayManager::lowGraphics);
    auto& high =
        right(kit::button(names::kGraphicsHigh, row(3), hud, "HIGH", kit::look::neutral, kSideLabelSize));
    kit::onClick(high, gpm, &GamePlayManager::highGraphics);
    gpm.graphicsBtn1 = low.gameObject();
    gpm.graphicsBtn2 = high.gameObject();
    kit::keepTo(kit::actionButton(names::kSkipLevel, Rect{30, 300, 300, 90}, hud, "SKIP LEVEL",
                                  kit::look::accept, gpm, &GamePlayManager::showPlexaRewardedAd),
                ScreenAnchor::TopLeft);
    gpm.rewardText = kit::keepTo(kit::text(names::kRewardMessage, Rect{30, 400, 600, 50}, hud, "", {28}),
                                 ScreenAnchor::TopLeft);
}

// Under the right thumb, above the on-screen pedals (it keeps to the same corner) and clear of the truck in
// the middle of the view. Hidden until a level's cannon has a fire in reach; every level's cannon hears
// it, and only the one being played acts.
void sprayButton(platform::GameObject& hud, GamePlayManager& gpm) {
    auto& spray = kit::keepTo(kit::button(names::kSpray, Rect{1430, 580, 300, 130}, hud, "SPRAY",
                                          platform::Colour{0.05f, 0.55f, 0.85f, 1.0f}),
                              ScreenAnchor::BottomRight);
    spray.gameObject().setActive(false);
    for (auto& level : gpm.lm->levels) {
        auto* cannon = level->getComponent<WaterCannon>();
        if (!cannon) continue;
        cannon->sprayButton = spray.gameObject();
        cannon->sprayLabel = *kit::buttonLabel(spray);
        kit::onClick(spray, *cannon, &WaterCannon::toggleSpray);
    }
}

// ---- the harbour panel ----------------------------------------------------------------------------

template <class T>
T* findInScene(platform::Scene& scene) {
    T* found = nullptr;
    scene.forEachObject([&](platform::GameObject& o) {
        if (!found) found = o.getComponent<T>();
    });
    return found;
}

constexpr float kRowTop = 56.0f;
constexpr float kRowStep = 48.0f;

// A hold-to-move control: the part turns while the slider is held off its centre, and letting go
// brings it back to rest.
HarbourControls::Row craneRow(platform::GameObject& group, std::size_t i, CraneAnimations& crane,
                              float CraneAnimations::*control) {
    const std::string name = names::kCraneSliders[i];
    const float y = kRowTop + kRowStep * static_cast<float>(i);
    auto& row = kit::screenObject(name + "Row", Rect{0, y, 600, 44}, group);
    auto& label = kit::text(name + "Label", Rect{20, 0, 150, 44}, row, "",
                            {28, kit::look::text, platform::TextAnchor::MiddleLeft, true});
    auto& slider = kit::slider(name, Rect{180, 4, 400, 36}, row, -1.0f, 1.0f, 0.0f);
    slider.heldByKeys = true;
    platform::Ref<CraneAnimations> target(crane);
    slider.onValueChanged.addListener([target, control](float v) { target.get().*control = v; });
    platform::Ref<platform::Slider> self(slider);
    slider.onPointerUp.addListener([self] { self->setValue(0.0f); });
    return {row, label, slider};
}

void craneControls(platform::GameObject& panel, HarbourControls& controls, CraneAnimations& crane) {
    auto& group = kit::screenObject(names::kCraneControls, Rect{0, 0, 600, 290}, panel);
    controls.craneControls = group;
    controls.rigName = kit::text("RigName", Rect{20, 4, 340, 48}, group, "",
                                 {32, kit::look::gold, platform::TextAnchor::MiddleLeft, true});
    // The box is drawn at the left of the toggle's rectangle; its label, over the rest, lets presses through.
    auto& drill = kit::screenObject(names::kDrillToggle, Rect{380, 6, 200, 44}, group);
    auto& toggle = drill.addComponent<platform::Toggle>();
    toggle.onValueChanged.addListener(platform::Ref<CraneAnimations>(crane), &CraneAnimations::playDrill);
    kit::text("DrillLabel", Rect{54, 0, 146, 44}, drill, "DRILL",
              {28, kit::look::text, platform::TextAnchor::MiddleLeft, true});
    float CraneAnimations::*const rows[] = {
        &CraneAnimations::bodyRotationVal, &CraneAnimations::handRotationVal,
        &CraneAnimations::toolRotationVal, &CraneAnimations::scoopRotationVal};
    for (std::size_t i = 0; i < std::size(rows); ++i)
        controls.craneRows.push_back(craneRow(group, i, crane, rows[i]));
    controls.stoppedHint = kit::text("CraneStoppedHint", Rect{20, kRowTop + kRowStep * 4.0f, 580, 34}, group,
                                     "", {22, kit::look::gold, platform::TextAnchor::MiddleLeft});
}

void forkControls(platform::GameObject& panel, HarbourControls& controls, ForkLifterController& fork) {
    auto& group = kit::screenObject(names::kForkControls, Rect{610, 0, 180, 290}, panel);
    controls.forkControls = group;
    kit::text("ForkLabel", Rect{0, 4, 180, 48}, group, "FORK",
              {32, kit::look::gold, platform::TextAnchor::MiddleCenter, true});
    // Pushed up the tip lifts (a turn the other way about the fork's side), pulled down it dips; the
    // middle holds it.
    auto& slider = kit::slider(names::kForkSlider, Rect{60, 56, 60, 224}, group, -2.0f, 2.0f, 0.0f);
    slider.setDirection(platform::SliderDirection::TopToBottom);
    slider.heldByKeys = true;
    fork.forkSlider = slider;
    platform::Ref<ForkLifterController> handler(fork);
    slider.onValueChanged.addListener(handler, &ForkLifterController::liftMove);
    slider.onPointerDown.addListener(handler, &ForkLifterController::pointerDown);
    slider.onPointerUp.addListener(handler, &ForkLifterController::pointerUp);
}

// Bottom centre, between the steering controls on the left and the pedals on the right, below the
// spray button's row, kept to the window's bottom edge as they are to its corners. Hidden until the truck
// is at the crane or the forklift.
void harbourPanel(platform::Scene& scene, platform::GameObject& hud) {
    auto* crane = findInScene<CraneAnimations>(scene);
    auto* fork = findInScene<ForkLifterController>(scene);
    // A map without the harbour's machines has nothing to work.
    if (!crane || !fork) return;
    auto& controls = scene.createObject("HarbourControls").addComponent<HarbourControls>();
    controls.screen = hud;
    auto& panel = kit::keepTo(kit::panel(names::kHarbourPanel, Rect{580, 770, 790, 290}, hud, false),
                              ScreenAnchor::Bottom);
    controls.panel = panel;
    controls.crane = *crane;
    controls.forkLifter = *fork;
    craneControls(panel, controls, *crane);
    forkControls(panel, controls, *fork);
}

// Outside the main layer, which is hidden during the dialog and cut-scenes while time runs on. At the top
// of the window, left of the speed in one low row, so the view ahead over the truck stays clear.
void countdown(platform::Scene& scene, GamePlayManager& gpm) {
    auto& layer = kit::canvas(scene, "TimerCanvas", 2);
    auto& timeMain =
        kit::keepTo(kit::image("TimeMain", kTimeArea, layer, kit::look::glass, {}, false).gameObject(),
                    ScreenAnchor::Top);
    auto& label =
        kit::text(names::kCountdown, Rect{0, 0, kTimeArea.width, kTimeArea.height}, timeMain, "0:00",
                  {kit::look::titleSize - 20, kit::look::text, platform::TextAnchor::MiddleCenter, true});
    timeMain.addComponent<Timer>().text = label;
    gpm.timeMain = timeMain;
}

void miniMap(platform::Scene& scene, GamePlayManager& gpm) {
    auto& layer = kit::canvas(scene, "MiniMapCanvas", 1);
    // Top right beside the side buttons, in the window's corner with them: the bottom corners belong to the
    // on-screen pedals and steering.
    const Rect area{1920.0f - kButton - 60.0f - 300.0f, 30.0f, 300.0f, 300.0f};
    auto& frame = kit::keepTo(
        kit::image("MiniMapFrame", area, layer, platform::Colour{0.05f, 0.08f, 0.05f, 0.85f}, {}, false),
        ScreenAnchor::TopRight);
    auto& map = frame.gameObject().addComponent<platform::MiniMap>();
    map.mapRect = area;
    map.anchor = ScreenAnchor::TopRight;
    map.worldSize = {420.0f, 420.0f};
    map.rotateWithTarget = true;
    gpm.miniMapCanvas = layer;
    gpm.miniMap = frame.gameObject();
}

// Free roam has no hits to count and no level to skip: the driving screen shows only what it uses.
void freeRoamItems(platform::GameObject& hud) {
    if (GameConstants::activeMode != kFreeRoamMode) return;
    for (const char* name : {names::kSkipLevel, names::kRewardMessage, names::kHits}) {
        for (platform::Transform* child : hud.transform().children()) {
            if (child->gameObject().name() == name) child->gameObject().setActive(false);
        }
    }
}

// The quality switch reads like every other switch: green with its state in words while the quality is
// high. It names the quality, not the shadows, so it never says the opposite of the settings' Shadows
// switch, which is a setting of its own.
void qualitySwitchLooks(GamePlayManager& gpm) {
    const struct {
        platform::GameObject* button;
        const char* words;
        platform::Colour colour;
    } looks[] = {{&gpm.graphicsBtn1.get(), "QUALITY\nHIGH", kit::look::accept},
                 {&gpm.graphicsBtn2.get(), "QUALITY\nLOW", kit::look::neutral}};
    for (const auto& l : looks) {
        l.button->requireComponent<platform::Image>().colour = l.colour;
        if (platform::Text* label = kit::buttonLabel(l.button->requireComponent<platform::Button>())) {
            label->text = l.words;
            label->fontSize = kQualityLabelSize;
        }
    }
}

// The arrows steer while driving: the keyboard's focus comes onto this layer only when the player
// steps in with Tab (a pad's LB), to work the crane, the spray or the side buttons.
void focusOnRequest(platform::GameObject& hud) {
    hud.requireComponent<platform::Canvas>().focus = platform::Canvas::Focus::OnRequest;
}

}  // namespace

DrivingHud buildDrivingHud(platform::Scene& scene, GamePlayManager& gpm) {
    auto& hud = kit::canvas(scene, "MainCanvas", 0);
    focusOnRequest(hud);
    gpm.mainCanvas = hud;
    DrivingHud result;
    result.coins = &coinDisplay(hud, gpm);
    fuelGauge(hud, gpm);
    hitCounter(hud, gpm);
    sideButtons(hud, gpm);
    qualitySwitchLooks(gpm);
    sprayButton(hud, gpm);
    harbourPanel(scene, hud);
    freeRoamItems(hud);
    countdown(scene, gpm);
    miniMap(scene, gpm);
    return result;
}

}  // namespace tanker

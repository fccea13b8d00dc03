// Every scene change of the game, one row each: the scene it starts from, the
// button pressed there, the scene that follows and what is recorded or asked
// of the ad service on the way. Each of the six scenes is built small, with
// the component that drives it and one button per way out, and the buttons
// are pressed through the interface model.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/menus/character_selection.h"
#include "game/menus/level_selection.h"
#include "game/menus/main_menu.h"
#include "game/menus/mode_selection.h"
#include "game/menus/vehicle_selection.h"
#include "platform/ads/native_ad_view.h"
#include "platform/render/light.h"
#include "platform/ui/slider.h"
#include "game/state/game_constants.h"
#include "support/menu_scene.h"

namespace {

using platform::GameObject;
using platform::Rect;
using tanker::GameConstants;

// Recorded state the scenes start with, so that a row can tell a value written on the way.
constexpr int kModeBefore = 5;
// The three starting values 5, 6 and 7 differ from every mode, level and truck the table expects
// (1 to 3), so a value left alone cannot be mistaken for one written on the way.
constexpr int kLevelBefore = 6;
constexpr int kTruckBefore = 7;
// Makes level 3, which the selectLevel(3) row picks, the highest unlocked one.
constexpr int kUnlockedLevels = 3;
// Length of one game frame in seconds; the expected delays and the tolerance around them are
// counted in it.
constexpr double kFrame = 1.0 / 60.0;

// ---- the six scenes, small --------------------------------------------------------

// One button per way out, stacked down the left of the screen; named after what it presses.
class Buttons {
public:
    // Keeps a reference only, so the canvas must outlive this object. The object itself may go
    // once the scene is built, since the handlers are moved into the buttons.
    explicit Buttons(GameObject& canvas) : canvas_(canvas) {}
    void add(const std::string& name, std::function<void()> handler) {
        // Each button is 80 high and starts 90 below the last: 20, 110, 200 and so on. The gap of
        // 10 keeps them from overlapping, so a press at one position cannot land on its neighbour.
        // The seven buttons of the level selection end at 640.
        const Rect area{40.0f, 20.0f + 90.0f * static_cast<float>(count_++), 400.0f, 80.0f};
        menu_testing::button(name, area, canvas_, std::move(handler));
    }

private:
    GameObject& canvas_;
    int count_ = 0;
};

// Has no consent panel, which would cover the buttons, and no policy component; the fixture
// initialises the ad service instead.
void buildMainMenu(platform::Scene& s) {
    GameObject& canvas = menu_testing::addCanvas(s);
    platform::AudioSource& click = menu_testing::addClickSound(s);
    auto& menu = s.createObject("MainMenu").addComponent<tanker::MainMenu>();
    menu.btnSound = click;
    menu.exitPanel = menu_testing::panelObject("ExitPanel", canvas);
    Buttons b(canvas);
    // `menu` refers to the component held by the scene, so the captured reference stays good after
    // this function returns, for as long as the scene lives. The other builders rely on the same.
    b.add("toModeSelection", [&menu] { menu.toModeSelection(); });
    b.add("toLevelSelection", [&menu] { menu.toLevelSelection(); });
    b.add("toCharacterSelection", [&menu] { menu.toCharacterSelection(); });
    b.add("toVehicleSelection", [&menu] { menu.toVehicleSelection(); });
    // Placed on the canvas and not on the exit panel, which starts hidden; the row can then press
    // it without opening the prompt first.
    b.add("YesExit", [&menu] { menu.YesExit(); });
}

void buildModeSelection(platform::Scene& s) {
    GameObject& canvas = menu_testing::addCanvas(s);
    platform::AudioSource& click = menu_testing::addClickSound(s);
    auto& mode = s.createObject("ModeSelection").addComponent<tanker::ModeSelection>();
    mode.btnSound = click;
    // Needed by toLevelSelection() and toVehicleSelection(), which show it before they go on;
    // without it the career button stops before it records its mode.
    mode.loading = menu_testing::panelObject("Loading", canvas);
    Buttons b(canvas);
    b.add("toLevelSelection", [&mode] { mode.toLevelSelection(); });
    // The same method twice, with the argument in the name, so that a row can pick one of them.
    b.add("selectScene(1)", [&mode] { mode.selectScene(1); });
    b.add("selectScene(2)", [&mode] { mode.selectScene(2); });
    b.add("toVehicleSelection", [&mode] { mode.toVehicleSelection(); });
    b.add("toGamePlay", [&mode] { mode.toGamePlay(); });
    b.add("toMainMenu", [&mode] { mode.toMainMenu(); });
}

void buildLevelSelection(platform::Scene& s) {
    GameObject& canvas = menu_testing::addCanvas(s);
    platform::AudioSource& click = menu_testing::addClickSound(s);
    auto& levels = s.createObject("LevelSelection").addComponent<tanker::LevelSelection>();
    levels.btnSound = click;
    // Eight locks in level order, so the lock of level n sits at index n - 1. They stand at x =
    // 1000, well clear of the buttons, which end at x = 440.
    for (int n = 1; n <= 8; ++n) {
        GameObject& lock =
            menu_testing::screenObject("Lock" + std::to_string(n), Rect{1000, 100.0f * n, 80, 80}, canvas);
        levels.locks.push_back(lock);
    }
    // Both panels come hidden from panelObject(), so they do not cover the buttons before a
    // handler shows them.
    levels.lockedPanel = menu_testing::panelObject("LockedPanel", canvas);
    levels.loading = menu_testing::panelObject("Loading", canvas);
    Buttons b(canvas);
    // Picks the highest unlocked level; its row expects activeLevel to become 3 and the truck shop
    // to follow.
    b.add("selectLevel(3)", [&levels] { levels.selectLevel(3); });
    b.add("toCharacterSelection", [&levels] { levels.toCharacterSelection(); });
    b.add("toGamePlay", [&levels] { levels.toGamePlay(); });
    b.add("LoadScreen", [&levels] { levels.LoadScreen(); });
    b.add("toVehicleSelection", [&levels] { levels.toVehicleSelection(); });
    b.add("toModeSelection", [&levels] { levels.toModeSelection(); });
    b.add("toMainMenu", [&levels] { levels.toMainMenu(); });
}

void buildCharacterSelection(platform::Scene& s) {
    GameObject& canvas = menu_testing::addCanvas(s);
    platform::AudioSource& click = menu_testing::addClickSound(s);
    auto& shop = s.createObject("CharacterSelection").addComponent<tanker::CharacterSelection>();
    shop.btnSound = click;
    shop.loading = menu_testing::panelObject("Loading", canvas);
    // Trucks and stats are filled in step, so that one index serves both lists. Four trucks leave
    // room for the two nextCar presses of the longest row.
    for (int n = 1; n <= 4; ++n) {
        shop.characters.push_back(s.createObject("Truck" + std::to_string(n)));
        shop.stats.push_back(
            menu_testing::screenObject("Stats" + std::to_string(n), Rect{1400, 200, 400, 400}, canvas));
    }
    shop.lockImg = menu_testing::screenObject("Lock", Rect{900, 400, 100, 100}, canvas);
    shop.costTxt = menu_testing::label("Cost", Rect{900, 700, 200, 60}, canvas);
    shop.selectBtn = menu_testing::screenObject("Select", Rect{900, 800, 200, 60}, canvas);
    shop.unlockBtn = menu_testing::screenObject("Unlock", Rect{900, 800, 200, 60}, canvas);
    shop.completionPanel = menu_testing::panelObject("CompletionPanel", canvas);
    GameObject& notEnough = menu_testing::panelObject("NotEnoughPanel", canvas);
    shop.notEnoughPanel = notEnough;
    // The text is a child of the panel and so is shown and hidden with it.
    shop.notEnoughTxt = menu_testing::label("NotEnoughText", Rect{100, 100, 600, 100}, notEnough);
    shop.startPOS = s.createObject("StartPOS");
    GameObject& nativeAd = menu_testing::screenObject("NativeAd", Rect{1500, 700, 400, 300}, canvas);
    // The view starts disabled, so the ad is not up when the shop opens.
    nativeAd.addComponent<platform::NativeAdView>(8).setEnabled(false);
    shop.nativeAd = nativeAd;
    Buttons b(canvas);
    // No way out: it moves the choice on, so that a row can check which truck is recorded by the
    // button that follows.
    b.add("nextCar", [&shop] { shop.nextCar(); });
    b.add("toGamePlay", [&shop] { shop.toGamePlay(); });
    b.add("toLevelSelection", [&shop] { shop.toLevelSelection(); });
    b.add("toMainMenu", [&shop] { shop.toMainMenu(); });
    b.add("toModeSelection", [&shop] { shop.toModeSelection(); });
}

// The two cars are bare objects and the name a plain label, enough for the component to show its
// choice while its ways out are tested.
void buildVehicleSelection(platform::Scene& s) {
    GameObject& canvas = menu_testing::addCanvas(s);
    platform::AudioSource& click = menu_testing::addClickSound(s);
    auto& chooser = s.createObject("VehicleSelection").addComponent<tanker::VehicleSelection>();
    chooser.btnSound = click;
    chooser.smallCar = s.createObject("SmallCar");
    chooser.largeCar = s.createObject("LargeCar");
    chooser.carName = menu_testing::label("CarName", Rect{800, 100, 300, 60}, canvas);
    Buttons b(canvas);
    b.add("nextCar", [&chooser] { chooser.nextCar(); });
    b.add("toLevelSelection", [&chooser] { chooser.toLevelSelection(); });
    b.add("toMainMenu", [&chooser] { chooser.toMainMenu(); });
}

// Only what the manager's start, per-frame step and scene-changing buttons reach.
void buildGamePlay(platform::Scene& s) {
    // This canvas, the music and the click sound are made anew on each load, which the restart
    // rows rely on: they load this same scene again from within it.
    GameObject& canvas = menu_testing::addCanvas(s);
    menu_testing::addMusic(s);
    platform::AudioSource& click = menu_testing::addClickSound(s);
    auto& gpm = s.createObject("GamePlayManager").addComponent<tanker::GamePlayManager>();
    GameObject& light = s.createObject("DirectionalLight");
    light.addComponent<platform::Light>(platform::LightType::Directional, platform::ShadowMode::Soft);
    // The level loader only as the register the manager reads; the loader itself does not run.
    GameObject& register_ = s.createObject("LevelManager");
    // Switched off before the component is added, so that the loader never finds itself on an
    // active object and its start steps do not run.
    register_.setActive(false);
    auto& lm = register_.addComponent<tanker::LevelManager>();
    lm.directinalLight = light;
    auto& slider = menu_testing::screenObject("FuelSlider", Rect{40, 1000, 400, 40}, canvas)
                       .addComponent<platform::Slider>();
    // The fuel starts full, at 62 of 62, so that the few frames of a row do not run it empty. The
    // value is set without notifying, as this is set-up and not a change by the player.
    slider.setRange(0.0f, 62.0f);
    slider.setValueWithoutNotify(62.0f);
    gpm.lm = lm;
    gpm.fuelSlider = slider;
    gpm.BtnSound = click;
    gpm.loadingPanel = menu_testing::panelObject("LoadingPanel", canvas);
    gpm.graphicsBtn1 = menu_testing::screenObject("GraphicsLow", Rect{1780, 440, 120, 120}, canvas);
    gpm.graphicsBtn2 = menu_testing::screenObject("GraphicsHigh", Rect{1780, 580, 120, 120}, canvas);
    gpm.nextBtn = menu_testing::screenObject("NextButton", Rect{1780, 720, 120, 120}, canvas);
    Buttons b(canvas);
    // Leaving and restarting each come in two forms, with and without an ad, and the rows tell
    // them apart by the interstitial they expect.
    b.add("toMainMenu", [&gpm] { gpm.toMainMenu(); });
    b.add("toMainMenuWithAd", [&gpm] { gpm.toMainMenuWithAd(); });
    b.add("gotoLevelSelection", [&gpm] { gpm.gotoLevelSelection(); });
    b.add("toVehicleSelection", [&gpm] { gpm.toVehicleSelection(); });
    b.add("restartGame", [&gpm] { gpm.restartGame(); });
    b.add("restartGameWithAd", [&gpm] { gpm.restartGameWithAd(); });
}

// ---- the table ----------------------------------------------------------------------

struct SceneChange {
    // The scene's registered name; the row starts there after its start steps have run.
    const char* from;
    // Buttons pressed in order; the last one is the way out, the others choose first.
    std::vector<const char*> presses;
    // Scene loaded next; nullptr: the application quits instead.
    const char* to;
    // What must be recorded once the next scene has started. An empty value means that the way out
    // must leave the starting value alone, not that it goes unchecked.
    std::optional<int> mode;
    std::optional<int> level;
    std::optional<int> truck;
    // Placements in the order requested, compared as a whole: an empty list means that no
    // interstitial may be asked for.
    std::vector<int> interstitials;
    // Game seconds from the press to the new scene.
    double delay = 0.0;
};

// Columns: from, presses, to, mode, level, truck, interstitials, delay. For example, {"nextCar",
// "nextCar", "toGamePlay"} steps from truck 1 to truck 3, so 3 stands in the truck column, no ad
// is expected and play begins 3.0 s after the last press. An empty {} in the mode, level or truck
// column means "unchanged". The ways from the shop to the main menu and to the mode selection have
// it too, although nextCar was pressed: they do not record the choice.
const SceneChange kSceneChanges[] = {
    {"MainMenu", {"toModeSelection"}, "ModeSelection", {}, {}, {}, {1}},
    {"MainMenu", {"toLevelSelection"}, "LevelSelection", {}, {}, {}, {1}},
    {"MainMenu", {"toCharacterSelection"}, "CharacterSelection", {}, {}, {}, {1}},
    {"MainMenu", {"toVehicleSelection"}, "VehicleSelection", {}, {}, {}, {1}},
    {"MainMenu", {"YesExit"}, nullptr, {}, {}, {}, {}},
    {"ModeSelection", {"toLevelSelection"}, "LevelSelection", 1, {}, {}, {}},
    {"ModeSelection", {"selectScene(1)"}, "LevelSelection", 1, {}, {}, {}},
    {"ModeSelection", {"selectScene(2)"}, "LevelSelection", 2, {}, {}, {}},
    {"ModeSelection", {"toVehicleSelection"}, "CharacterSelection", 2, {}, {}, {}},
    {"ModeSelection", {"toGamePlay"}, "GamePlay", 2, {}, {}, {}},
    {"ModeSelection", {"toMainMenu"}, "MainMenu", {}, {}, {}, {}},
    {"LevelSelection", {"selectLevel(3)"}, "CharacterSelection", {}, 3, {}, {}},
    {"LevelSelection", {"toCharacterSelection"}, "CharacterSelection", {}, {}, {}, {}},
    {"LevelSelection", {"toGamePlay"}, "GamePlay", {}, {}, {}, {}},
    // The asynchronous load takes three frames to read 0.9 and is let in at once.
    {"LevelSelection", {"LoadScreen"}, "GamePlay", {}, {}, {}, {}, 3 * kFrame},
    {"LevelSelection", {"toVehicleSelection"}, "VehicleSelection", {}, {}, {}, {}},
    {"LevelSelection", {"toModeSelection"}, "ModeSelection", {}, {}, {}, {}},
    {"LevelSelection", {"toMainMenu"}, "MainMenu", {}, {}, {}, {}},
    // The native-ad step: nativeAdStarted loads play 3 s after the press.
    {"CharacterSelection", {"nextCar", "nextCar", "toGamePlay"}, "GamePlay", {}, {}, 3, {}, 3.0},
    {"CharacterSelection", {"nextCar", "toLevelSelection"}, "LevelSelection", {}, {}, 2, {}},
    {"CharacterSelection", {"nextCar", "toMainMenu"}, "MainMenu", {}, {}, {}, {}},
    {"CharacterSelection", {"nextCar", "toModeSelection"}, "ModeSelection", {}, {}, {}, {}},
    {"VehicleSelection", {"toLevelSelection"}, "LevelSelection", {}, {}, {}, {}},
    {"VehicleSelection", {"toMainMenu"}, "MainMenu", {}, {}, {}, {}},
    {"GamePlay", {"toMainMenu"}, "MainMenu", {}, {}, {}, {}},
    {"GamePlay", {"toMainMenuWithAd"}, "MainMenu", {}, {}, {}, {5}},
    {"GamePlay", {"gotoLevelSelection"}, "LevelSelection", {}, {}, {}, {}},
    {"GamePlay", {"toVehicleSelection"}, "CharacterSelection", {}, {}, {}, {}},
    {"GamePlay", {"restartGame"}, "GamePlay", {}, {}, {}, {}},
    {"GamePlay", {"restartGameWithAd"}, "GamePlay", {}, {}, {}, {4}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SceneChange; otherwise a failing row would be printed as raw bytes. A row reads like
// "CharacterSelection: nextCar toMainMenu".
void PrintTo(const SceneChange& row, std::ostream* os) {
    *os << row.from << ":";
    for (const char* p : row.presses) *os << " " << p;
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique.
// "ModeSelection" with "selectScene(1)" becomes "ModeSelection_selectScene_1_". Just the last
// press goes in, so two rows with the same start and the same way out would clash.
std::string rowName(const testing::TestParamInfo<SceneChange>& info) {
    std::string name = std::string(info.param.from) + "_" + info.param.presses.back();
    for (char& ch : name) {
        // The cast is required: std::isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

class SceneChangeTest : public menu_testing::MenuScene, public testing::WithParamInterface<SceneChange> {
protected:
    // All six scenes are registered, because a row needs both its start and its destination. The
    // recorded values are static and outlast a test, so they are set again for each row.
    SceneChangeTest() {
        engine.registerScene("MainMenu", buildMainMenu);
        engine.registerScene("ModeSelection", buildModeSelection);
        engine.registerScene("LevelSelection", buildLevelSelection);
        engine.registerScene("CharacterSelection", buildCharacterSelection);
        engine.registerScene("VehicleSelection", buildVehicleSelection);
        engine.registerScene("GamePlay", buildGamePlay);
        settings().setInt(GameConstants::unlockedLevels, kUnlockedLevels);
        GameConstants::activeMode = kModeBefore;
        GameConstants::activeLevel = kLevelBefore;
        GameConstants::activeCharacter = kTruckBefore;
        // Done here because none of the scenes holds the component that would answer for the
        // consent; the interstitial rows need a running service.
        initialiseAds();
    }

    // Presses a button of the live scene by its name, through the interface model.
    void press(const std::string& name) {
        // Looked up on each press, as a scene change replaces the buttons. A failed ASSERT returns
        // from press() only, so the test body carries on and reports its own checks as well.
        GameObject* o = engine.activeScene().findByName(name);
        ASSERT_NE(o, nullptr) << "no button " << name << " in " << sceneName();
        ASSERT_TRUE(click(o->requireComponent<platform::Button>())) << name;
    }
};

TEST_P(SceneChangeTest, LeadsToItsSceneAndRecordsOnTheWay) {
    const SceneChange& row = GetParam();
    // Takes effect at once, unlike loadScene(), which waits for the end of the frame.
    engine.loadSceneNow(row.from);
    frame();  // start steps
    ASSERT_EQ(sceneName(), row.from);
    // Drops whatever the start steps asked for, so that the journal holds the effects of the
    // presses alone.
    ads().clearJournal();
    // All presses but the last. Writing i + 1 < size() avoids size() - 1, which would wrap around
    // for an empty list.
    for (std::size_t i = 0; i + 1 < row.presses.size(); ++i) press(row.presses[i]);
    // Changes are recognised by this count and not by the scene's name, since a restart goes from
    // "GamePlay" to "GamePlay".
    const std::uint64_t loadsBefore = engine.sceneLoadCount();

    press(row.presses.back());
    // Taken after the press has been carried through. For a row without delay the change has
    // already happened by now, so the time measured below is 0.
    const double pressedAt = now();

    if (!row.to) {
        EXPECT_TRUE(engine.app().quitRequested());
        // Two frames in which a load requested alongside the quit would show itself.
        frames(2);
        EXPECT_EQ(sceneName(), row.from);
        EXPECT_EQ(engine.sceneLoadCount(), loadsBefore);
    } else {
        EXPECT_FALSE(engine.app().quitRequested());
        if (row.delay > 0.0) {
            // A delayed way out must not have changed the scene with the press itself.
            EXPECT_EQ(engine.sceneLoadCount(), loadsBefore) << "changed before its time";
            // The limit is the delay in frames plus 10 to spare: 190 for the 3 s row and about 13
            // for the asynchronous load. If the change never comes, the row fails here instead of
            // running on.
            ASSERT_TRUE(runner.runUntil([&] { return engine.sceneLoadCount() != loadsBefore; },
                                        static_cast<std::int64_t>(row.delay / kFrame) + 10));
        }
        EXPECT_EQ(sceneName(), row.to);
        // Exactly one load: a handler that asked for two scenes would be caught even if the right
        // one came last.
        EXPECT_EQ(engine.sceneLoadCount(), loadsBefore + 1);
        // The change lands in the first frame at or after its time.
        EXPECT_GE(now() - pressedAt, row.delay - 1e-9);
        // Less than one frame late: the 3 s row must change between 3.0 and about 3.017 s. The
        // small allowance in the line above absorbs the rounding from adding up frame times.
        EXPECT_LT(now() - pressedAt, row.delay + kFrame);
        // Run before the checks below, so that they also catch a next scene whose start overwrites
        // a recorded value, asks for an ad or logs an error.
        frame();  // the next scene starts
    }
    // A value the row leaves empty is compared with the starting value, so an unwanted write fails
    // as surely as a missing one.
    EXPECT_EQ(GameConstants::activeMode, row.mode.value_or(kModeBefore));
    EXPECT_EQ(GameConstants::activeLevel, row.level.value_or(kLevelBefore));
    EXPECT_EQ(GameConstants::activeCharacter, row.truck.value_or(kTruckBefore));
    EXPECT_EQ(ads().placementsOf("showInterstitial"), row.interstitials);
    // Catches a handler or start step that reported an error although the scene changed as
    // expected; the log is printed to show which.
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

// rowName labels the rows by scene and button, so that a single way out can be picked with a test
// filter.
INSTANTIATE_TEST_SUITE_P(EveryRow, SceneChangeTest, testing::ValuesIn(kSceneChanges), rowName);

}  // namespace

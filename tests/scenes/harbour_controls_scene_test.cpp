// The harbour panel in the real gameplay scene built from the shipped data:
// it shows while the player drives at the crane and the forklift and nowhere
// else, covers none of the driving screen, and its controls work the machines
// through the interface as a player's pointer does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/gameplay/game_play_manager.h"
#include "game/state/game_constants.h"
#include "game/world/fork_lifter_controller.h"
#include "game/world/same_rotation.h"
#include "level_data/game_world_data.h"
#include "platform/animation/animator.h"
#include "platform/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "scenes/gameplay_names.h"
#include "scenes/truck_factory.h"
#include "shipped_gameplay.h"
#include "support/engine_fixture.h"

namespace {

using scene_testing::nearestRoadPoint;
using scene_testing::RoadPoint;
using scene_testing::world;

using platform::Vec3;
using tanker::GameConstants;
using world_testing::sameRotation;
namespace names = tanker::gameplay_names;

// The choice of game a test starts with. Mode 1 is a mission and mode 2 free roam; character picks
// the truck, and with it the rig the crane panel controls. The name becomes part of the test's
// name.
struct Play {
    const char* name;
    int mode;
    int level;
    int character;
};

// Googletest finds this by argument-dependent lookup and prints the name in place of raw bytes. It
// has to stay in the same namespace as Play to be found.
void PrintTo(const Play& p, std::ostream* os) {
    *os << p.name;
}

// Shared ground for the harbour tests: play opens a level and closes its dialog, standAtHarbour
// brings the panel up, and hold and letGo work a slider the way a pointer does. The helpers that
// act run frames themselves, which the tests include when they count degrees of movement.
class HarbourControlsSceneTest : public scene_testing::ShippedGamePlay {
protected:
    void play(const Play& p) {
        build(p.mode, p.level, p.character);
        start();
        gpm = engine.findObjectOfType<tanker::GamePlayManager>();
        frames(10);
        ASSERT_TRUE(named(names::kDialog).activeInHierarchy());
        ASSERT_TRUE(click(named<platform::Button>(names::kDialogClose)));
        frame();
        ASSERT_TRUE(gpm->mainCanvas->activeSelf());
    }

    platform::UiSystem& ui() { return engine.service<platform::UiSystem>(); }
    // Gives back false when the interface does not accept the click. The frame afterwards lets the
    // game react before the caller checks anything.
    bool click(platform::Selectable& s) {
        if (!ui().click(s)) return false;
        frame();
        return true;
    }
    // Drags the slider to the value and keeps the pointer down, so the control stays held until
    // letGo. The frame run here is already the first one with the control held: hold followed by
    // frames(9) makes ten.
    bool hold(const std::string& slider, float value) {
        if (!ui().dragSlider(named<platform::Slider>(slider), value, /*release=*/false)) return false;
        frame();
        return true;
    }
    // Lifts the pointer where it is, so letting go does not drag the slider to another value
    // first.
    void letGo() {
        ui().pointerUp(ui().pointerPosition());
        frame();
    }

    // Asks the registry on each call instead of keeping a pointer, and throws when there is no
    // player vehicle, so a test stops with a clear message.
    platform::VehicleController& truck() {
        platform::VehicleController* t = platform::activePlayerVehicle(engine);
        if (!t) throw std::runtime_error("no player truck");
        return *t;
    }
    // Stands the truck on the ground at `at`, facing along `along`, held still.
    void standAt(Vec3 at, Vec3 along) {
        // Kinematic first: otherwise gravity and the wheels would shift the truck from the spot
        // while the frames below run.
        truck().gameObject().requireComponent<platform::Rigidbody>().setKinematic(true);
        truck().transform().setPosition(at + Vec3{0.0f, tanker::kTruckRideHeight, 0.0f});
        truck().transform().setRotation(platform::lookRotation(along));
        frames(2);
    }
    // On the road by the crane, as a player stops there.
    void standAtHarbour() {
        const RoadPoint road = nearestRoadPoint(world().map, world().map.crane.position);
        standAt(road.at, road.along);
    }
    // Asks for the whole chain of parents, so a panel whose own flag is on but whose canvas is
    // hidden counts as not shown.
    bool panelShown() { return named(names::kHarbourPanel).activeInHierarchy(); }
    // The crane rows shown, by their labels.
    std::vector<std::string> shownRows() {
        // Keeps the order of the crane's sliders and leaves hidden ones out, so a truck with one
        // control gives a list of one label.
        std::vector<std::string> out;
        for (const char* s : names::kCraneSliders) {
            if (named(s).activeInHierarchy())
                out.push_back(named<platform::Text>(std::string(s) + "Label").text);
        }
        return out;
    }

    tanker::GamePlayManager* gpm = nullptr;
};

// ---- when the panel shows -----------------------------------------------------

class HarbourPanelTest : public HarbourControlsSceneTest, public testing::WithParamInterface<Play> {};

// Takes away one condition at a time and puts it back: the place, the running game, the driving
// screen, and the truck in control. The panel must return after each of the last three, which
// shows that nothing stays latched.
TEST_P(HarbourPanelTest, ShowsOnlyWhileThePlayerDrivesAtTheHarbour) {
    play(GetParam());
    frame();
    EXPECT_FALSE(panelShown()) << "the level's start is far from the harbour";

    standAtHarbour();
    ASSERT_TRUE(panelShown());
    EXPECT_TRUE(named(names::kCraneControls).activeInHierarchy());
    EXPECT_TRUE(named(names::kForkControls).activeInHierarchy());

    // Paused: the pause panel is up and time stands still.
    ASSERT_TRUE(click(named<platform::Button>(names::kPause)));
    EXPECT_FALSE(panelShown());
    ASSERT_TRUE(click(named<platform::Button>(names::kResume)));
    // One more frame after the click, as the panel comes back only once the game is running again.
    frame();
    EXPECT_TRUE(panelShown()) << "back with the game";

    gpm->mainCanvas->setActive(false);
    frame();
    gpm->mainCanvas->setActive(true);
    // Read before another frame runs and from the panel's own flag. The canvas is on again here,
    // so a panel that had merely been hidden by its parent would still have its flag set and fail.
    EXPECT_FALSE(named(names::kHarbourPanel).activeSelf()) << "hidden along with the driving screen";
    frame();
    EXPECT_TRUE(panelShown());

    // Held as a reference because truck() looks for the vehicle in control and throws when there
    // is none, and this object has to be switched on again below.
    platform::GameObject& shown = truck().gameObject();
    shown.setActive(false);
    frame();
    EXPECT_FALSE(panelShown()) << "no truck in control";
    shown.setActive(true);
    frame();
    EXPECT_TRUE(panelShown());

    // Beyond reach of both machines (about 35 m), on the same road.
    const Vec3 crane = world().map.crane.position;
    const Vec3 fork = world().map.forklift.position;
    const RoadPoint road = nearestRoadPoint(world().map, crane);
    Vec3 away = road.at;
    // Backs off along the road's direction in steps of half a metre until both machines are more
    // than 40 m away. The limit of 400 steps, 200 m in all, keeps the loop from running on without
    // end.
    for (int step = 0; step < 400; ++step) {
        if (std::hypot(away.x - crane.x, away.z - crane.z) > 40.0f &&
            std::hypot(away.x - fork.x, away.z - fork.z) > 40.0f)
            break;
        away -= road.along * 0.5f;
    }
    // Only the place changes here: game, screen and truck are all as they were when the panel was
    // last shown, so distance alone must hide it.
    standAt(away, road.along);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(engine.log().errorCount(), 0u) << testing::PrintToString(engine.log().texts());
}

TEST_P(HarbourPanelTest, CoversNoneOfTheDrivingScreen) {
    play(GetParam());
    standAtHarbour();
    ASSERT_TRUE(panelShown());
    const platform::GameObject& panel = named(names::kHarbourPanel);
    const platform::Rect p = panel.requireComponent<platform::ScreenRect>().worldRect();
    // The comparisons are strict, so rectangles that only share an edge do not overlap: with a
    // panel from x = 100 to 150, one that starts at 150 passes.
    auto overlaps = [&](const platform::Rect& r) {
        return r.x < p.x + p.width && p.x < r.x + r.width && r.y < p.y + p.height && p.y < r.y + r.height;
    };
    // Counts what was really compared. If the layers were renamed the filter below would skip
    // everything, and the check after the loop would catch that instead of passing on nothing.
    int checked = 0;
    scene().forEachObject([&](platform::GameObject& o) {
        // Everything of the driving screen's layers, shown or not, except the panel and what is in it.
        const auto* rect = o.getComponent<platform::ScreenRect>();
        // A canvas is left out because its rectangle stands for the whole layer, not for a control
        // that could be covered.
        if (!rect || o.getComponent<platform::Canvas>() || &o == &panel) return;
        if (o.transform().isChildOf(panel.transform())) return;
        // Climbs to the topmost parent, whose name tells which layer the object belongs to.
        // Dialogs and other layers outside the three named below may lie over the panel.
        const platform::Transform* top = &o.transform();
        while (top->parent()) top = top->parent();
        const std::string layer = top->gameObject().name();
        if (layer != "MainCanvas" && layer != "MiniMapCanvas" && layer != "TimerCanvas") return;
        ++checked;
        EXPECT_FALSE(overlaps(rect->worldRect())) << o.name();
    });
    EXPECT_GT(checked, 10);
    // The on-screen steering (buttons and wheel) and pedals, as circles: none reaches the panel.
    struct Circle {
        const char* name;
        float x, y, r;
    };
    const Circle controls[] = {{"left", 170, 900, 115},
                               {"right", 430, 900, 115},
                               {"wheel", 290, 800, 220},
                               {"brake", 1490, 920, 100},
                               {"gas", 1760, 860, 125}};
    // Clamping the centre into the panel gives the panel's nearest point to it. For a panel from
    // (600, 100) to (900, 400), the wheel at (290, 800) gives (600, 400), about 506 away and so
    // clear of its radius of 220. A centre inside the panel gives 0 and fails.
    for (const Circle& c : controls) {
        const float nx = std::clamp(c.x, p.x, p.x + p.width);
        const float ny = std::clamp(c.y, p.y, p.y + p.height);
        EXPECT_GT(std::hypot(nx - c.x, ny - c.y), c.r) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, HarbourPanelTest,
                         testing::Values(Play{"Level2", 1, 2, 1}, Play{"FreeRoam", 2, 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the forklift ---------------------------------------------------------------

TEST_F(HarbourControlsSceneTest, HoldingTheForkSliderTiltsTheForkAndLettingGoStopsBothMachines) {
    // Follows the fork through a press, a release and a second press, and checks the crane
    // alongside, because both machines obey the one entryCheck flag.
    play({"Level2", 1, 2, 1});
    standAtHarbour();
    ASSERT_TRUE(panelShown());
    auto* lifter = engine.findObjectOfType<tanker::ForkLifterController>();
    ASSERT_NE(lifter, nullptr);
    platform::Transform& fork = lifter->transform();
    // The tip of the tines and the fork's side, in the world.
    auto tip = [&] { return fork.transformPoint({0.0f, 0.0f, 1.2f}); };
    const Vec3 side = fork.transformDirection(platform::axis::right);
    const Vec3 pivot = fork.position();
    const Vec3 restTip = tip();

    // The top of the slider lifts the tip.
    auto& slider = named<platform::Slider>(names::kForkSlider);
    const platform::Rect r = slider.gameObject().requireComponent<platform::ScreenRect>().worldRect();
    // Screen y grows downwards, so a smaller y is higher up. The lowest value of the slider is the
    // one that lifts, which is why the values held for lifting are negative.
    ASSERT_LT(slider.pointFor(slider.minValue()).y, r.center().y) << "the lifting end is on top";
    ASSERT_TRUE(hold(names::kForkSlider, -1.5f));
    // With the frame inside hold this makes ten frames of 1.5 degrees, 15 in all, so the tip rises
    // 1.2 * sin(15), about 0.31.
    frames(9);
    EXPECT_FALSE(GameConstants::entryCheck);
    EXPECT_FLOAT_EQ(lifter->liftValue, -1.5f);
    const Vec3 lifted = tip();
    EXPECT_NEAR(lifted.y - pivot.y, 1.2f * std::sin(glm::radians(15.0f)), 1e-3f)
        << "10 frames of 1.5 degrees";
    // The dot product is the part of the tip's movement along the fork's own side; a tilt about
    // that side leaves it at 0.
    EXPECT_NEAR(glm::dot(lifted - restTip, side), 0.0f, 1e-4f) << "it tilts, it does not swing sideways";
    EXPECT_TRUE(glm::all(glm::epsilonEqual(fork.position(), pivot, 1e-5f))) << "about its own pivot";

    letGo();
    // The slider springs back to 0 by itself, and the release also sets entryCheck, which brings
    // both machines to a stop.
    EXPECT_EQ(slider.value(), 0.0f);
    EXPECT_EQ(lifter->liftValue, 0.0f);
    EXPECT_TRUE(GameConstants::entryCheck);
    EXPECT_NE(named<platform::Text>("CraneStoppedHint").text, "") << "the crane says why it stands still";
    // Noted while both machines are stopped, for comparison after the crane's slider has been
    // held.
    const platform::Quat stopped = fork.localRotation();
    const platform::Quat body = named("CutterBody").transform().localRotation();
    // The crane's control is held at full value, yet nothing may move, since entryCheck is still
    // set from the fork's release.
    ASSERT_TRUE(hold(names::kCraneSliders[0], 1.0f));
    frames(5);
    EXPECT_TRUE(sameRotation(fork.localRotation(), stopped));
    EXPECT_TRUE(sameRotation(named("CutterBody").transform().localRotation(), body))
        << "the release stopped the crane too";
    letGo();

    // Pressing the fork again runs both machines.
    ASSERT_TRUE(hold(names::kForkSlider, 1.0f));
    // Only a new press of the fork clears the flag here; holding the crane's slider above did not.
    // The hint empties with it.
    EXPECT_FALSE(GameConstants::entryCheck);
    EXPECT_EQ(named<platform::Text>("CraneStoppedHint").text, "");
    EXPECT_FALSE(sameRotation(fork.localRotation(), stopped));
    EXPECT_EQ(engine.log().errorCount(), 0u) << testing::PrintToString(engine.log().texts());
}

// A control, the value to hold it at, and the part whose turning shows that it works.
struct HeldCase {
    const char* name;
    const char* slider;
    float value;
    const char* part;  // what the slider moves
};

void PrintTo(const HeldCase& c, std::ostream* os) {
    *os << c.name;
}

class HeldControlTest : public HarbourControlsSceneTest, public testing::WithParamInterface<HeldCase> {};

// Leaves the harbour with the pointer still down. The panel goes away under the player's hand, so
// no release ever reaches the slider and the control must be reset in another way.
TEST_P(HeldControlTest, DrivingAwayWhileHoldingAControlLetsItGo) {
    const HeldCase& c = GetParam();
    play({"Level2", 1, 2, 1});
    standAtHarbour();
    platform::Transform& part = named(c.part).transform();
    const platform::Quat rest = part.localRotation();
    ASSERT_TRUE(hold(c.slider, c.value));
    frame();
    // An assertion, because the stillness checked at the end would prove nothing about a part that
    // never moved.
    ASSERT_FALSE(sameRotation(part.localRotation(), rest)) << "it moves while held";

    // Still held, but the truck is gone from the harbour.
    standAt(world().mission(2)->start.position, {0.0f, 0.0f, 1.0f});
    ASSERT_FALSE(panelShown());
    EXPECT_EQ(named<platform::Slider>(c.slider).value(), 0.0f);
    // This is where being hidden differs from a release: letting go of the fork slider sets this
    // flag and would leave both machines stopped on the player's return.
    EXPECT_FALSE(GameConstants::entryCheck) << "let go, not released: the machines are not stopped";
    // Taken after the frames that standAt runs, so the ten frames below start from a control that
    // is already let go.
    const platform::Quat left = part.localRotation();
    frames(10);
    EXPECT_TRUE(sameRotation(part.localRotation(), left)) << "nothing moves with nobody at the controls";
    EXPECT_EQ(engine.log().errorCount(), 0u) << testing::PrintToString(engine.log().texts());
}

INSTANTIATE_TEST_SUITE_P(Controls, HeldControlTest,
                         testing::Values(HeldCase{"Fork", names::kForkSlider, 2.0f, "Fork"},
                                         HeldCase{"CraneHand", names::kCraneSliders[1], 1.0f, "CutterHand"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the crane -------------------------------------------------------------------

struct RigCase {
    const char* name;
    // Picks the truck and so the rig: 1 the cutter, 2 the hammer, 3 the excavator, 4 the basket.
    int character;
    // The labels of the rows the panel must show for this truck, from first to last; rows the rig
    // does not use must be hidden.
    std::vector<std::string> rows;
    int slider;        // index into the crane's sliders
    const char* part;  // the part it turns
    int eulerAxis;     // the part's one turning angle, as a local Euler angle
};

void PrintTo(const RigCase& c, std::ostream* os) {
    *os << c.name;
}

class CraneRigTest : public HarbourControlsSceneTest, public testing::WithParamInterface<RigCase> {};

// Holds one control of one rig forwards and then backwards, then lets go, and compares the parts
// of all four rigs with their rotations from before.
TEST_P(CraneRigTest, AControlTurnsThePartOfTheChosenTrucksRigAndNoOther) {
    const RigCase& c = GetParam();
    play({"Level2", 1, 2, c.character});
    standAtHarbour();
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(shownRows(), c.rows);
    EXPECT_NE(named<platform::Text>("RigName").text, "");

    // The parts of every rig exist in the scene whichever truck was chosen, as named throws on a
    // missing one. That makes it possible to see whether a control reaches into another rig.
    const char* allParts[] = {"CutterBody",    "CutterHand",     "CutterTool",    "HammerBody",
                              "HammerHand",    "HammerTool",     "ExcavatorBody", "ExcavatorHand",
                              "ExcavatorTool", "ExcavatorScoop", "TruckBasket"};
    std::vector<platform::Quat> before;
    for (const char* p : allParts) before.push_back(named(p).transform().localRotation());
    platform::Transform& part = named(c.part).transform();
    // The axis index is 0 for x, 1 for y and 2 for z. The check is made from this starting angle,
    // so a part need not rest at 0.
    const float start = part.localEulerAngles()[c.eulerAxis];

    ASSERT_TRUE(hold(names::kCraneSliders[c.slider], 0.5f));
    frames(3);
    // Four frames at half the control: 2.5 degrees a frame.
    EXPECT_NEAR(part.localEulerAngles()[c.eulerAxis], start + 10.0f, 1e-2f);
    // Reversed without letting go in between. The frame in hold and the one below turn the part
    // back by 2 * 2.5 degrees, from start + 10 to start + 5.
    ASSERT_TRUE(hold(names::kCraneSliders[c.slider], -0.5f));
    frames(1);
    EXPECT_NEAR(part.localEulerAngles()[c.eulerAxis], start + 5.0f, 1e-2f) << "the sign gives the direction";

    letGo();
    EXPECT_EQ(named<platform::Slider>(names::kCraneSliders[c.slider]).value(), 0.0f);
    const platform::Quat released = part.localRotation();
    frames(5);
    EXPECT_TRUE(sameRotation(part.localRotation(), released)) << "back at rest once let go";
    // Unlike the fork slider, a crane slider leaves the flag alone on release, so the other
    // machine can still be worked.
    EXPECT_FALSE(GameConstants::entryCheck) << "only the fork's release stops the machines";

    for (std::size_t i = 0; i < std::size(allParts); ++i) {
        // One side is made a std::string so that the text is compared; two plain char pointers
        // would be compared by address.
        if (allParts[i] == std::string(c.part)) continue;
        EXPECT_TRUE(sameRotation(named(allParts[i]).transform().localRotation(), before[i])) << allParts[i];
    }
    EXPECT_EQ(engine.log().errorCount(), 0u) << testing::PrintToString(engine.log().texts());
}

// Each truck's rig appears once, with different sliders and turning axes among them. Index 3 is
// used only with the excavator, the one rig here with a fourth row.
INSTANTIATE_TEST_SUITE_P(
    Rigs, CraneRigTest,
    testing::Values(RigCase{"CutterBody", 1, {"BODY", "HAND", "TOOL"}, 0, "CutterBody", 2},
                    RigCase{"HammerHand", 2, {"BODY", "HAND", "TOOL"}, 1, "HammerHand", 1},
                    RigCase{"ExcavatorScoop", 3, {"BODY", "HAND", "TOOL", "SCOOP"}, 3, "ExcavatorScoop", 0},
                    RigCase{"Basket", 4, {"BASKET"}, 0, "TruckBasket", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a pointer: Tab steps into the driving screen, the arrows hold a part moving as a held slider
// does, Return flips the drill, and the fork rests again when its key is let go.
TEST_F(HarbourControlsSceneTest, TheKeysWorkTheCraneTheDrillAndTheFork) {
    play({"Level2", 1, 2, 3});
    standAtHarbour();
    ASSERT_TRUE(panelShown());
    platform::Input& keys = engine.input();
    // Steps with Tab until the named control has the focus. It looks before it presses, so a
    // control already in focus is kept, and it copes with nothing being focused. After 30 tries it
    // gives up, so an unreachable control fails the test instead of hanging it.
    auto focusOn = [&](const std::string& name) {
        for (int i = 0; i < 30; ++i) {
            platform::Selectable* f = ui().focus().focused();
            if (f && f->gameObject().name() == name) return true;
            keys.tapKey(platform::Key::Tab);
            frame();
        }
        return false;
    };
    ASSERT_TRUE(focusOn(names::kCraneSliders[0]));
    platform::Transform& body = named("ExcavatorBody").transform();
    const platform::Quat rest = body.localRotation();
    // setKey keeps the key down across frames, as a held slider needs, while tapKey is a single
    // press for Tab and Return.
    keys.setKey(platform::Key::RightArrow, true);
    frames(4);
    EXPECT_FALSE(sameRotation(body.localRotation(), rest)) << "moving while the key is held";
    EXPECT_EQ(named<platform::Slider>(names::kCraneSliders[0]).value(), 1.0f);
    keys.setKey(platform::Key::RightArrow, false);
    frames(2);
    EXPECT_EQ(named<platform::Slider>(names::kCraneSliders[0]).value(), 0.0f);
    // Taken two frames after the key went up, once the slider reads 0, so any later turning would
    // be movement with no control held.
    const platform::Quat held = body.localRotation();
    frames(3);
    EXPECT_TRUE(sameRotation(body.localRotation(), held)) << "at rest once the key is up";

    ASSERT_TRUE(focusOn(names::kDrillToggle));
    keys.tapKey(platform::Key::Return);
    frames(2);
    EXPECT_TRUE(named<platform::Toggle>(names::kDrillToggle).isOn());
    // The toggle and the drill's animator are checked apart: the first shows that the key reached
    // the control, the second that the control reached the drill.
    EXPECT_TRUE(named<platform::Animator>("Drill").getBool("isTrue"));

    ASSERT_TRUE(focusOn(names::kForkSlider));
    keys.setKey(platform::Key::UpArrow, true);
    frames(3);
    EXPECT_FALSE(GameConstants::entryCheck) << "the fork is pressed";
    // Negative again for lifting, as with the pointer: the up arrow drives the slider to -2,
    // towards its upper end.
    EXPECT_EQ(named<platform::Slider>(names::kForkSlider).value(), -2.0f) << "up the screen lifts";
    keys.setKey(platform::Key::UpArrow, false);
    frames(2);
    // Releasing the key has the same effect as lifting the pointer from the fork slider: the
    // machines stop and the slider goes back to 0.
    EXPECT_TRUE(GameConstants::entryCheck) << "let go";
    EXPECT_EQ(named<platform::Slider>(names::kForkSlider).value(), 0.0f);
    EXPECT_EQ(engine.log().errorCount(), 0u) << testing::PrintToString(engine.log().texts());
}

// The same switch worked by pointer, on and off again. The reference to the animator stays valid
// throughout, so each getBool reads the state at that moment.
TEST_F(HarbourControlsSceneTest, TheDrillToggleSwitchesTheDrill) {
    play({"Level2", 1, 2, 3});
    standAtHarbour();
    auto& toggle = named<platform::Toggle>(names::kDrillToggle);
    const auto& drill = named<platform::Animator>("Drill");
    // The drill must start switched off, or the first click would turn it off and the checks would
    // run the wrong way round.
    ASSERT_FALSE(drill.getBool("isTrue"));
    ASSERT_TRUE(click(toggle));
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(drill.getBool("isTrue"));
    ASSERT_TRUE(click(toggle));
    EXPECT_FALSE(drill.getBool("isTrue"));
}

}  // namespace

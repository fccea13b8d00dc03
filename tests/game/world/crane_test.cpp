// The crane's four vehicles with their parts turned about one axis each and held within their limits, the
// drill switch, and the forklift turned by its slider, whose release stops both machines.

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "same_rotation.h"
#include "game/state/game_constants.h"
#include "support/engine_fixture.h"
#include "game/world/crane_animations.h"
#include "game/world/fork_lifter_controller.h"

namespace {

using platform::Quat;
using platform::Vec3;
using tanker::CraneAnimations;
using tanker::ForkLifterController;
using tanker::GameConstants;
using world_testing::sameRotation;

constexpr Vec3 kX = platform::axis::right;
constexpr Vec3 kY = platform::axis::up;
constexpr Vec3 kZ = platform::axis::forward;

// One row of the table of turning parts. The member pointers let one test body drive any part:
// field picks the object reference, control the value that turns it and factor the multiplier. The
// part moves while GameConstants::activeCharacter equals character.
struct Part {
    int character;
    const char* name;
    platform::Ref<platform::GameObject> CraneAnimations::*field;
    Vec3 axis;
    // Limits in degrees about axis, both of them allowed positions: a part pushed past one rests
    // exactly on it.
    float lower;
    float upper;
    float CraneAnimations::*control;
    float CraneAnimations::*factor;
    // The basket's angle sits on a fixed yaw of -90.
    bool basket = false;
};

// Failures name the case.
void PrintTo(const Part& c, std::ostream* os) {
    *os << c.name;
}

// Vehicles share control values: bodyRotationVal turns three main bodies and the basket, so
// activeCharacter alone decides which of them moves. The basket differs in having a turn factor of
// its own. A new part needs a row here to be built by the fixture and covered by the parameterised
// tests.
const Part kParts[] = {
    {1, "cutterMainBody", &CraneAnimations::cutterMainBody, kZ, 2, 100, &CraneAnimations::bodyRotationVal,
     &CraneAnimations::bodyTurnFactor},
    {1, "cutterHand", &CraneAnimations::cutterHand, kX, 50, 120, &CraneAnimations::handRotationVal,
     &CraneAnimations::handTurnFactor},
    {1, "cutterTool", &CraneAnimations::cutterTool, kX, 60, 160, &CraneAnimations::toolRotationVal,
     &CraneAnimations::toolTurnFactor},
    {2, "hammerMainBody", &CraneAnimations::hammerMainBody, kZ, 2, 100, &CraneAnimations::bodyRotationVal,
     &CraneAnimations::bodyTurnFactor},
    {2, "hammerHand", &CraneAnimations::hammerHand, kY, 5, 45, &CraneAnimations::handRotationVal,
     &CraneAnimations::handTurnFactor},
    {2, "hammerTool", &CraneAnimations::hammerTool, kY, 2, 45, &CraneAnimations::toolRotationVal,
     &CraneAnimations::toolTurnFactor},
    {3, "excavatorMainBody", &CraneAnimations::excavatorMainBody, kZ, 2, 130,
     &CraneAnimations::bodyRotationVal, &CraneAnimations::bodyTurnFactor},
    {3, "excavatorHand", &CraneAnimations::excavatorHand, kX, 2, 65, &CraneAnimations::handRotationVal,
     &CraneAnimations::handTurnFactor},
    {3, "excavatorTool", &CraneAnimations::excavatorTool, kX, 2, 60, &CraneAnimations::toolRotationVal,
     &CraneAnimations::toolTurnFactor},
    {3, "excavatorScoop", &CraneAnimations::excavatorScoop, kX, 2, 90, &CraneAnimations::scoopRotationVal,
     &CraneAnimations::scoopTurnFactor},
    {4, "truckBasket", &CraneAnimations::truckBasket, kZ, 50, 100, &CraneAnimations::bodyRotationVal,
     &CraneAnimations::basketTurnFactor, true},
};

// All the factors used in the table, so that a test can give every one a wrong value before
// setting the one it expects to count.
float CraneAnimations::*const kFactors[] = {
    &CraneAnimations::bodyTurnFactor, &CraneAnimations::handTurnFactor, &CraneAnimations::toolTurnFactor,
    &CraneAnimations::scoopTurnFactor, &CraneAnimations::basketTurnFactor};

// The crane with every vehicle's parts, a drill, and a forklift part on a slider, wired as the scene wires
// them.
class CraneTest : public testing_support::EngineFixture {
protected:
    // Builds everything before start(), so that the first frame finds the references filled. A
    // test that needs one empty clears it before starting.
    CraneTest() {
        GameConstants::resetToInitialValues();
        auto& machine = object("Crane");
        crane = &machine.addComponent<CraneAnimations>();
        // Each part hangs directly under the crane with no rotation above it, so its local
        // rotation is just the turn under test.
        for (const Part& p : kParts) {
            auto& o = object(p.name, &machine);
            crane->*p.field = o;
        }
        auto& d = object("Drill", &machine);
        drillAnimator = &d.addComponent<platform::Animator>(platform::AnimatorController::boolSwitch(
            "isTrue", platform::AnimationClip("Still"), platform::AnimationClip("Spin")));
        crane->drill = d;

        auto& layer = object("Canvas");
        layer.addComponent<platform::Canvas>();
        layer.addComponent<platform::ScreenRect>(
            platform::Rect{0, 0, platform::Canvas::kReferenceWidth, platform::Canvas::kReferenceHeight});
        auto& s = object("LiftSlider", &layer);
        s.addComponent<platform::ScreenRect>(platform::Rect{100, 800, 400, 40});
        s.addComponent<platform::Image>();
        slider = &s.addComponent<platform::Slider>();
        // Zero lies inside the range, which the release needs: the slider goes back to 0 and must
        // not be held at an end.
        slider->setRange(-5.0f, 5.0f);

        fork = &object("Fork").addComponent<ForkLifterController>();
        // The fork and the slider refer to each other. The slider reports value changes, presses
        // and releases to the fork, and the fork uses this reference to set the slider back to 0
        // on release, which comes back to it through liftMove.
        fork->forkSlider = *slider;
        platform::Ref<ForkLifterController> handler(*fork);
        slider->onValueChanged.addListener(handler, &ForkLifterController::liftMove);
        slider->onPointerDown.addListener(handler, &ForkLifterController::pointerDown);
        slider->onPointerUp.addListener(handler, &ForkLifterController::pointerUp);
    }

    platform::Transform& partOf(const Part& p) { return (crane->*p.field)->transform(); }
    // The pose expected at an angle. The rest rotation stands on the left, so the turn is made
    // about the part's own axis after the basket's yaw; swapped, the basket would turn about a
    // different axis.
    static Quat poseAt(const Part& p, float degrees) {
        const Quat rest = p.basket ? platform::fromEuler(0.0f, -90.0f, 0.0f) : platform::kIdentity;
        return rest * platform::angleAxis(degrees, p.axis);
    }
    void place(const Part& p, float degrees) { partOf(p).setLocalRotation(poseAt(p, degrees)); }
    ::testing::AssertionResult at(const Part& p, float degrees) {
        return sameRotation(partOf(p).localRotation(), poseAt(p, degrees));
    }
    // Looks a row up by name, so tests don't depend on the order of the table. A misspelt name
    // throws instead of quietly testing another part.
    static const Part& part(const std::string& name) {
        for (const Part& p : kParts) {
            if (name == p.name) return p;
        }
        throw std::logic_error("no part " + name);
    }

    platform::UiSystem& ui() { return engine.service<platform::UiSystem>(); }
    // Sets the slider with the pointer still down, then runs one frame, so the crane and the fork
    // have each taken one step with the new value. A failed ASSERT leaves just this helper, not
    // the calling test.
    void press(float value) {
        ASSERT_TRUE(ui().dragSlider(*slider, value, /*release=*/false));
        frame();
    }
    // Lifts the pointer where it already is, so that the release brings no drag of its own, then
    // runs one frame.
    void release() {
        ui().pointerUp(ui().pointerPosition());
        frame();
    }

    CraneAnimations* crane = nullptr;
    platform::Animator* drillAnimator = nullptr;
    platform::Slider* slider = nullptr;
    ForkLifterController* fork = nullptr;
};

class CranePartTest : public CraneTest, public ::testing::WithParamInterface<Part> {};

// Runs once per table row. The controls are left untouched, so any movement seen here comes from
// the limits alone.
TEST_P(CranePartTest, APartIsHeldWithinItsLimitsFromTheFirstFrame) {
    const Part& p = GetParam();
    GameConstants::activeCharacter = p.character;
    // Every other vehicle's parts out of their limits: they are not this vehicle's to hold.
    for (const Part& other : kParts) {
        if (other.character != p.character) place(other, other.upper + 15.0f);
    }
    start();
    const float middle = (p.lower + p.upper) / 2.0f;
    // For cutterMainBody, with limits 2 and 100, the placed angles are -18, 115, 51 and -60, held
    // at 2, 100, 51 and 2. The negative ones need a signed reading: taken as 300, -60 would be
    // held at 100, the wrong end.
    const struct {
        float placed;
        float held;
    } cases[] = {{p.lower - 20.0f, p.lower}, {p.upper + 15.0f, p.upper}, {middle, middle}, {-60.0f, p.lower}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placed);
        place(p, c.placed);
        frame();
        EXPECT_TRUE(at(p, c.held));
        // A second frame catches a hold that depends on how the angle is read back, such as a part
        // swinging between its two limits.
        frame();
        EXPECT_TRUE(at(p, c.held)) << "and stays there";
    }
    for (const Part& other : kParts) {
        if (other.character == p.character) continue;
        EXPECT_TRUE(at(other, other.upper + 15.0f)) << other.name;
    }
    EXPECT_EQ(engine.log().errorCount(), 0u) << "the other vehicles' references are not followed";
}

// With its own factor 3 and control 1, two frames add 6 degrees; using a wrong factor of 11 would
// add 22. The control of -0.5 then takes off 1.5 a frame, leaving 3. Starting in the middle keeps
// clear of the limits, since the narrowest range, hammerHand's 5 to 45, leaves 20 degrees on each
// side.
TEST_P(CranePartTest, APartTurnsByItsOwnControlValueTimesItsOwnFactorEveryFrame) {
    const Part& p = GetParam();
    GameConstants::activeCharacter = p.character;
    for (auto factor : kFactors) crane->*factor = 11.0f;
    crane->*p.factor = 3.0f;
    crane->*p.control = 1.0f;
    const float middle = (p.lower + p.upper) / 2.0f;
    place(p, middle);
    start();
    frames(2);
    EXPECT_TRUE(at(p, middle + 6.0f));
    crane->*p.control = -0.5f;
    frames(2);
    EXPECT_TRUE(at(p, middle + 3.0f)) << "the sign gives the direction";
}

// The part's name becomes the test's suffix. GoogleTest wants such suffixes unique and made of
// letters, digits and underscores, so new rows must keep to that.
INSTANTIATE_TEST_SUITE_P(Vehicles, CranePartTest, ::testing::ValuesIn(kParts),
                         [](const auto& info) { return std::string(info.param.name); });

// A part's rotation is rebuilt from one angle, so tilt about the other axes is lost. For the body
// x and y must end at 0, while z is checked against the limits only.
TEST_F(CraneTest, APartIsReducedToItsOneAxisAndTheBasketKeepsItsYaw) {
    const Part& body = part("cutterMainBody");
    partOf(body).setLocalEulerAngles({15.0f, 20.0f, 50.0f});
    GameConstants::activeCharacter = 1;
    start();
    frame();
    const Vec3 e = partOf(body).localEulerAngles();
    // Wrapped to the range around 0, because a tiny negative angle may be reported as almost 360.
    EXPECT_NEAR(platform::wrapAngle180(e.x), 0.0f, 1e-3f);
    EXPECT_NEAR(platform::wrapAngle180(e.y), 0.0f, 1e-3f);
    EXPECT_GE(e.z, 2.0f - 1e-3f);
    EXPECT_LE(e.z, 100.0f + 1e-3f);

    const Part& basket = part("truckBasket");
    // The yaw of 30 is replaced by -90 and the 10 about x is dropped, while 70 lies within 50 to
    // 100 and stays. The vehicle is changed after the start, so the choice must be read anew in
    // the frame.
    partOf(basket).setLocalEulerAngles({10.0f, 30.0f, 70.0f});
    GameConstants::activeCharacter = 4;
    frame();
    EXPECT_TRUE(at(basket, 70.0f)) << "(0, -90, 70)";
}

// The body's factor is 5 by default, so the first frame goes from 6 to 1 and is held at 2. Each
// later frame aims at -3 and must end at 2 again; read as 357, that angle would be sent to the
// upper limit of 100.
TEST_F(CraneTest, TurningTheCutterBodyBackPastItsLowerLimitLeavesItAtTwoDegrees) {
    const Part& body = part("cutterMainBody");
    place(body, 6.0f);
    crane->bodyRotationVal = -1.0f;
    start();
    frame();
    EXPECT_TRUE(at(body, 2.0f));
    frames(40);
    EXPECT_TRUE(at(body, 2.0f)) << "not wrapped round to the far side of 0";
}

// Ten frames of 3 degrees go from 60 to 90, and five more reach 105 with the time scale at 0.
// Twenty more would make 165, so the limit of 120 stops them. A turn of 100 about x can also be
// written as 80 with y and z flipped by 180, so reading x alone would go wrong past 90.
TEST_F(CraneTest, TheTurnIsPerFrameNotPerSecondAndStopsAtTheUpperLimit) {
    const Part& hand = part("cutterHand");
    place(hand, 60.0f);
    crane->handRotationVal = 1.0f;
    crane->handTurnFactor = 3.0f;
    start();
    frames(10);
    EXPECT_TRUE(at(hand, 90.0f));
    engine.time().setTimeScale(0.0f);
    frames(5);
    EXPECT_TRUE(at(hand, 105.0f)) << "frame time plays no part";
    frames(20);
    EXPECT_TRUE(at(hand, 120.0f)) << "past 90 degrees up to its limit";
}

// NaN fails every ordered comparison, so an ordinary limit check can let it through, and once in
// the rotation it would stay there. The value must count as no turn at all.
TEST_F(CraneTest, ANonNumberControlValueHoldsThePartStill) {
    const Part& body = part("cutterMainBody");
    place(body, 40.0f);
    crane->bodyRotationVal = std::numeric_limits<float>::quiet_NaN();
    start();
    frames(3);
    EXPECT_TRUE(at(body, 40.0f));
}

// The parts stand past their limits and the body control is set, so both a turn and a hold would
// show.
TEST_F(CraneTest, ATruckNumberOutsideOneToFourMovesNothing) {
    for (int character : {0, 5, -1, 9}) {
        SCOPED_TRACE(character);
        GameConstants::activeCharacter = character;
        for (const Part& p : kParts) place(p, p.upper + 15.0f);
        crane->bodyRotationVal = 1.0f;
        // The scene is started in the first round only; later rounds change the number while it is
        // running.
        if (!engine.activeScene().live()) start();
        frames(3);
        for (const Part& p : kParts) {
            EXPECT_TRUE(at(p, p.upper + 15.0f)) << p.name;
        }
    }
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

// The crane handles body, hand and tool in that order, and the empty reference ends the step by an
// error. Each part is placed outside its limits, so one that was reached shows it by moving: the
// tool would jump from 10 to 60.
TEST_F(CraneTest, AMissingPartOfTheChosenVehicleStopsTheStepThere) {
    const Part& body = part("cutterMainBody");
    const Part& hand = part("cutterHand");
    const Part& tool = part("cutterTool");
    place(body, 150.0f);
    place(hand, 150.0f);
    place(tool, 10.0f);
    crane->cutterHand = nullptr;
    start();
    frames(2);
    EXPECT_TRUE(at(body, 100.0f)) << "handled before the missing hand";
    EXPECT_TRUE(at(tool, 10.0f)) << "not reached";
    // One error for each of the two frames: the engine logs the failure and still calls the
    // component in the next frame.
    EXPECT_EQ(
        engine.log().count("error: CraneAnimations on 'Crane' in onUpdate: empty reference to GameObject"),
        2u);
}

// playDrill sets the animator's parameter at once, but the state follows when the animator next
// runs. That is why getBool is checked before the frame and currentState after it.
TEST_F(CraneTest, PlayDrillSwitchesTheDrillAndPlayCytterChangesNothing) {
    start();
    crane->playDrill(true);
    EXPECT_TRUE(drillAnimator->getBool("isTrue"));
    frame();
    EXPECT_EQ(drillAnimator->currentState(), "isTrue true");
    crane->playDrill(false);
    EXPECT_FALSE(drillAnimator->getBool("isTrue"));
    frame();
    EXPECT_EQ(drillAnimator->currentState(), "isTrue false");

    // Stopped machines, so that only the switch could change anything.
    GameConstants::entryCheck = true;
    std::vector<Quat> before;
    for (const Part& p : kParts) before.push_back(partOf(p).localRotation());
    for (bool val : {true, false, true}) {
        crane->playCytter(val);
        frame();
    }
    EXPECT_FALSE(drillAnimator->getBool("isTrue"));
    EXPECT_EQ(drillAnimator->currentState(), "isTrue false");
    EXPECT_TRUE(GameConstants::entryCheck);
    // Exact equality is right here, since stopped parts are not written to at all, not even with
    // the same angle.
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(partOf(kParts[i]).localRotation(), before[i]) << kParts[i].name;
    }
}

// One frame in press() and 199 more make 200 turns of 3 degrees, 600 in all. The value changes
// just once, so the fork must keep it between slider events.
TEST_F(CraneTest, HoldingTheSliderTurnsTheForkByItsValueEveryFrameWithoutLimit) {
    start();
    frame();
    const Quat rest = fork->transform().localRotation();
    EXPECT_EQ(rest, platform::kIdentity) << "a lift value of 0 turns nothing";

    press(3.0f);
    EXPECT_FALSE(GameConstants::entryCheck);
    EXPECT_FLOAT_EQ(fork->liftValue, 3.0f) << "copied from the slider's value";
    EXPECT_TRUE(sameRotation(fork->transform().localRotation(), platform::angleAxis(3.0f, kX)))
        << "turned in the frame of the press";
    frames(199);
    EXPECT_TRUE(sameRotation(fork->transform().localRotation(), platform::angleAxis(600.0f, kX)))
        << "200 frames of 3 degrees, past a full turn";

    // A new value while the pointer is still down takes effect in the next frame: 600 - 2 = 598.
    ASSERT_TRUE(ui().dragSlider(*slider, -2.0f, /*release=*/false));
    frame();
    EXPECT_FLOAT_EQ(fork->liftValue, -2.0f);
    EXPECT_TRUE(sameRotation(fork->transform().localRotation(), platform::angleAxis(598.0f, kX)));
}

// entryCheck is the shared stop switch: a release sets it and a press clears it, and both the
// crane and the fork obey it. With control 1 and the default factor of 5, the press frame takes
// the body from 10 to 15.
TEST_F(CraneTest, ReleasingTheSliderZeroesItAndStopsBothMachinesUntilItIsPressedAgain) {
    const Part& body = part("cutterMainBody");
    place(body, 10.0f);
    crane->bodyRotationVal = 1.0f;
    start();
    press(4.0f);
    EXPECT_TRUE(at(body, 15.0f));

    release();
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(fork->liftValue, 0.0f) << "the zeroed value reaches liftMove";
    EXPECT_TRUE(GameConstants::entryCheck);
    const Quat forkStopped = fork->transform().localRotation();
    // Sets a lift value again behind the slider's back, so that a fork standing still proves the
    // stop switch works and not merely the zeroed value. Likewise the body is placed past its
    // limit of 100, where a running crane would pull it back.
    fork->liftValue = 4.0f;
    place(body, 150.0f);
    frames(10);
    EXPECT_EQ(fork->transform().localRotation(), forkStopped);
    EXPECT_TRUE(at(body, 150.0f)) << "the crane neither turns nor holds its parts";
    // Back inside the limits, so the next running frame shows a plain turn of 5, from 20 to 25.
    place(body, 20.0f);

    // The press also replaces the 4 set by hand with the slider's own 1, which is why the fork
    // turns by just 1 degree.
    press(1.0f);
    EXPECT_FALSE(GameConstants::entryCheck);
    EXPECT_TRUE(at(body, 25.0f)) << "the crane moves again";
    EXPECT_TRUE(sameRotation(fork->transform().localRotation(), forkStopped * platform::angleAxis(1.0f, kX)));
}

}  // namespace

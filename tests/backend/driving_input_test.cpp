// Driving input from the window: the on-screen controls of the three mobile
// input modes, and the keyboard, tilt and pointer routing that write the
// vehicle input feed.

#include <SDL.h>
#include <gtest/gtest.h>

#include "backend/sdl_gl/driving_controls.h"
#include "backend/sdl_gl/input_router.h"
#include "backend/sdl_gl/tilt_sensor.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_rect.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_global_settings.h"
#include "platform/vehicle/vehicle_input_feed.h"
#include "support/engine_fixture.h"

namespace {

using platform::MobileInputMode;
using platform::Vec2;
using platform::sdl_gl::DrivingControls;
using platform::sdl_gl::InputRouter;

// Canvas points of the controls (see DrivingControls' layout).
constexpr Vec2 kLeft{170.0f, 900.0f};
// These points hold for a 1920 x 1080 window, where canvas and window pixels coincide. Y grows
// downwards, so 900 is near the bottom.
constexpr Vec2 kRight{430.0f, 900.0f};
constexpr Vec2 kGas{1760.0f, 860.0f};
constexpr Vec2 kBrake{1490.0f, 920.0f};
// The drags below start 150 above this point and go round it, so their angles are measured from
// here.
constexpr Vec2 kWheelCentre{290.0f, 800.0f};

// Controls ready for presses in the given mode; they must be visible, as hidden ones refuse every
// press.
DrivingControls shown(MobileInputMode mode) {
    DrivingControls c;
    c.setMode(mode);
    c.setVisible(true);
    return c;
}

// Each finger is known by its id and holds its own control, so steering and gas work together and
// lifting one finger leaves the others' controls held.
TEST(DrivingControlsTest, TouchButtonsSteerAndDriveWithSeveralFingers) {
    DrivingControls c = shown(MobileInputMode::TouchButtons);
    EXPECT_TRUE(c.pointerDown(1, kLeft));
    EXPECT_TRUE(c.pointerDown(2, kGas));
    EXPECT_EQ(c.output().steer, -1.0f);
    EXPECT_TRUE(c.output().gas);
    EXPECT_TRUE(c.pointerDown(3, kRight));
    // An empty steer means that nobody is steering, which differs from a steer of zero.
    EXPECT_FALSE(c.output().steer.has_value()) << "left and right at once cancel out";
    // Finger 3 still holds the right button, so lifting finger 1 turns the cancelled steer into a
    // full right one without a new press.
    c.pointerUp(1);
    EXPECT_EQ(c.output().steer, 1.0f);
    // Sliding off a button lets it go.
    c.pointerMove(2, {1000.0f, 500.0f});
    EXPECT_FALSE(c.output().gas);
    EXPECT_FALSE(c.pointerDown(4, {960.0f, 300.0f})) << "the middle of the screen is no control";
}

TEST(DrivingControlsTest, WheelTurnsWithTheDragAndSpringsBackWhenLetGo) {
    DrivingControls c = shown(MobileInputMode::SteeringWheel);
    EXPECT_FALSE(c.pointerDown(1, kLeft + Vec2{-200.0f, 0.0f})) << "no touch buttons in wheel mode";
    // Straight above the centre, on the wheel. The grab itself turns nothing; the angle comes from
    // how far the finger then travels round the centre.
    const Vec2 top = kWheelCentre + Vec2{0.0f, -150.0f};
    ASSERT_TRUE(c.pointerDown(1, top));
    // A quarter turn clockwise on screen (top to the right side) is a right turn.
    c.pointerMove(1, kWheelCentre + Vec2{106.0f, -106.0f});
    // The move before stopped at 45 degrees, as 106 is about 150 times the cosine of 45. This one
    // completes the 90 degrees, and steer is that angle as a share of the lock.
    c.pointerMove(1, kWheelCentre + Vec2{150.0f, 0.0f});
    ASSERT_TRUE(c.output().steer.has_value());
    EXPECT_NEAR(*c.output().steer, 90.0f / DrivingControls::kWheelLock, 0.02f);
    // Past the lock the wheel stops at full lock.
    c.pointerMove(1, kWheelCentre + Vec2{0.0f, 150.0f});
    // The drag goes on by quarter turns, to the bottom and then the left, 270 degrees in all.
    // Jumping from the top to the left at once would look like a quarter turn the other way. The
    // result must be held at exactly 1.
    c.pointerMove(1, kWheelCentre + Vec2{-150.0f, 0.0f});
    EXPECT_FLOAT_EQ(*c.output().steer, 1.0f);
    c.pointerUp(1);
    EXPECT_FALSE(c.output().steer.has_value());
    // The angle is back at zero as soon as the finger lifts, with no frame run in between.
    EXPECT_FLOAT_EQ(c.wheelAngle(), 0.0f);
}

TEST(DrivingControlsTest, HiddenControlsTakeNoPressAndLetGo) {
    DrivingControls c = shown(MobileInputMode::Tilt);
    ASSERT_TRUE(c.pointerDown(1, kBrake));
    EXPECT_TRUE(c.output().brake);
    EXPECT_FALSE(c.pointerDown(2, kLeft)) << "tilt mode has no steering buttons";
    // Finger 1 is still down on the brake. Hiding must release it, or the truck would go on
    // braking with no pedal on screen to let go of.
    c.setVisible(false);
    EXPECT_FALSE(c.output().brake);
    EXPECT_FALSE(c.pointerDown(3, kGas));
}

// In a wide window the steering goes out to the bottom-left corner and the pedals to the bottom-right one;
// in a narrow one both go down to the bottom: a press where a control was on the canvas no longer finds it.
TEST(DrivingControlsTest, TheControlsKeepToTheWindowsBottomCorners) {
    // The shifts follow from fitting the 1920 x 1080 canvas centred in the window. At 2560 x 1080
    // the scale is 1 and 640 spare pixels leave 320 on each side. At 800 x 600 the scale is 800 /
    // 1920, so the window is 1440 canvas units high, and the spare 360 leave 180 below.
    const struct {
        int width, height;
        Vec2 steeringMoves, pedalsMove;  // canvas pixels
    } windows[] = {{2560, 1080, {-320.0f, 0.0f}, {320.0f, 0.0f}},
                   {800, 600, {0.0f, 180.0f}, {0.0f, 180.0f}},
                   {1920, 1080, {0.0f, 0.0f}, {0.0f, 0.0f}}};
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        DrivingControls c = shown(MobileInputMode::TouchButtons);
        c.setWindowSize(w.width, w.height);
        EXPECT_EQ(c.controlAt(kLeft + w.steeringMoves), DrivingControls::Control::Left);
        EXPECT_EQ(c.controlAt(kRight + w.steeringMoves), DrivingControls::Control::Right);
        EXPECT_EQ(c.controlAt(kGas + w.pedalsMove), DrivingControls::Control::Gas);
        EXPECT_EQ(c.controlAt(kBrake + w.pedalsMove), DrivingControls::Control::Brake);
        // In the 1920 x 1080 window nothing moves, so the old places still hold the controls and
        // this check would fail there.
        if (w.steeringMoves != Vec2{0.0f}) {
            EXPECT_NE(c.controlAt(kLeft), DrivingControls::Control::Left) << "the left button has moved";
            EXPECT_NE(c.controlAt(kGas), DrivingControls::Control::Gas) << "the gas pedal has moved";
        }
        // What is drawn is where the presses land.
        for (const platform::Rect& r : c.shownAreas()) {
            EXPECT_NE(c.controlAt(r.center()), DrivingControls::Control::None);
        }
        // Changing the mode must keep the window size set earlier: the wheel is looked for with
        // the same shift as the buttons.
        c.setMode(MobileInputMode::SteeringWheel);
        EXPECT_EQ(c.controlAt(kWheelCentre + w.steeringMoves), DrivingControls::Control::Wheel);
    }
}

TEST(TiltSensorTest, SidewaysGravityAsTheDeviceIsHeldSteers) {
    const float g = SDL_STANDARD_GRAVITY;
    // The second axis carries the sideways pull: a quarter of gravity gives half steer. The same
    // reading with the device held the other way round gives the opposite sign.
    const float tiltedRightLandscape[3] = {g * 0.9f, -g * 0.25f, 0.3f * g};
    EXPECT_NEAR(platform::sdl_gl::TiltSensor::steerFrom(tiltedRightLandscape,
                                                        platform::ScreenOrientation::LandscapeLeft),
                0.5f, 1e-4f);
    EXPECT_NEAR(platform::sdl_gl::TiltSensor::steerFrom(tiltedRightLandscape,
                                                        platform::ScreenOrientation::LandscapeRight),
                -0.5f, 1e-4f);
    // Lying flat, all the pull is on the third axis, so there is no sideways part to steer by.
    const float flat[3] = {0.0f, 0.0f, g};
    EXPECT_FLOAT_EQ(platform::sdl_gl::TiltSensor::steerFrom(flat, platform::ScreenOrientation::LandscapeLeft),
                    0.0f);
    // Not-a-number readings must come out as zero, since they would otherwise spread into every
    // sum made with the steer.
    const float broken[3] = {NAN, NAN, NAN};
    EXPECT_FLOAT_EQ(platform::sdl_gl::TiltSensor::steerFrom(broken, platform::ScreenOrientation::Portrait),
                    0.0f);
}

class InputRouterTest : public testing_support::EngineFixture {
protected:
    // With the window as large as the canvas, the control points above can be used unchanged as
    // mouse positions.
    InputRouterTest() : router(engine) { router.setWindowSize(1920, 1080); }

    // A key as a US layout sends it: where it sits and what it says.
    void key(SDL_Keycode code, bool down) { key(SDL_GetScancodeFromKey(code), code, down); }
    // Events go straight to the router, not through SDL's queue, so they take effect at once and
    // in the order written.
    void key(SDL_Scancode where, SDL_Keycode says, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = where;
        e.key.keysym.sym = says;
        router.handle(e);
    }
    // SDL gives finger positions as shares of the window from 0 to 1, hence the division by the
    // window size set in the constructor.
    void finger(Uint32 type, Vec2 p, SDL_FingerID id = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = p.x / 1920.0f;
        e.tfinger.y = p.y / 1080.0f;
        router.handle(e);
    }
    void padButton(Uint8 button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = button;
        router.handle(e);
    }
    // SDL_Event is a union, so only the fields belonging to the type are filled in: motion and
    // button data share the same memory. The distance moved matters for motion events alone.
    void mouse(Uint32 type, Vec2 p, Vec2 moved = {0.0f, 0.0f}) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(p.x);
            e.motion.y = static_cast<int>(p.y);
            e.motion.xrel = static_cast<int>(moved.x);
            e.motion.yrel = static_cast<int>(moved.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(p.x);
            e.button.y = static_cast<int>(p.y);
        }
        router.handle(e);
    }
    // A player truck standing on a ground box, so the on-screen controls show.
    platform::VehicleController& playerTruck() {
        // The box is one unit high and centred at -0.5, so its top lies at height 0. The truck's
        // box, 2.6 high and centred at 1.5, starts 0.2 above it and has to settle, which is why
        // tests run a few frames after start.
        auto& ground = object("Ground");
        ground.transform().setPosition({0.0f, -0.5f, 0.0f});
        ground.addComponent<platform::BoxCollider>().setSize({100.0f, 1.0f, 100.0f});
        auto& o = object("Truck");
        o.transform().setPosition({0.0f, 1.5f, 0.0f});
        o.addComponent<platform::BoxCollider>().setSize({2.5f, 2.6f, 9.0f});
        o.addComponent<platform::Rigidbody>();
        auto& v = o.addComponent<platform::VehicleController>();
        v.isPlayer = true;
        return v;
    }
    // Reads the feed in the engine's service, the same one other writers use, so a test sees
    // whoever wrote last.
    const platform::VehicleInput& feed() { return engine.service<platform::VehicleInputFeed>().input(); }

    InputRouter router;
};

TEST_F(InputRouterTest, KeysDriveTheFeedAndAnIdlePlayerLeavesItToOthers) {
    start();
    key(SDLK_w, true);
    key(SDLK_d, true);
    // The feed is checked only after beforeStep, which writes the held keys into it; each change
    // of keys below is followed by such a call.
    router.beforeStep();
    EXPECT_FLOAT_EQ(feed().throttle, 1.0f);
    EXPECT_FLOAT_EQ(feed().steer, 1.0f);
    key(SDLK_w, false);
    key(SDLK_d, false);
    // Down and Space are kept apart in the feed: the arrow asks for a throttle of -1, the space
    // bar for the brake.
    key(SDLK_DOWN, true);
    key(SDLK_SPACE, true);
    router.beforeStep();
    EXPECT_FLOAT_EQ(feed().throttle, -1.0f);
    EXPECT_FLOAT_EQ(feed().brake, 1.0f);
    EXPECT_FLOAT_EQ(feed().steer, 0.0f);
    key(SDLK_DOWN, false);
    key(SDLK_SPACE, false);
    router.beforeStep();
    EXPECT_FLOAT_EQ(feed().throttle, 0.0f) << "letting go is written once";
    EXPECT_FLOAT_EQ(feed().brake, 0.0f);
    // Stands for another writer. The release was written by the step before, so this idle step
    // must leave the 0.5 alone; a zero written on every step would wipe it out.
    engine.service<platform::VehicleInputFeed>().setThrottle(0.5f);
    router.beforeStep();
    EXPECT_FLOAT_EQ(feed().throttle, 0.5f) << "a player at rest does not overwrite another writer";
}

// On/off controls leave the truck to bring the steer in and to straighten it; a turn of the wheel or a
// tilt is taken as it is.
TEST_F(InputRouterTest, KeysAndTouchButtonsAskForARampedSteerTheWheelAndTiltDoNot) {
    // The on-screen controls need a player truck, and this test goes through all three kinds of
    // them.
    playerTruck();
    start();
    frames(5);
    router.beforeStep();
    key(SDLK_a, true);
    router.beforeStep();
    EXPECT_FLOAT_EQ(feed().steer, -1.0f);
    EXPECT_TRUE(feed().rampSteer) << "a held key";
    key(SDLK_a, false);
    router.beforeStep();
    EXPECT_FLOAT_EQ(feed().steer, 0.0f);
    EXPECT_TRUE(feed().rampSteer) << "a key let go: the truck centres the wheels itself";

    // The keyboard was used last, so this press has to bring the buttons up as well as land on the
    // right one.
    mouse(SDL_MOUSEBUTTONDOWN, kRight);
    router.beforeStep();
    EXPECT_FLOAT_EQ(feed().steer, 1.0f);
    EXPECT_TRUE(feed().rampSteer) << "the right touch button";
    mouse(SDL_MOUSEBUTTONUP, kRight);

    engine.service<platform::VehicleGlobalSettings>().setMobileInputMode(MobileInputMode::SteeringWheel);
    // Lets the router take up the new mode before the press, so that the press meets the wheel and
    // not the buttons.
    router.beforeStep();
    mouse(SDL_MOUSEBUTTONDOWN, kWheelCentre + Vec2{0.0f, -150.0f});
    // Goes round by way of 45 degrees, as a finger would, then on to 90.
    mouse(SDL_MOUSEMOTION, kWheelCentre + Vec2{106.0f, -106.0f});
    mouse(SDL_MOUSEMOTION, kWheelCentre + Vec2{150.0f, 0.0f});
    router.beforeStep();
    EXPECT_NEAR(feed().steer, 90.0f / DrivingControls::kWheelLock, 0.02f);
    EXPECT_FALSE(feed().rampSteer) << "the on-screen wheel";
    mouse(SDL_MOUSEBUTTONUP, kWheelCentre + Vec2{150.0f, 0.0f});

    engine.service<platform::VehicleGlobalSettings>().setMobileInputMode(MobileInputMode::Tilt);
    router.beforeStep();
    // Three quarters across the window is half way from its centre to the right edge, and is
    // expected to steer 0.7.
    mouse(SDL_MOUSEMOTION, {1920.0f * 0.75f, 300.0f});
    router.beforeStep();
    EXPECT_NEAR(feed().steer, 0.7f, 0.01f);
    EXPECT_FALSE(feed().rampSteer) << "tilt";
}

// French keyboards put Z where W is: the truck drives from where the keys sit, not from their letters.
TEST_F(InputRouterTest, TheDrivingKeysAreReadByWhereTheySit) {
    start();
    // The position says W and the letter says Z, so only a router that goes by the scancode drives
    // forward here.
    key(SDL_SCANCODE_W, SDLK_z, true);
    key(SDL_SCANCODE_A, SDLK_q, true);
    router.beforeStep();
    EXPECT_FLOAT_EQ(feed().throttle, 1.0f);
    EXPECT_FLOAT_EQ(feed().steer, -1.0f);
    key(SDL_SCANCODE_W, SDLK_z, false);
    key(SDL_SCANCODE_A, SDLK_q, false);
    // The reverse case: the letter is W but the position is not. The real driving keys were let go
    // just before, so any throttle now could come only from this key.
    key(SDL_SCANCODE_Z, SDLK_w, true);
    router.beforeStep();
    EXPECT_FLOAT_EQ(feed().throttle, 0.0f) << "the key that says W but sits where Z is does not drive";
}

// What each way of driving does to the on-screen controls, one case per row.
TEST_F(InputRouterTest, TheOnScreenControlsFollowWhatThePlayerLastUsed) {
    struct Case {
        const char* what;
        MobileInputMode scheme;
        int input;  // 0 nothing, 1 a finger, 2 a key, 3 a pad button, 4 a finger then a key
        bool shown;
    };
    // Wheel and tilt show before any input because choosing them is a sign of touch play, whereas
    // the buttons wait for a finger. A key or a pad button hides the controls, even after a finger
    // was used.
    const Case cases[] = {
        {"buttons, nothing used yet", MobileInputMode::TouchButtons, 0, false},
        {"wheel chosen, nothing used yet", MobileInputMode::SteeringWheel, 0, true},
        {"tilt chosen, nothing used yet", MobileInputMode::Tilt, 0, true},
        {"buttons, a finger on the road", MobileInputMode::TouchButtons, 1, true},
        {"wheel chosen, driven by keys", MobileInputMode::SteeringWheel, 2, false},
        {"buttons, a pad's button", MobileInputMode::TouchButtons, 3, false},
        {"a finger, then a key", MobileInputMode::TouchButtons, 4, false},
    };
    playerTruck();
    start();
    frames(5);
    for (const Case& c : cases) {
        // The router remembers what was used last, so each row needs a new one; with a shared one,
        // the finger of one row would decide the next.
        InputRouter fresh(engine);
        fresh.setWindowSize(1920, 1080);
        // The mode lives in the engine's settings, which all rows share, so it has to be set again
        // each time.
        engine.service<platform::VehicleGlobalSettings>().setMobileInputMode(c.scheme);
        auto send = [&](const SDL_Event& e) { fresh.handle(e); };
        SDL_Event e{};
        if (c.input == 1 || c.input == 4) {
            e.type = SDL_FINGERDOWN;
            e.tfinger.fingerId = 3;
            // This is canvas point (960, 324), where no control lies: the touch itself brings the
            // controls up, not a hit on one of them. The finger is lifted again, so nothing is
            // held when the row is checked.
            e.tfinger.x = 0.5f;
            e.tfinger.y = 0.3f;
            send(e);
            e.type = SDL_FINGERUP;
            send(e);
        }
        if (c.input == 2 || c.input == 4) {
            // Clears what the finger left in the event, since the key's fields share the same
            // memory.
            e = SDL_Event{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.scancode = SDL_SCANCODE_UP;
            e.key.keysym.sym = SDLK_UP;
            send(e);
        }
        if (c.input == 3) {
            e = SDL_Event{};
            e.type = SDL_CONTROLLERBUTTONDOWN;
            e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
            send(e);
        }
        fresh.beforeStep();
        EXPECT_EQ(fresh.controls().visible(), c.shown) << c.what;
    }
}

TEST_F(InputRouterTest, NoControlsShowWhenNoTruckIsDriven) {
    // No truck is made here, so even a finger on the screen, which would show the buttons while
    // driving, must leave them hidden.
    start();
    finger(SDL_FINGERDOWN, {900.0f, 500.0f});
    router.beforeStep();
    EXPECT_FALSE(router.controls().visible()) << "a menu has no truck to drive";
}

// A pad's buttons reach the game as the keys they stand for.
TEST_F(InputRouterTest, PadButtonsReachTheGameAsTheirKeys) {
    struct Case {
        Uint8 button;
        platform::Key key;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, platform::Key::Return},
        {SDL_CONTROLLER_BUTTON_B, platform::Key::Escape},
        {SDL_CONTROLLER_BUTTON_START, platform::Key::P},
        {SDL_CONTROLLER_BUTTON_Y, platform::Key::H},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, platform::Key::Tab},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, platform::Key::F},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, platform::Key::UpArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, platform::Key::DownArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, platform::Key::LeftArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, platform::Key::RightArrow},
    };
    start();
    for (const Case& c : cases) {
        padButton(c.button, true);
        // Press and release each get a frame of their own because getKeyDown and getKeyUp report a
        // change, not a held state. The release also leaves no key down for the next row.
        frame();
        EXPECT_TRUE(engine.input().getKeyDown(c.key))
            << SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(c.button));
        padButton(c.button, false);
        frame();
        EXPECT_TRUE(engine.input().getKeyUp(c.key));
    }
}

TEST_F(InputRouterTest, HAndTheControllersYButtonHoldTheHorn) {
    start();
    key(SDLK_h, true);
    router.beforeStep();
    EXPECT_TRUE(feed().horn);
    // H must count as input for the feed without bringing any throttle with it.
    EXPECT_FLOAT_EQ(feed().throttle, 0.0f) << "the horn alone does not drive";
    key(SDLK_h, false);
    router.beforeStep();
    EXPECT_FALSE(feed().horn) << "let go, it is written once more";
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
    router.handle(pad);
    router.beforeStep();
    EXPECT_TRUE(feed().horn);
    // The same event is sent again with only its type changed, so the button that is let go is
    // surely the one that was pressed.
    pad.type = SDL_CONTROLLERBUTTONUP;
    router.handle(pad);
    router.beforeStep();
    EXPECT_FALSE(feed().horn);
}

TEST_F(InputRouterTest, EscapeAndTheBackKeyReachTheGameAsEscape) {
    start();
    key(SDLK_AC_BACK, true);
    frame();
    EXPECT_TRUE(engine.input().getKeyDown(platform::Key::Escape));
    key(SDLK_AC_BACK, false);
    // The back key's release and the Escape key's press fall in one frame, and both stand for the
    // same game key. Neither may swallow the other, so the game must see the key go up and down in
    // that frame.
    key(SDLK_ESCAPE, true);
    frame();
    EXPECT_TRUE(engine.input().getKeyUp(platform::Key::Escape)) << "the back key was let go";
    EXPECT_TRUE(engine.input().getKeyDown(platform::Key::Escape));
}

TEST_F(InputRouterTest, OnScreenGasShowsWhileDrivingAndTakesThePressFromTheGame) {
    playerTruck();
    start();
    frames(5);
    router.beforeStep();
    ASSERT_FALSE(router.controls().visible()) << "no touch yet: the buttons scheme shows nothing";
    // The first press on the driving view brings the controls up under it, and it lands on the pedal.
    mouse(SDL_MOUSEBUTTONDOWN, kGas);
    // Visible straight after the event, before any step: the controls have to be there in time for
    // this very press to be given to the pedal.
    EXPECT_TRUE(router.controls().visible());
    router.beforeStep();
    // Runs the engine once so that a press wrongly passed on would show in its input.
    frame();
    EXPECT_FLOAT_EQ(feed().throttle, 1.0f);
    EXPECT_FALSE(engine.input().getPointerButton(0)) << "the press belongs to the gas pedal";
    mouse(SDL_MOUSEBUTTONUP, kGas);
    router.beforeStep();
    EXPECT_FLOAT_EQ(feed().throttle, 0.0f);
}

TEST_F(InputRouterTest, TiltOnADesktopSteersFromThePointerAcrossTheWindow) {
    playerTruck();
    engine.service<platform::VehicleGlobalSettings>().setMobileInputMode(MobileInputMode::Tilt);
    start();
    frames(5);
    // The router takes up tilt mode and the player truck here, before the first pointer motion
    // arrives.
    router.beforeStep();
    mouse(SDL_MOUSEMOTION, {1920.0f * 0.75f, 300.0f});
    router.beforeStep();
    EXPECT_NEAR(feed().steer, 0.7f, 0.01f);
    // The middle of the window is the neutral position, so moving back there straightens the
    // wheels without any release.
    mouse(SDL_MOUSEMOTION, {960.0f, 300.0f});
    router.beforeStep();
    EXPECT_NEAR(feed().steer, 0.0f, 0.01f);
    engine.service<platform::VehicleGlobalSettings>().setMobileInputMode(MobileInputMode::TouchButtons);
    // At the left edge the pointer would steer hard left in tilt mode, so a leftover of that mode
    // would show clearly here.
    mouse(SDL_MOUSEMOTION, {0.0f, 300.0f});
    router.beforeStep();
    EXPECT_FLOAT_EQ(feed().steer, 0.0f) << "only tilt mode steers from the pointer";
}

TEST_F(InputRouterTest, DraggingMovesTheCameraAxesOnlyOffTheInterface) {
    auto& canvas = object("Canvas");
    canvas.addComponent<platform::Canvas>();
    auto& panel = object("Panel", &canvas);
    // The panel covers the top-left 600 x 400 of the canvas. The first drag starts at (1200, 700),
    // well off it, and the second at (300, 200), in its middle.
    panel.addComponent<platform::ScreenRect>(platform::Rect{0.0f, 0.0f, 600.0f, 400.0f});
    panel.addComponent<platform::Image>();
    start();
    const platform::VirtualInput& axes = engine.virtualInput();

    mouse(SDL_MOUSEBUTTONDOWN, {1200.0f, 700.0f});
    // Each pixel counts a tenth on the axes: 40 to the right gives 4. The 20 upwards are -20 in
    // SDL, whose y grows downwards, and the sign is turned to give 2.
    mouse(SDL_MOUSEMOTION, {1240.0f, 680.0f}, {40.0f, -20.0f});
    router.beforeStep();
    frame();
    EXPECT_TRUE(engine.input().getPointerButton(0));
    EXPECT_FLOAT_EQ(axes.getAxis("Mouse X"), 4.0f);
    EXPECT_FLOAT_EQ(axes.getAxis("Mouse Y"), 2.0f) << "up the screen is up the axis";
    // Motion belongs to one step only. If the axes kept their last value, the camera would go on
    // turning while the mouse stood still.
    router.beforeStep();
    EXPECT_FLOAT_EQ(axes.getAxis("Mouse X"), 0.0f) << "a frame without motion reads no motion";
    mouse(SDL_MOUSEBUTTONUP, {1240.0f, 680.0f});

    mouse(SDL_MOUSEBUTTONDOWN, {300.0f, 200.0f});
    // The same 40 pixels gave 4 before; the only difference that matters is where the press began.
    mouse(SDL_MOUSEMOTION, {340.0f, 200.0f}, {40.0f, 0.0f});
    router.beforeStep();
    frame();
    EXPECT_FALSE(engine.input().getPointerButton(0)) << "the press on the panel is the interface's";
    EXPECT_FLOAT_EQ(axes.getAxis("Mouse X"), 0.0f) << "dragging on the interface does not turn the camera";
}

}  // namespace

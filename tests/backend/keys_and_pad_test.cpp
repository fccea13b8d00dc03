// The whole game by keyboard and by game pad, through SDL's event queue as a
// player's keys and buttons arrive: each row of a journey is a screen, a key
// and what must happen. Also a pad plugged in and out while the game runs.
// With TANKER_WINDOW_TEST_SHOTS set, a few moments are written there with the
// focus ring showing.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backend/sdl_gl/window_runner.h"
#include "game_window.h"
#include "platform/settings_store.h"
#include "platform/time.h"
#include "platform/ui/selectable.h"
#include "platform/vehicle/vehicle_input_feed.h"

namespace {

namespace b = tanker::scene_names::buttons;
namespace screens = tanker::scene_names::screens;
namespace n = tanker::scene_names;
namespace g = tanker::gameplay_names;
using window_testing::GameWindow;

// A key of the keyboard, or a button of a pad.
struct Press {
    // Tells push() which kind of SDL event to build, and so how `code` is to be read.
    enum class From { Keyboard, Pad } from;
    // An SDL_Keycode for the keyboard, an SDL_GameControllerButton for a pad. Only key() and pad()
    // should fill it, so that it agrees with `from`.
    int code;
};
Press key(SDL_Keycode k) {
    return {Press::From::Keyboard, static_cast<int>(k)};
}
Press pad(SDL_GameControllerButton button) {
    return {Press::From::Pad, static_cast<int>(button)};
}

// One step of a journey. play() taps the presses in order, then polls `then` between frames until
// it holds. A row with no presses only checks the state that the row before it left.
struct Row {
    const char* what;
    std::vector<Press> presses;
    std::function<bool(GameWindow&)> then;
};

class KeysAndPad : public testing::Test {
protected:
    // A skip raised here keeps the test's body from running, so no window is opened without a
    // display.
    void SetUp() override {
        if (!platform::sdl_gl::displayAvailable()) GTEST_SKIP() << "no display; run under Xvfb";
    }

    // Queues one event and runs no frame: the caller must step the game before it can react.
    // open() has to come first, since a key event asks the session for its window.
    void push(const Press& p, bool down) {
        SDL_Event e{};
        if (p.from == Press::From::Keyboard) {
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.windowID = SDL_GetWindowID(game.session().window().window());
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = p.code;
            // The scancode is looked up from the key under the current layout, so both fields of
            // the event name the same key.
            e.key.keysym.scancode = SDL_GetScancodeFromKey(p.code);
        } else {
            // A button goes straight into the queue, so these presses need no pad attached.
            e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.button = static_cast<Uint8>(p.code);
            e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        }
        // SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on an error. The assertion leaves only push(), so a test goes on after a
        // failure here.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Down in one frame, up in the next, as a quick press is.
    void tap(const Press& p) {
        push(p, true);
        game.frames(1);
        push(p, false);
        game.frames(1);
    }
    // Every row in turn: its presses, then up to `frames` frames for what must follow.
    void play(const std::vector<Row>& rows, int frames = 300) {
        // A row that fails does not stop the journey: the rows after it run from whatever screen
        // the game is then on, so the first failure reported is the one to read.
        for (const Row& row : rows) {
            for (const Press& p : row.presses) tap(p);
            // The condition is tried before the first frame and once more after the last. The
            // default 300 frames are five seconds at 1/60 s each.
            EXPECT_TRUE(game.waitFor([&] { return row.then(game); }, frames))
                << row.what << " (scene " << game.sceneName() << ")";
        }
    }
    // A few frames on, the state still holds (for a press that must change nothing).
    static std::function<bool(GameWindow&)> still(std::function<bool(GameWindow&)> state) {
        // The state is captured by copy, because the parameter is gone by the time play() calls
        // the result.
        return [state](GameWindow& w) {
            // These ten frames run at every try. Under waitFor a false answer is followed by one
            // more frame and another ten, and the row passes at the first try that holds.
            w.frames(10);
            return state(w);
        };
    }
    static std::function<bool(GameWindow&)> scene(const char* name) {
        // Only the pointer is kept, so the name must outlive the journey, as the scene constants
        // do. sceneName() is a std::string, so the text is compared and not the address.
        return [name](GameWindow& w) { return w.sceneName() == name; };
    }
    static std::function<bool(GameWindow&)> shown(const std::string& name) {
        return [name](GameWindow& w) { return w.shown(name); };
    }
    static std::function<bool(GameWindow&)> hidden(const std::string& name) {
        // Also true when the active scene has no object of that name, since shown() is false for
        // both. Where that matters a row checks the scene as well.
        return [name](GameWindow& w) { return !w.shown(name); };
    }
    // In play: the truck is driven and time runs.
    static std::function<bool(GameWindow&)> running() {
        return
            [](GameWindow& w) { return !w.shown(g::kPausePanel) && w.engine().time().timeScale() == 1.0f; };
    }
    static std::function<bool(GameWindow&)> paused() {
        // The clock stands still here but frames still run, and waitFor counts frames, so a wait
        // for this state always ends.
        return [](GameWindow& w) { return w.shown(g::kPausePanel) && w.engine().time().timeScale() == 0.0f; };
    }
    static std::function<bool(GameWindow&)> adClosed() {
        // Also true when no interstitial ever came up; rewarded ads are not looked at.
        return [](GameWindow& w) { return !w.engine().service<platform::AdService>().interstitialShowing(); };
    }
    // The focused object's name, or "(none)" when nothing has the focus, so the loops that step
    // the focus can compare it without a null check.
    std::string focused() {
        platform::Selectable* s = game.engine().service<platform::UiSystem>().focus().focused();
        return s ? s->gameObject().name() : "(none)";
    }

    GameWindow game;
};

// The menus with the keyboard alone, from the consent panel to the garage and back. Leaving the home
// screen brings an interstitial, which the back key closes.
TEST_F(KeysAndPad, TheMenusByKeyboard) {
    game.open(1280, 720);
    game.frames(2);
    // The rows share one game, so their order matters: each starts on the screen and the focus the
    // last one left. RIGHT moves to the locked level, for instance, and LEFT must bring the focus
    // back before Return can open level 1.
    play({
        {"the back key does nothing on the consent panel", {key(SDLK_ESCAPE)}, still([](GameWindow& w) {
             // Both panels are checked, because on the home screen this same key opens the exit
             // prompt.
             return w.shown(screens::kPrivacyPanel) && !w.shown(screens::kExitPanel);
         })},
        {"Return accepts the consent", {key(SDLK_RETURN)}, hidden(screens::kPrivacyPanel)},
        {"the back key on the home screen asks whether to quit",
         {key(SDLK_ESCAPE)},
         shown(screens::kExitPanel)},
        {"the back key closes the exit ad; the prompt stays", {key(SDLK_ESCAPE)}, still([](GameWindow& w) {
             // The first call makes the check and the second runs it. The prompt must outlast the
             // ad: one press may not close both.
             return w.shown(screens::kExitPanel) && adClosed()(w);
         })},
        {"asked again, the prompt stays", {key(SDLK_ESCAPE)}, still(shown(screens::kExitPanel))},
        {"and that ad closes too", {key(SDLK_ESCAPE)}, adClosed()},
        {"Return answers NO, the prompt's first choice", {key(SDLK_RETURN)}, hidden(screens::kExitPanel)},
        {"Return presses PLAY", {key(SDLK_RETURN)}, scene(n::kModeSelection)},
        {"the back key closes the ad", {key(SDLK_ESCAPE)}, adClosed()},
        {"the back key goes home", {key(SDLK_ESCAPE)}, scene(n::kMainMenu)},
        {"down to LEVELS and press", {key(SDLK_DOWN), key(SDLK_RETURN)}, scene(n::kLevelSelection)},
        {"Return closes the ad", {key(SDLK_RETURN)}, still(adClosed())},
        {"the back key goes to the modes", {key(SDLK_ESCAPE)}, scene(n::kModeSelection)},
        {"Return presses CAREER", {key(SDLK_RETURN)}, scene(n::kLevelSelection)},
        {"a locked level answers with its panel",
         {key(SDLK_RIGHT), key(SDLK_RETURN)},
         shown(screens::kLockedPanel)},
        {"the back key closes the panel",
         {key(SDLK_ESCAPE)},
         [](GameWindow& w) {
             // The scene is checked too: with no panel up the back key leaves for the modes, where
             // the locked panel would not be shown either.
             return !w.shown(screens::kLockedPanel) && w.sceneName() == n::kLevelSelection;
         }},
        {"level 1 opens the garage", {key(SDLK_LEFT), key(SDLK_RETURN)}, scene(n::kCharacterSelection)},
        {"the garage's way back is the modes", {key(SDLK_ESCAPE)}, scene(n::kModeSelection)},
        {"home again", {key(SDLK_ESCAPE)}, scene(n::kMainMenu)},
    });
}

// The same ways with a pad's buttons, the settings panel on the home screen, and free roam.
TEST_F(KeysAndPad, TheMenusByPad) {
    game.open(1280, 720);
    game.frames(2);
    play({
        {"A accepts the consent", {pad(SDL_CONTROLLER_BUTTON_A)}, hidden(screens::kPrivacyPanel)},
        {"B asks whether to quit", {pad(SDL_CONTROLLER_BUTTON_B)}, shown(screens::kExitPanel)},
        {"A closes the exit ad; the prompt stays", {pad(SDL_CONTROLLER_BUTTON_A)}, still([](GameWindow& w) {
             // A must go to the ad on top and not to the NO beneath it, which would close the
             // prompt.
             return w.shown(screens::kExitPanel) && adClosed()(w);
         })},
        {"A answers NO", {pad(SDL_CONTROLLER_BUTTON_A)}, hidden(screens::kExitPanel)},
    });
    // Stops as soon as the focus is there, with no tap at all if it starts there. Twelve taps are
    // the limit, so a button that is never reached ends in the failure below and not in an endless
    // loop.
    for (int i = 0; i < 12 && focused() != b::kOpenSettings; ++i)
        tap(pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
    // An assertion and not an expectation, since the next A would press whatever else had the
    // focus.
    ASSERT_EQ(focused(), b::kOpenSettings) << "LB steps through every button of the home screen";
    game.capture("home, the focus on settings");
    play({
        {"A opens the settings", {pad(SDL_CONTROLLER_BUTTON_A)}, shown(screens::kSettingsPanel)},
        {"B closes them, and asks nothing", {pad(SDL_CONTROLLER_BUTTON_B)}, still([](GameWindow& w) {
             // With nothing open B asks whether to quit, so a press that closed the panel and was
             // then handled again would show the exit prompt.
             return !w.shown(screens::kSettingsPanel) && !w.shown(screens::kExitPanel);
         })},
    });
    // Back to PLAY, because the A that follows presses whichever button has the focus.
    for (int i = 0; i < 12 && focused() != b::kPlay; ++i) tap(pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
    ASSERT_EQ(focused(), b::kPlay);
    play({
        {"A presses PLAY", {pad(SDL_CONTROLLER_BUTTON_A)}, scene(n::kModeSelection)},
        {"B closes the ad", {pad(SDL_CONTROLLER_BUTTON_B)}, adClosed()},
        {"the cross and A choose free roam",
         {pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), pad(SDL_CONTROLLER_BUTTON_A)},
         scene(n::kCharacterSelection)},
        {"A in the garage plays", {pad(SDL_CONTROLLER_BUTTON_A)}, scene(n::kGamePlay)},
    });
    // Career levels are played in the same scene, so the scene's name alone would not show that
    // free roam was chosen.
    EXPECT_EQ(tanker::GameConstants::activeMode, 2);
}

// A level by keyboard: the mission dialog, pausing and resuming three ways, the failure panel.
TEST_F(KeysAndPad, ALevelByKeyboardAndPad) {
    game.open(1280, 720);
    // Stops at the open objective dialog, where drivingLevel() would close it, because the first
    // row closes it by key.
    ASSERT_TRUE(game.intoLevel(1));
    // An ad left up would take the Return meant for the dialog.
    game.closeAds();
    // Escape, P and Start each both pause and resume, so the rows alternate; one lost press would
    // turn round what the rows after it see.
    play({
        {"Return takes the dialog's OK", {key(SDLK_RETURN)}, hidden(g::kDialog)},
        {"Escape pauses", {key(SDLK_ESCAPE)}, paused()},
        {"Escape resumes", {key(SDLK_ESCAPE)}, running()},
        {"P pauses", {key(SDLK_p)}, paused()},
        {"P resumes", {key(SDLK_p)}, running()},
        {"Start pauses", {pad(SDL_CONTROLLER_BUTTON_START)}, paused()},
        {"B resumes", {pad(SDL_CONTROLLER_BUTTON_B)}, running()},
        {"Start pauses again", {pad(SDL_CONTROLLER_BUTTON_START)}, paused()},
        {"Start resumes", {pad(SDL_CONTROLLER_BUTTON_START)}, running()},
    });
    // From the pause panel into its settings and out again by keys.
    tap(key(SDLK_ESCAPE));
    // The Tab presses below need the pause panel up, so the test ends here if it has not come
    // within 60 frames, one second.
    ASSERT_TRUE(game.waitFor([&] { return game.shown(g::kPausePanel); }, 60));
    for (int i = 0; i < 8 && focused() != "PauseSettingsButton"; ++i) tap(key(SDLK_TAB));
    ASSERT_EQ(focused(), "PauseSettingsButton");
    game.capture("paused, the focus on settings");
    play({
        {"Return opens the settings over the pause panel",
         {key(SDLK_RETURN)},
         shown(screens::kSettingsPanel)},
        {"P does nothing while the settings are up", {key(SDLK_p)}, still([](GameWindow& w) {
             // P would otherwise resume, so the pause panel must still be there under the
             // settings.
             return w.shown(screens::kSettingsPanel) && w.shown(g::kPausePanel);
         })},
        {"Escape closes the settings and leaves the game paused",
         {key(SDLK_ESCAPE)},
         still([](GameWindow& w) { return !w.shown(screens::kSettingsPanel) && w.shown(g::kPausePanel); })},
        {"Escape resumes", {key(SDLK_ESCAPE)}, running()},
    });
    // The level is failed by a direct call, with no need to play until it is lost.
    game.manager()->GameOver();
    game.frames(2);
    // Otherwise the first Escape could go to an ad and not to the failure panel.
    game.closeAds();
    // Retrying has to bring the level back as far as its dialog, so each row may take 900 frames,
    // 15 seconds. By comparison, intoLevel() allows 600 for entering play and then runs three
    // seconds, about 180 more.
    play(
        {
            {"the failure panel is up", {}, shown(g::kFailPanel)},
            {"Escape asks whether to leave", {key(SDLK_ESCAPE)}, shown(g::kFailConfirmPanel)},
            {"Escape goes back to the failure panel",
             {key(SDLK_ESCAPE)},
             [](GameWindow& w) { return w.shown(g::kFailPanel) && !w.shown(g::kFailConfirmPanel); }},
            {"Return retries", {key(SDLK_RETURN)}, [](GameWindow& w) { return w.shown(g::kDialog); }},
        },
        900);
}

// The rest of a level's panels and the showroom by keys: the fuel station, the end of a level with
// its rate and unlock panels over it, and the showroom's ways on and back.
TEST_F(KeysAndPad, TheLevelsPanelsAndTheShowroomByKeyboard) {
    game.open(1280, 720);
    ASSERT_TRUE(game.drivingLevel(1));
    const auto focusOn = [this](const std::string& name) {
        // The name is copied into the inner function, which is called after focusOn has returned;
        // the window argument is ignored, as focused() reads the fixture's own game.
        return [this, name](GameWindow&) { return focused() == name; };
    };
    game.manager()->fuelDialog->setActive(true);
    // Opening the panel by hand does not go through the fuel stop, so the clock is stopped by hand
    // too. The Escape row can then see the time scale go from 0 back to 1.
    game.engine().time().setTimeScale(0.0f);
    play({
        {"the fuel station offers a full tank first", {}, focusOn(g::kFullTank)},
        {"Escape says no thanks and the drive goes on",
         {key(SDLK_ESCAPE)},
         [](GameWindow& w) { return !w.shown(g::kFuelDialog) && w.engine().time().timeScale() == 1.0f; }},
    });
    game.manager()->LevelComplete();
    game.frames(2);
    game.closeAds();
    game.manager()->rateUsPanel->setActive(true);
    // Switched on after the rate panel, so it is the newest and takes the keys first. The rows
    // below close the panels in the reverse order; swapping these two lines would fail the first
    // of them.
    game.manager()->unlockPanel->setActive(true);
    play({
        {"the newest panel has the keys: OK on the unlocked truck", {}, focusOn(g::kUnlockClose)},
        {"Return closes it", {key(SDLK_RETURN)}, hidden(g::kUnlockPanel)},
        {"the rate panel beneath takes the keys; Escape says later",
         {key(SDLK_ESCAPE)},
         [](GameWindow& w) { return !w.shown(g::kRatePanel) && w.shown(g::kCompletePanel); }},
        {"the completion panel offers NEXT first", {}, focusOn(g::kNext)},
        {"Escape goes to the menu", {key(SDLK_ESCAPE)}, scene(n::kMainMenu)},
    });
    game.frames(2);
    game.closeAds();
    // Only when the consent panel is up: on the plain home screen Return would press the focused
    // button and leave the scene.
    if (game.shown(screens::kPrivacyPanel)) tap(key(SDLK_RETURN));
    for (int i = 0; i < 12 && focused() != b::kShowroom; ++i) tap(key(SDLK_TAB));
    ASSERT_EQ(focused(), b::kShowroom) << "Tab steps through every button of the home screen";
    play({
        {"Return opens the showroom", {key(SDLK_RETURN)}, scene(n::kVehicleSelection)},
        {"the back key closes the ad", {key(SDLK_ESCAPE)}, adClosed()},
        {"GO has the focus first", {}, focusOn(b::kVehicleGo)},
        {"the back key goes home", {key(SDLK_ESCAPE)}, scene(n::kMainMenu)},
    });
}

// Tab steps into the driving screen's buttons while the arrows steer otherwise; Escape steps out.
TEST_F(KeysAndPad, TabStepsIntoTheDrivingScreenAndEscapeStepsOut) {
    game.open(1280, 720);
    ASSERT_TRUE(game.drivingLevel(1));
    auto& focus = game.engine().service<platform::UiSystem>().focus();
    EXPECT_FALSE(focus.holdsArrowKeys()) << "driving, the arrows steer";
    // Pushed and not tapped, because the steering has to be read while the key is still down. Left
    // is the negative side.
    push(key(SDLK_LEFT), true);
    game.frames(2);
    EXPECT_LT(game.engine().service<platform::VehicleInputFeed>().input().steer, 0.0f);
    // Let go before Tab, so that the later check starts with no arrow held.
    push(key(SDLK_LEFT), false);
    game.frames(2);
    tap(key(SDLK_TAB));
    EXPECT_TRUE(focus.holdsArrowKeys());
    EXPECT_EQ(focused(), g::kPause) << "the first of the driving screen's buttons";
    game.capture("stepped into the driving screen");
    push(key(SDLK_LEFT), true);
    game.frames(2);
    // Exactly zero, so steering left over from the first press would fail as well as any from this
    // one.
    EXPECT_EQ(game.engine().service<platform::VehicleInputFeed>().input().steer, 0.0f)
        << "stepped in, the arrows steer nothing";
    push(key(SDLK_LEFT), false);
    game.frames(2);
    tap(key(SDLK_ESCAPE));
    EXPECT_FALSE(focus.holdsArrowKeys());
    // The first Escape only gives the arrows back to the truck; it takes the second to pause.
    EXPECT_FALSE(game.shown(g::kPausePanel)) << "stepping out is all the back key did";
    tap(key(SDLK_ESCAPE));
    EXPECT_TRUE(game.waitFor([&] { return game.shown(g::kPausePanel); }, 30));
}

// A pad plugged in while the game runs is opened and drives; pulled out, it is let go.
TEST_F(KeysAndPad, APadPluggedInWhileTheGameRunsDrivesAndIsLetGoWhenPulled) {
    // The test's window is hidden and never has the focus, and SDL drops a pad's moves in the background.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    game.open(1280, 720);
    ASSERT_TRUE(game.drivingLevel(1));
    // A reference, so every count() below reads the session's pads as they are at that frame.
    const auto& pads = game.session().input().gamepads();
    // The waits below count from zero, so a real pad plugged into the machine stops the test here.
    ASSERT_EQ(pads.count(), 0u);
    // Has as many axes and buttons as SDL's controller layout, and no hats, so the controller
    // constants can serve as its raw axis and button numbers. The result is a device index,
    // negative on failure.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The test's own handle, needed to move the virtual axes and buttons. It does not stand in for
    // the game opening the pad, which the wait on count() checks.
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    ASSERT_TRUE(game.waitFor([&] { return pads.count() == 1u; }, 60)) << "opened as it arrived";
    // The top of the raw axis range, a trigger pulled all the way. The game sees it only as frames
    // run, hence the wait.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    EXPECT_TRUE(game.waitFor(
        [&] { return game.engine().service<platform::VehicleInputFeed>().input().throttle > 0.5f; }, 30))
        << "the right trigger is the throttle";
    // A trigger's rest is the bottom of the raw range; 0 would leave it half pulled.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
    EXPECT_TRUE(game.waitFor([&] { return game.shown(g::kPausePanel); }, 30)) << "its Start pauses";
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 0);
    game.frames(2);
    // Closes the test's handle only. The game must notice the removal and drop the pad itself,
    // which the last wait checks.
    SDL_JoystickClose(stick);
    // The index is a place in SDL's device list, so it names this pad only while no other device
    // has come or gone.
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    EXPECT_TRUE(game.waitFor([&] { return pads.count() == 0u; }, 60)) << "let go when pulled out";
}

}  // namespace

// The player's choices during play: the fuel dialog, the rewarded level skip,
// graphics quality, the control-scheme button, the truck reset and the release
// of the cargo boxes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/math.h"
#include "support/gameplay_scene.h"

namespace gameplay_testing {
namespace {

using tanker::GameConstants;

// Presses the in-game option buttons and checks what each choice leaves behind in the vehicle, the
// scene and the stored settings. Most tests set the stored values first, start driving, click, and
// then read the results. The fuel, quality and truck tests look at direct effects of a click. The
// reward tests also depend on game time, because the manager registers its handler for a finished
// video only some time into play. The cargo test calls the manager itself and follows the boxes
// over the next frames.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class GamePlayOptionsTest : public GameplayScene {
protected:
    // What a fuel zone does on entry.
    void openFuelDialog() {
        // The three steps together are the state a purchase or the close button starts from:
        // dialog open, map hidden, time stopped.
        fuelDialog->setActive(true);
        miniMapCanvas->setActive(false);
        engine.time().setTimeScale(0.0f);
    }
    // Counts how often this manager's handler is registered. It should go from 0 to 1 and stay
    // there, since a second registration could skip two levels for one video.
    int rewardRegistrations() { return ads().rewardedCompletion().registrationCount(*gpm, "testReward"); }
    // Can also be called in the middle of a test to change whether videos are available; the other
    // settings are kept.
    void useAdConfig(bool fill, double loadDelay = 0.0) {
        platform::AdServiceConfig config = ads().config();
        config.rewardedFill = fill;
        config.rewardedLoadDelay = loadDelay;
        ads().setConfig(config);
    }
};

// ---- the fuel dialog ---------------------------------------------------------------

enum class Tank { Half, Full };

struct FuelCase {
    const char* name;
    std::optional<float> coins;  // none: the key is absent
    Tank tank;
    bool bought;
    // Half a tank adds 31 and costs 50 coins, so 10 becomes 41. A full tank costs 100 coins and
    // takes 10 to 62.
    float fuelAfter;
    // May be NaN or infinite, for damaged saves that must stay untouched.
    float coinsAfter;
    // Compared only after a purchase. Without one the text must equal what it was before the
    // click, so those cases leave this empty.
    const char* shown;
};

class GamePlayFuelDialogTest : public GamePlayOptionsTest, public testing::WithParamInterface<FuelCase> {};

TEST_P(GamePlayFuelDialogTest, SellsFuelForCoinsOrLeavesEverythingAsItWas) {
    const FuelCase c = GetParam();
    // Without a value nothing is written, so the case runs with the key really absent and not with
    // a stored zero.
    if (c.coins) settings().setFloat(tanker::GameConstants::currency, *c.coins);
    vehicle->setFuel(10.0f);
    startDriving();
    openFuelDialog();
    // Read after the dialog opens and before the click, so a refused purchase can be shown to
    // leave the text alone.
    const std::string textBefore = currencyText->text;

    ASSERT_TRUE(click(c.tank == Tank::Half ? *halfTankButton : *fullTankButton));
    const float coins = settings().getFloat(GameConstants::currency, 0.0f);
    EXPECT_FLOAT_EQ(vehicle->fuel(), c.fuelAfter);
    // NaN is unequal even to itself, so an ordinary comparison would fail on the very value that
    // is expected.
    if (std::isnan(c.coinsAfter)) {
        EXPECT_TRUE(std::isnan(coins)) << coins;
    } else if (std::isinf(c.coinsAfter)) {
        // EXPECT_FLOAT_EQ treats the largest finite float as almost equal to infinity, so infinity
        // needs the exact comparison.
        EXPECT_EQ(coins, c.coinsAfter);
    } else {
        EXPECT_FLOAT_EQ(coins, c.coinsAfter);
    }
    EXPECT_EQ(fuelDialog->activeSelf(), !c.bought);
    EXPECT_FLOAT_EQ(timeScale(), c.bought ? 1.0f : 0.0f);
    EXPECT_EQ(currencyText->text, c.bought ? std::string(c.shown) : textBefore);
    EXPECT_FALSE(miniMapCanvas->activeSelf());  // back with the next resume, not here

    // After a refusal the close button is the way back to play: the dialog goes, time runs again,
    // and the fuel is still the 10 it started with.
    if (!c.bought) {
        ASSERT_TRUE(click(*fuelCloseButton));
        EXPECT_FALSE(fuelDialog->activeSelf());
        EXPECT_FLOAT_EQ(timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(vehicle->fuel(), 10.0f);
    }
}

// The prices are inclusive: 100 coins buy a full tank and leave 0, while 49.5 and 99.5 are
// refused. The label shows whole coins, so 100.5 left reads as 100 although the stored value keeps
// its fraction.
INSTANTIATE_TEST_SUITE_P(
    Purchases, GamePlayFuelDialogTest,
    testing::Values(FuelCase{"HalfAt49_5", 49.5f, Tank::Half, false, 10.0f, 49.5f, ""},
                    FuelCase{"FullAt99_5", 99.5f, Tank::Full, false, 10.0f, 99.5f, ""},
                    FuelCase{"HalfWithoutCoins", std::nullopt, Tank::Half, false, 10.0f, 0.0f, ""},
                    FuelCase{"FullAt100", 100.0f, Tank::Full, true, 62.0f, 0.0f, "0"},
                    FuelCase{"HalfAt100", 100.0f, Tank::Half, true, 41.0f, 50.0f, "50"},
                    FuelCase{"HalfAt150_5", 150.5f, Tank::Half, true, 41.0f, 100.5f, "100"},
                    FuelCase{"FullAt150_5", 150.5f, Tank::Full, true, 62.0f, 50.5f, "50"},
                    // A damaged save: coins that are not a number buy nothing.
                    FuelCase{"HalfWithNaN", kNaN, Tank::Half, false, 10.0f, kNaN, ""},
                    FuelCase{"FullWithNaN", kNaN, Tank::Full, false, 10.0f, kNaN, ""},
                    FuelCase{"FullWithMinusInfinity", -kInf, Tank::Full, false, 10.0f, -kInf, ""},
                    // Coins that are not finite read as none, and the file keeps them until a flush.
                    FuelCase{"FullWithInfinity", kInf, Tank::Full, false, 10.0f, kInf, ""}),
    [](const testing::TestParamInfo<FuelCase>& info) { return std::string(info.param.name); });

// 50 coins are exactly enough, and 50 plus 31 gives 81 in the vehicle. Only the slider stops at
// the capacity, so the two values differ on purpose.
TEST_F(GamePlayOptionsTest, HalfTankHasNoUpperBound) {
    settings().setFloat(GameConstants::currency, 50.0f);
    vehicle->setFuel(50.0f);
    startDriving();
    openFuelDialog();
    ASSERT_TRUE(click(*halfTankButton));
    EXPECT_FLOAT_EQ(vehicle->fuel(), 81.0f);
    EXPECT_FLOAT_EQ(fuelSlider->value(), kFuelCapacity);  // the gauge ends at the tank's size
}

// ---- the rewarded level skip -----------------------------------------------------------

TEST_F(GamePlayOptionsTest, CompletedVideoSkipsTheLevel) {
    useAdConfig(true);
    GameConstants::activeLevel = 3;
    // The level being played is also the newest unlocked one, so skipping it must raise both
    // numbers to 4.
    settings().setInt(GameConstants::unlockedLevels, 3);
    startDriving();
    // Lets enough game time pass for the handler to register. A video finished before that would
    // find nobody to give the reward to.
    runFor(2.1);
    ASSERT_EQ(rewardRegistrations(), 1);

    ASSERT_TRUE(click(*rewardButton));
    ASSERT_TRUE(ads().rewardedShowing());
    ads().finishRewarded();
    frame();
    EXPECT_EQ(GameConstants::activeLevel, 4);
    EXPECT_EQ(settings().getInt(GameConstants::unlockedLevels), 4);
    EXPECT_EQ(engine.activeScene().name(), "LevelSelection");
    EXPECT_EQ(ads().countOf("rewardedCompleted"), 1);
}

TEST_F(GamePlayOptionsTest, WithoutAVideoTheButtonSaysSoAndTheHandlerStaysRegisteredOnce) {
    useAdConfig(false);
    GameConstants::activeLevel = 2;
    // Level 2 is a replay here, so the skip moves on to level 3 but must leave the unlocked count
    // at 5.
    settings().setInt(GameConstants::unlockedLevels, 5);
    startDriving();
    // Repeated presses without a video must neither show one nor add further registrations; the
    // count is checked after the wait.
    for (int press = 0; press < 3; ++press) ASSERT_TRUE(click(*rewardButton));
    EXPECT_EQ(rewardText->text, "No Reward At the Moment");
    EXPECT_EQ(ads().countOf("showRewarded"), 0);
    runFor(2.1);
    EXPECT_EQ(rewardRegistrations(), 1);

    useAdConfig(true);
    // This press finds no video and only requests one. With a load delay of 0 it is ready for the
    // second press, which shows it.
    ASSERT_TRUE(click(*rewardButton));  // asks for a new video
    ASSERT_TRUE(click(*rewardButton));  // it is there now
    ASSERT_TRUE(ads().rewardedShowing());
    ads().finishRewarded();
    frame();
    EXPECT_EQ(GameConstants::activeLevel, 3);  // one level for one video
    EXPECT_EQ(settings().getInt(GameConstants::unlockedLevels), 5);
    EXPECT_EQ(engine.activeScene().name(), "LevelSelection");
}

TEST_F(GamePlayOptionsTest, HandlerWaitsForGameTimeBeforeItRegisters) {
    startDriving();
    ASSERT_TRUE(click(*pauseButton));
    // At time scale 0 these frames add no game time, so the handler's wait makes no progress
    // however many of them pass.
    frames(300);
    EXPECT_EQ(rewardRegistrations(), 0);
    ASSERT_TRUE(click(*resumeButton));
    runFor(2.1);
    EXPECT_EQ(rewardRegistrations(), 1);
}

TEST_F(GamePlayOptionsTest, VideoFinishedAfterLeavingTheSceneSkipsNothing) {
    useAdConfig(true);
    GameConstants::activeLevel = 3;
    startDriving();
    runFor(2.1);
    ASSERT_TRUE(click(*rewardButton));
    ASSERT_TRUE(ads().rewardedShowing());
    // Leaves while the video is still showing. The next frame completes the change of scene, so
    // the video ends when the gameplay scene is no longer the active one.
    gpm->toVehicleSelection();
    frame();
    ASSERT_EQ(engine.activeScene().name(), "CharacterSelection");
    ads().finishRewarded();
    frames(2);
    // Shows that the completion did happen. Without this check, an unchanged level could just mean
    // that the video never finished.
    EXPECT_EQ(ads().countOf("rewardedCompleted"), 1);
    EXPECT_EQ(GameConstants::activeLevel, 3);
    EXPECT_EQ(engine.activeScene().name(), "CharacterSelection");
}

// ---- graphics quality ------------------------------------------------------------------

struct QualityCase {
    // No value means the key is absent, as on a first start.
    std::optional<int> stored;
    platform::ShadowMode shadows;
    // Stands for graphicsBtn1; graphicsBtn2 must always be in the opposite state.
    bool lowButtonShown;
    int storedAfter;
};

class GamePlayGraphicsQualityTest : public GamePlayOptionsTest,
                                    public testing::WithParamInterface<QualityCase> {};

TEST_P(GamePlayGraphicsQualityTest, SavedQualityIsAppliedAtStart) {
    const QualityCase c = GetParam();
    if (c.stored) settings().setInt(GameConstants::qualitySettings, *c.stored);
    // Hard is expected by none of the cases, so either result proves that the start has set the
    // shadows itself.
    directionalLight->shadows = platform::ShadowMode::Hard;
    start();
    frame();
    EXPECT_EQ(directionalLight->shadows, c.shadows);
    EXPECT_EQ(graphicsBtn1->activeSelf(), c.lowButtonShown);
    EXPECT_EQ(graphicsBtn2->activeSelf(), !c.lowButtonShown);
    // The fallback of -1 tells a missing key from a stored 0, which shows that the default is
    // written back and not just assumed.
    EXPECT_EQ(settings().getInt(GameConstants::qualitySettings, -1), c.storedAfter);
}

// Only 1 means no shadows. A missing key and the unknown value 7 both end as soft shadows with 0
// stored.
INSTANTIATE_TEST_SUITE_P(Qualities, GamePlayGraphicsQualityTest,
                         testing::Values(QualityCase{std::nullopt, platform::ShadowMode::Soft, true, 0},
                                         QualityCase{0, platform::ShadowMode::Soft, true, 0},
                                         QualityCase{1, platform::ShadowMode::None, false, 1},
                                         QualityCase{7, platform::ShadowMode::Soft, true, 0}));

// Each press swaps which of the two button objects is visible, so the low and high buttons have to
// be clicked in turn.
TEST_F(GamePlayOptionsTest, QualityButtonsSwitchTheShadowsAndSaveTheChoice) {
    startDriving();
    ASSERT_TRUE(click(*lowGraphicsButton));
    EXPECT_EQ(directionalLight->shadows, platform::ShadowMode::None);
    EXPECT_FALSE(graphicsBtn1->activeSelf());
    EXPECT_TRUE(graphicsBtn2->activeSelf());
    EXPECT_EQ(settings().getInt(GameConstants::qualitySettings), 1);

    ASSERT_TRUE(click(*highGraphicsButton));
    EXPECT_EQ(directionalLight->shadows, platform::ShadowMode::Soft);
    EXPECT_TRUE(graphicsBtn1->activeSelf());
    EXPECT_FALSE(graphicsBtn2->activeSelf());
    EXPECT_EQ(settings().getInt(GameConstants::qualitySettings), 0);
}

// ---- the control-scheme button ---------------------------------------------------------

TEST_F(GamePlayOptionsTest, ControlButtonAlternatesStartingWithTouchButtons) {
    GameConstants::activeControlType = 3;
    // Begins with tilt, a mode the button itself never selects, to show that the first press leads
    // to touch buttons whatever was active before.
    vehicleSettings().setMobileInputMode(platform::MobileInputMode::Tilt);
    startDriving();
    struct Press {
        platform::MobileInputMode mode;
        const char* icon;
        bool steeringCheck;
    };
    // The icon names the scheme that the next press would bring: with touch buttons active it
    // shows the steering icon. The third press repeats the first and so closes the cycle.
    const Press presses[] = {{platform::MobileInputMode::TouchButtons, "steeringIcon", true},
                             {platform::MobileInputMode::SteeringWheel, "buttonsIcon", false},
                             {platform::MobileInputMode::TouchButtons, "steeringIcon", true}};
    int n = 0;
    for (const Press& p : presses) {
        SCOPED_TRACE(++n);
        ASSERT_TRUE(click(*changeControlsButton));
        EXPECT_EQ(vehicleSettings().mobileInputMode(), p.mode);
        EXPECT_EQ(changeControlsImage->sprite, p.icon);
        EXPECT_EQ(gpm->steeringCheck, p.steeringCheck);
    }
    EXPECT_EQ(GameConstants::activeControlType, 3);  // the settings panel's choice is not touched
}

// ---- the truck reset ---------------------------------------------------------------------

TEST_F(GamePlayOptionsTest, ResetCarSetsTheTruckUprightThreeUnitsHigherKeepingItsHeading) {
    startDriving();
    // A kinematic body is not moved by gravity or contacts, so the position after the click comes
    // from the reset alone.
    truckBody->setKinematic(true);  // lying still where it is put
    truck->transform().setPosition({5.0f, 1.2f, -4.0f});
    truck->transform().setEulerAngles({0.0f, 90.0f, 90.0f});  // on its side, heading 90
    // Confirms the starting pose: on its side, the truck's up vector has no vertical part.
    ASSERT_NEAR(truck->transform().up().y, 0.0f, 1e-5f);

    ASSERT_TRUE(click(*resetCarButton));
    const platform::Vec3 p = truck->transform().position();
    EXPECT_NEAR(p.x, 5.0f, 1e-4f);
    // The height of 1.2 plus the 3 units of lift; x and z must not change.
    EXPECT_NEAR(p.y, 4.2f, 1e-4f);
    EXPECT_NEAR(p.z, -4.0f, 1e-4f);
    const platform::Vec3 e = truck->transform().eulerAngles();
    // An angle of zero may come back as almost 360. Wrapped, 359.9999 becomes -0.0001 and passes
    // the tolerance.
    EXPECT_NEAR(platform::wrapAngle180(e.x), 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, 90.0f, 1e-3f);
    EXPECT_NEAR(platform::wrapAngle180(e.z), 0.0f, 1e-3f);
    EXPECT_NEAR(truck->transform().up().y, 1.0f, 1e-5f);
    // At a heading of 90 degrees forward points along +x, which confirms the kept heading without
    // relying on Euler angles.
    EXPECT_NEAR(truck->transform().forward().x, 1.0f, 1e-5f);
}

// ---- the cargo boxes -----------------------------------------------------------------------

TEST_F(GamePlayOptionsTest, ReleasedBoxesBecomeDynamicFromTheNextFrame) {
    platform::GameObject& stowed = cargoBox("StowedBox", {0.0f, 0.0f, 4.0f});
    // Inactive from before the start, so it can show that the release passes over a box that is
    // not active.
    stowed.setActive(false);
    startDriving();

    gpm->boxesRigidbodyActive();
    EXPECT_TRUE(gpm->twoTimeCheck);
    EXPECT_TRUE(boxes->activeSelf());
    // The call itself only marks the release and shows the boxes; the bodies change in the
    // following frame.
    EXPECT_TRUE(boxBodies[0]->isKinematic());
    frame();
    EXPECT_FALSE(boxBodies[0]->isKinematic());
    EXPECT_FALSE(boxBodies[1]->isKinematic());
    EXPECT_TRUE(boxBodies[2]->isKinematic());  // on an inactive object
    // Taken after the release frame, so the drop is measured from where the box begins to fall
    // freely. Under ordinary gravity half a second gives about 1.2 units, well above the 0.5
    // required.
    const float before = boxBodies[0]->gameObject().transform().position().y;
    runFor(0.5);
    EXPECT_LT(boxBodies[0]->gameObject().transform().position().y, before - 0.5f);
}

}  // namespace
}  // namespace gameplay_testing

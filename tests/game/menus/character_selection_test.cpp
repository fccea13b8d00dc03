// The vehicle shop: the carousel, what each truck shows for its price and
// ownership, buying with enough and too few coins, ownership across runs, and
// the way into play behind the native ad.

#include "game/menus/character_selection.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "game/state/game_constants.h"
#include "platform/ads/native_ad_view.h"
#include "platform/math.h"
#include "support/menu_scene.h"
#include "support/scratch_folder.h"

namespace {

using tanker::CharacterSelection;
using tanker::GameConstants;

// Trucks are numbered from 1, as in currentCharacter, while the vectors count from 0, so truck n
// sits at index n - 1. The same count bounds the loop in browseTo.
constexpr int kTruckCount = 4;
constexpr int kNativePlacement = 8;
// Lies apart from the spots buildShop gives the trucks: truck 1 is built at (-30, 0, 0). A truck
// found here was therefore moved by the shop.
const platform::Vec3 kDisplayPosition{4.0f, 0.5f, 12.0f};
const platform::Vec3 kDisplayAngles{0.0f, 135.0f, 0.0f};

// The shop as its scene lays it out, built into any scene that has a canvas and a click sound.
struct Shop {
    CharacterSelection* shop = nullptr;
    std::vector<platform::GameObject*> trucks;
    std::vector<platform::GameObject*> stats;
    platform::GameObject* startPOS = nullptr;
    platform::GameObject* lockImg = nullptr;
    platform::Text* costTxt = nullptr;
    platform::GameObject* selectBtn = nullptr;
    platform::GameObject* unlockBtn = nullptr;
    platform::GameObject* completionPanel = nullptr;
    platform::GameObject* notEnoughPanel = nullptr;
    platform::Text* notEnoughTxt = nullptr;
    platform::GameObject* loading = nullptr;
    platform::GameObject* nativeAd = nullptr;
    platform::NativeAdView* nativeAdView = nullptr;
    platform::Button* next = nullptr;
    platform::Button* prev = nullptr;
    platform::Button* play = nullptr;
    platform::Button* unlock = nullptr;
    platform::Button* closeNotEnough = nullptr;
};

// Creates the objects, connects them to the component and returns plain pointers that own nothing,
// so a Shop is usable only while its scene lives. It does not start the scene. Callers can still
// change settings or the component's references before the shop first reads them.
Shop buildShop(platform::GameObject& canvas, platform::AudioSource& click) {
    using menu_testing::button;
    using menu_testing::buttonOn;
    using menu_testing::screenObject;
    using platform::Rect;
    platform::Scene& scene = canvas.scene();
    Shop s;
    s.startPOS = &scene.createObject("StartPOS");
    s.startPOS->transform().setPosition(kDisplayPosition);
    s.startPOS->transform().setEulerAngles(kDisplayAngles);
    for (int n = 1; n <= kTruckCount; ++n) {
        platform::GameObject& truck = scene.createObject("Truck" + std::to_string(n));
        // Each truck gets its own place, truck 2 at x = -60 and truck 4 at x = -120, so that none
        // stands at the display position by accident.
        truck.transform().setPosition({-30.0f * static_cast<float>(n), 0.0f, 0.0f});
        s.trucks.push_back(&truck);
        s.stats.push_back(&screenObject("Stats" + std::to_string(n), Rect{1400, 200, 400, 500}, canvas));
    }

    platform::GameObject& o = scene.createObject("CharacterSelection");
    s.shop = &o.addComponent<CharacterSelection>();
    // The button callbacks copy this pointer. Capturing the local `s` by reference instead would
    // leave them dangling once the function returns.
    CharacterSelection* shop = s.shop;
    s.next = &button("Next", Rect{1700, 500, 150, 150}, canvas, [shop] { shop->nextCar(); });
    s.prev = &button("Prev", Rect{70, 500, 150, 150}, canvas, [shop] { shop->prevCar(); });
    s.costTxt = &menu_testing::label("Cost", Rect{800, 750, 300, 80}, canvas);
    s.lockImg = &screenObject("Lock", Rect{860, 400, 200, 200}, canvas);
    s.lockImg->addComponent<platform::Image>().raycastTarget = false;
    s.selectBtn = &screenObject("Select", Rect{800, 900, 300, 120}, canvas);
    s.play = &buttonOn(*s.selectBtn, [shop] { shop->toGamePlay(); });
    // Covers the same rectangle as the select button, so the two must not be active together. Both
    // look checks below therefore test both buttons.
    s.unlockBtn = &screenObject("Unlock", Rect{800, 900, 300, 120}, canvas);
    s.unlock = &buttonOn(*s.unlockBtn, [shop] { shop->unlockCharacter(); });
    s.completionPanel = &menu_testing::panelObject("CompletionPanel", canvas);
    s.notEnoughPanel = &menu_testing::panelObject("NotEnoughPanel", canvas);
    s.notEnoughTxt = &menu_testing::label("NotEnoughText", Rect{400, 200, 800, 200}, *s.notEnoughPanel);
    s.closeNotEnough = &button("CloseNotEnough", Rect{500, 600, 200, 100}, *s.notEnoughPanel,
                               [shop] { shop->toggleNotEnoughPanel(false); });
    s.loading = &menu_testing::panelObject("Loading", canvas);
    s.nativeAd = &screenObject("NativeAd", Rect{1500, 700, 400, 300}, canvas);
    s.nativeAdView = &s.nativeAd->addComponent<platform::NativeAdView>(kNativePlacement);
    // Starts switched off, so that an enabled view after pressing play can only be the shop's
    // doing.
    s.nativeAdView->setEnabled(false);

    shop->btnSound = click;
    shop->loading = *s.loading;
    // The order is the numbering: the first entry is truck 1. The stats further down are added in
    // the same order, because expectShowing expects truck n and stats n to appear together.
    for (auto* t : s.trucks) shop->characters.push_back(*t);
    shop->lockImg = *s.lockImg;
    shop->costTxt = *s.costTxt;
    shop->notEnoughTxt = *s.notEnoughTxt;
    shop->selectBtn = *s.selectBtn;
    shop->unlockBtn = *s.unlockBtn;
    shop->completionPanel = *s.completionPanel;
    shop->notEnoughPanel = *s.notEnoughPanel;
    shop->startPOS = *s.startPOS;
    for (auto* p : s.stats) shop->stats.push_back(*p);
    shop->nativeAd = *s.nativeAd;
    return s;
}

// The truck on display: the only active one, at the display position, with only its stats shown.
void expectShowing(const Shop& s, int truck) {
    for (int n = 1; n <= kTruckCount; ++n) {
        EXPECT_EQ(s.trucks[n - 1]->activeSelf(), n == truck) << "truck " << n;
        EXPECT_EQ(s.stats[n - 1]->activeSelf(), n == truck) << "stats of truck " << n;
    }
    EXPECT_EQ(s.shop->currentCharacter, truck);
    const platform::Transform& t = s.trucks[truck - 1]->transform();
    // Compares by distance with a small tolerance, since positions and angles are floats and the
    // angle may pass through a rotation and back.
    EXPECT_LT(glm::length(t.position() - kDisplayPosition), 1e-4f);
    EXPECT_NEAR(t.eulerAngles().y, kDisplayAngles.y, 1e-3f);
}

// Owned look: no lock, no price, the select button.
void expectOwnedLook(const Shop& s) {
    EXPECT_FALSE(s.lockImg->activeSelf());
    EXPECT_FALSE(s.costTxt->gameObject().activeSelf());
    EXPECT_TRUE(s.selectBtn->activeSelf());
    EXPECT_FALSE(s.unlockBtn->activeSelf());
}

// The opposite of expectOwnedLook, with the exact price text. It does not hold while the
// not-enough panel is open, because that panel hides the lock although the truck is still for
// sale.
void expectPricedLook(const Shop& s, const std::string& label) {
    EXPECT_TRUE(s.lockImg->activeSelf());
    EXPECT_TRUE(s.costTxt->gameObject().activeSelf());
    EXPECT_EQ(s.costTxt->text, label);
    EXPECT_FALSE(s.selectBtn->activeSelf());
    EXPECT_TRUE(s.unlockBtn->activeSelf());
}

// The constructor only builds the shop. A test first writes the settings, statics or references it
// needs and then calls open(), because the shop takes them up when it starts.
class ShopTest : public menu_testing::MenuScene {
protected:
    // The base class is constructed before the member `s`, so the canvas and the click sound
    // already exist when buildShop uses them.
    ShopTest() : MenuScene("CharacterSelection"), s(buildShop(*canvas, *btnSound)) {}

    // Starts the scene and runs one frame, so the tests look at a shop that has finished opening.
    void open() {
        start();
        frame();
    }
    // Steps the carousel forward to `truck` through the next button.
    void browseTo(int truck) {
        // At most one full lap of clicks, so a carousel that never reaches the truck fails the
        // assertion below instead of looping forever. From truck 1, reaching truck 4 takes three
        // clicks.
        for (int i = 0; i < kTruckCount && s.shop->currentCharacter != truck; ++i)
            ASSERT_TRUE(click(*s.next));
        ASSERT_EQ(s.shop->currentCharacter, truck);
    }
    // Reads the saved amount, not a copy held by the shop. A missing key reads as 0.
    float coins() { return settings().getFloat(GameConstants::currency, 0.0f); }

    Shop s;
};

// ---- the carousel ----------------------------------------------------------------

TEST_F(ShopTest, OpensOnTruckOneWithItsClick) {
    GameConstants::activeCharacter = 3;  // a choice made earlier is not where the shop opens
    open();
    expectShowing(s, 1);
    expectOwnedLook(s);
    // Opening the shop plays the click once by itself. Tests that count later clicks must take
    // their starting count after open().
    EXPECT_EQ(btnSound->playCount(), 1);
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

TEST_F(ShopTest, BrowsingWrapsBothWays) {
    open();
    // Starting at truck 1, the steps cross the ends in both directions: back from 1 to 4, and
    // forward from 4 to 1. Truck 2 is shown exactly once on the way, which the log count at the
    // end depends on.
    const struct {
        bool forward;
        int shows;
    } steps[] = {{false, 4}, {false, 3}, {true, 4}, {true, 1}, {true, 2}, {true, 3}, {true, 4}, {true, 1}};
    int clicks = btnSound->playCount();
    for (const auto& step : steps) {
        ASSERT_TRUE(click(step.forward ? *s.next : *s.prev));
        SCOPED_TRACE(testing::Message() << (step.forward ? "next" : "prev") << " to " << step.shows);
        expectShowing(s, step.shows);
        // The expected count rises with each step, so a silent step or a doubled click fails at
        // the step where it happens.
        EXPECT_EQ(btnSound->playCount(), ++clicks);
    }
    // The carousel writes its log line only when it shows truck 2.
    EXPECT_EQ(engine.log().count("next 2"), 1u);
}

struct TruckLookCase {
    int truck;
    bool owned;
    const char* priceLabel;  // shown when not owned
};

// GoogleTest finds this overload by argument type and prints its text for a failing case instead
// of the raw bytes of the struct.
void PrintTo(const TruckLookCase& c, std::ostream* os) {
    *os << "truck " << c.truck << (c.owned ? " owned" : " not owned");
}

class TruckLookTest : public ShopTest, public testing::WithParamInterface<TruckLookCase> {};

TEST_P(TruckLookTest, PriceAndLockFollowOwnership) {
    const TruckLookCase& c = GetParam();
    // The key number is one less than the truck number: truck 3 is owned through "car2". It has to
    // be written before open().
    if (c.owned) settings().setInt("car" + std::to_string(c.truck - 1), 1);
    open();
    browseTo(c.truck);
    expectShowing(s, c.truck);
    // Truck 1 has the owned look with no key saved, so its only case is the one marked not owned.
    if (c.owned || c.truck == 1) {
        expectOwnedLook(s);
    } else {
        expectPricedLook(s, c.priceLabel);
    }
}

INSTANTIATE_TEST_SUITE_P(Trucks, TruckLookTest,
                         testing::Values(TruckLookCase{1, false, ""}, TruckLookCase{2, false, "$700"},
                                         TruckLookCase{2, true, ""}, TruckLookCase{3, false, "$1500"},
                                         TruckLookCase{3, true, ""}, TruckLookCase{4, false, "$1800"},
                                         TruckLookCase{4, true, ""}),
                         [](const testing::TestParamInfo<TruckLookCase>& info) {
                             // Suffixes must be unique within the suite. Trucks 2 to 4 appear
                             // twice, so the ownership is part of the name, as in "Truck2Owned".
                             return "Truck" + std::to_string(info.param.truck) +
                                    (info.param.owned ? "Owned" : "NotOwned");
                         });

TEST_F(ShopTest, OwnershipKeyIsTheTrucksOwnNotItsNeighbours) {
    // Only the middle one of three neighbours is owned. A key number off by one in either
    // direction would give the owned look to truck 2 or truck 4 instead.
    settings().setInt(GameConstants::car2, 1);  // truck 3
    open();
    browseTo(2);
    expectPricedLook(s, "$700");
    ASSERT_TRUE(click(*s.next));
    expectOwnedLook(s);
    ASSERT_TRUE(click(*s.next));
    expectPricedLook(s, "$1800");
}

TEST_F(ShopTest, TrucksBeyondTheFourthAreSelectableAndLeaveStatsAndPriceAlone) {
    // Added to the carousel without stats or a price of its own, and before open() so that the
    // shop starts with five entries.
    platform::GameObject& fifth = scene().createObject("Truck5");
    s.shop->characters.push_back(fifth);
    open();
    browseTo(4);
    ASSERT_TRUE(click(*s.next));
    EXPECT_EQ(s.shop->currentCharacter, 5);
    EXPECT_TRUE(fifth.activeSelf());
    EXPECT_FALSE(s.lockImg->activeSelf());
    EXPECT_TRUE(s.selectBtn->activeSelf());
    EXPECT_FALSE(s.unlockBtn->activeSelf());
    // Stats and price label are left as truck 4 had them.
    EXPECT_TRUE(s.stats[3]->activeSelf());
    EXPECT_TRUE(s.costTxt->gameObject().activeSelf());
    EXPECT_EQ(s.costTxt->text, "$1800");
    // The wrap now comes after truck 5, so it follows the length of the characters list and not a
    // fixed four.
    ASSERT_TRUE(click(*s.next));
    expectShowing(s, 1);
}

// ---- buying ------------------------------------------------------------------------

struct PurchaseCase {
    // Also becomes the suffix of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char* name;
    int truck;
    float coins;
    bool bought;
    // Read only when the purchase goes through. A refusal is compared with `coins` instead, so its
    // value in those rows has no effect.
    float coinsAfter;
    const char* message;  // of the not-enough panel, when refused
};

void PrintTo(const PurchaseCase& c, std::ostream* os) {
    *os << c.name;
}

class PurchaseTest : public ShopTest, public testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTest, BuysWithEnoughCoinsAndOtherwiseSaysWhatIsMissing) {
    const PurchaseCase& c = GetParam();
    // Truck 4, for example, gives "car3".
    const std::string key = "car" + std::to_string(c.truck - 1);
    settings().setFloat(GameConstants::currency, c.coins);
    open();
    browseTo(c.truck);

    ASSERT_TRUE(click(*s.unlock));

    if (c.bought) {
        EXPECT_EQ(settings().getInt(key, 0), 1);
        EXPECT_FLOAT_EQ(coins(), c.coinsAfter);
        expectOwnedLook(s);
        EXPECT_FALSE(s.notEnoughPanel->activeSelf());
    } else {
        // Asks for the key itself and not its value: a refusal must not write anything, and a
        // saved 0 would look the same as a missing key through getInt.
        EXPECT_FALSE(settings().hasKey(key));
        // NaN is not equal to itself, so the float comparison below would fail even when the saved
        // amount was left untouched.
        if (std::isnan(c.coins)) {
            EXPECT_TRUE(std::isnan(coins()));
        } else {
            EXPECT_FLOAT_EQ(coins(), c.coins);
        }
        EXPECT_TRUE(s.notEnoughPanel->activeSelf());
        // The lock makes way for the panel although the truck is still not owned. The unlock
        // button stays, and closing the panel brings the lock back.
        EXPECT_FALSE(s.lockImg->activeSelf());
        EXPECT_EQ(s.notEnoughTxt->text, c.message);
        EXPECT_TRUE(s.unlockBtn->activeSelf());
        EXPECT_FALSE(s.selectBtn->activeSelf());
    }
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

// The message shows the coins and the price minus the coins, each rounded separately for display:
// 698.5 reads as 698, and the missing 1.5 reads as 2. The decision uses the unrounded amount, so
// 699.5 is refused although it shows as 700. A debt adds to what is missing, 700 + 20 = 720. A
// purchase subtracts the price and keeps the fraction: 2000.25 - 1500 = 500.25.
INSTANTIATE_TEST_SUITE_P(
    Coins, PurchaseTest,
    testing::Values(PurchaseCase{"TooFew", 2, 650.0f, false, 650.0f, "You Have: 650\n You Need: 50"},
                    PurchaseCase{"Exactly", 2, 700.0f, true, 0.0f, ""},
                    // Halfway rounds to the even neighbour: shown as 700, still refused.
                    PurchaseCase{"HalfBelow", 2, 699.5f, false, 699.5f, "You Have: 700\n You Need: 0"},
                    PurchaseCase{"HalfBelowOdd", 2, 698.5f, false, 698.5f, "You Have: 698\n You Need: 2"},
                    PurchaseCase{"Truck3Short", 3, 1499.0f, false, 1499.0f, "You Have: 1499\n You Need: 1"},
                    PurchaseCase{"Truck3Plenty", 3, 2000.25f, true, 500.25f, ""},
                    PurchaseCase{"Truck4Exactly", 4, 1800.0f, true, 0.0f, ""},
                    PurchaseCase{"Truck4None", 4, 0.0f, false, 0.0f, "You Have: 0\n You Need: 1800"},
                    PurchaseCase{"InDebt", 2, -20.0f, false, -20.0f, "You Have: -20\n You Need: 720"},
                    // A damaged save must not buy a truck and spread the damage.
                    PurchaseCase{"NotANumber", 2, std::numeric_limits<float>::quiet_NaN(), false, 0.0f,
                                 "You Have: 0\n You Need: 700"}),
    [](const testing::TestParamInfo<PurchaseCase>& info) { return info.param.name; });

// Unlike the "Truck4None" case, which saves a 0, this one writes no currency key at all, so the
// shop's own default is what gets tested.
TEST_F(ShopTest, NoCoinsSavedReadsAsNone) {
    open();
    browseTo(2);
    ASSERT_TRUE(click(*s.unlock));
    EXPECT_EQ(s.notEnoughTxt->text, "You Have: 0\n You Need: 700");
    EXPECT_FALSE(settings().hasKey(GameConstants::car1));
}

TEST_F(ShopTest, ClosingTheNotEnoughPanelBringsTheLockBack) {
    settings().setFloat(GameConstants::currency, 10.0f);
    open();
    browseTo(3);
    ASSERT_TRUE(click(*s.unlock));
    ASSERT_TRUE(s.notEnoughPanel->activeSelf());
    // The button calls toggleNotEnoughPanel(false), which has to undo both halves of the refusal:
    // hide the panel and show the lock.
    ASSERT_TRUE(click(*s.closeNotEnough));
    EXPECT_FALSE(s.notEnoughPanel->activeSelf());
    EXPECT_TRUE(s.lockImg->activeSelf());
}

TEST_F(ShopTest, NotEnoughPanelOnTruckOneKeepsItsText) {
    open();
    // Stands in for text set in the scene. Truck 1 has no price to compare with, so opening the
    // panel there must leave the text alone.
    s.notEnoughTxt->text = "authored";
    s.shop->toggleNotEnoughPanel(true);
    EXPECT_TRUE(s.notEnoughPanel->activeSelf());
    EXPECT_FALSE(s.lockImg->activeSelf());
    EXPECT_EQ(s.notEnoughTxt->text, "authored");
}

TEST_F(ShopTest, UnlockingTruckOneDoesNothing) {
    // More than any price in the shop, so if nothing happens it is because truck 1 is not for sale
    // and not for lack of coins.
    settings().setFloat(GameConstants::currency, 5000.0f);
    open();
    // Called directly because the unlock button is inactive while truck 1 is shown and could not
    // be clicked.
    s.shop->unlockCharacter();
    s.shop->buyVehicle();
    EXPECT_FALSE(s.notEnoughPanel->activeSelf());
    EXPECT_FLOAT_EQ(coins(), 5000.0f);
    for (const char* key : {"car0", "car1", "car2", "car3"}) EXPECT_FALSE(settings().hasKey(key)) << key;
}

TEST_F(ShopTest, CompletionPanelToggleSwapsItWithTheLock) {
    open();
    s.shop->toggleCompletionPanel(true);
    EXPECT_TRUE(s.completionPanel->activeSelf());
    EXPECT_FALSE(s.lockImg->activeSelf());
    s.shop->toggleCompletionPanel(false);
    EXPECT_FALSE(s.completionPanel->activeSelf());
    // Truck 1 is on display here, so the lock's return comes from the toggle alone and does not
    // depend on ownership.
    EXPECT_TRUE(s.lockImg->activeSelf());
}

// ---- ownership across runs ----------------------------------------------------------

struct TempDir : testing_support::ScratchFolder {
    TempDir() : ScratchFolder("tanker-shop") {}
};

// One run of the game that opens the shop on a data folder.
struct ShopRun {
    // Builds the shop fully before the scene starts, as ShopTest does, but with its own engine, so
    // that two runs can follow each other within one test.
    explicit ShopRun(const std::filesystem::path& dir) : engine(config(dir)), runner(engine) {
        engine.service<platform::AdService>();
        engine.service<platform::UiSystem>();
        engine.beginScene("CharacterSelection");
        platform::GameObject& canvas = menu_testing::addCanvas(engine.activeScene());
        s = buildShop(canvas, menu_testing::addClickSound(engine.activeScene()));
        engine.startBuiltScene();
        runner.runFrame();
    }
    // Static because it is called in the initialiser list, before any member exists. The data
    // folder is the only thing one run passes to the next through the engine.
    static platform::EngineConfig config(const std::filesystem::path& dir) {
        platform::EngineConfig c;
        c.dataDir = dir;
        return c;
    }
    // Runs a frame after every click so that the effects are in place before the next step. A
    // failed assertion here leaves only this helper, not the calling test.
    void click(platform::Button& b) {
        ASSERT_TRUE(engine.service<platform::UiSystem>().click(b));
        runner.runFrame();
    }

    // Declared first because the runner is built on it. It is also destroyed last, after the
    // runner that uses it.
    platform::Engine engine;
    platform::headless::HeadlessRunner runner;
    Shop s;
};

TEST(ShopOwnershipTest, BoughtTruckIsFlushedAtOnceAndStaysOwnedInTheNextRun) {
    // GameConstants holds static values that outlive a single test, and this test has no fixture
    // to reset them.
    GameConstants::resetToInitialValues();
    // Declared before both runs, so the folder is removed only after the engines using it are
    // gone.
    TempDir dir;
    {
        ShopRun first(dir.path);
        // Truck 3 costs 1500, which leaves the 100 checked below. Two next clicks from truck 1
        // lead to it.
        first.engine.settings().setFloat(GameConstants::currency, 1600.0f);
        first.click(*first.s.next);
        first.click(*first.s.next);
        first.click(*first.s.unlock);
        // What another process finds on disk while this run goes on.
        platform::Log readerLog;
        // The first run is still alive here, so these values cannot come from a save made on
        // shutdown; the purchase itself must have written them.
        platform::SettingsStore onDisk(readerLog, dir.path);
        EXPECT_EQ(onDisk.getInt(GameConstants::car2, 0), 1);
        // The default of -1 cannot be mistaken for a real balance, so a missing key fails clearly.
        EXPECT_FLOAT_EQ(onDisk.getFloat(GameConstants::currency, -1.0f), 100.0f);
    }
    ShopRun second(dir.path);
    // Still opens on truck 1, whatever was bought or chosen before.
    expectShowing(second.s, 1);
    // Each lap is four next clicks and ends on truck 1 again. The second lap shows that browsing
    // past trucks does not change who owns them.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(testing::Message() << "visit " << visit + 1);
        second.click(*second.s.next);
        second.click(*second.s.next);
        expectShowing(second.s, 3);
        expectOwnedLook(second.s);
        second.click(*second.s.next);
        expectPricedLook(second.s, "$1800");
        second.click(*second.s.next);
    }
    EXPECT_EQ(second.engine.log().errorCount(), 0u);
}

// ---- into play ----------------------------------------------------------------------

class ShopPlayTest : public ShopTest, public testing::WithParamInterface<int> {};

// The parameter is the value saved under removeAds: 0 keeps the ads, 1 removes them. The wait
// before play is three seconds in both cases; only the ad differs.
TEST_P(ShopPlayTest, PlayGoesIntoTheGameThreeSecondsLaterWithTheNativeAdUnlessAdsAreRemoved) {
    const bool adsRemoved = GetParam() == 1;
    settings().setInt(GameConstants::removeAds, GetParam());
    // Truck 2 must be owned, since the select button that carries play is hidden for a truck still
    // for sale.
    settings().setInt(GameConstants::car1, 1);
    initialiseAds();
    open();
    browseTo(2);
    const int clicks = btnSound->playCount();

    ASSERT_TRUE(click(*s.play));
    const double pressedAt = now();
    EXPECT_TRUE(s.loading->activeSelf());
    EXPECT_EQ(GameConstants::activeCharacter, 2);
    EXPECT_EQ(btnSound->playCount(), clicks + 1);
    EXPECT_EQ(s.nativeAdView->enabled(), !adsRemoved);
    const std::vector<int> natives = ads().placementsOf("showNative");
    if (adsRemoved) {
        EXPECT_TRUE(natives.empty());
    } else {
        // Must stop the test when the list is empty, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(natives.empty());
        EXPECT_EQ(natives.front(), kNativePlacement);
    }

    // Stops just short of the three seconds, to show that the shop is still there and the ad still
    // up until the wait is over.
    runFor(2.95);
    EXPECT_EQ(sceneName(), "CharacterSelection");
    EXPECT_EQ(ads().nativeShowing(kNativePlacement), !adsRemoved);
    ASSERT_TRUE(runner.runUntil([&] { return sceneName() == "GamePlay"; }, 30));
    // The change of scene can only fall on a frame, so one and a half frames at 60 per second,
    // 0.025 s, are allowed either way.
    EXPECT_NEAR(now() - pressedAt, 3.0, 1.5 / 60.0);
    // The ad went with the shop.
    EXPECT_FALSE(ads().nativeShowing(kNativePlacement));
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

INSTANTIATE_TEST_SUITE_P(RemoveAds, ShopPlayTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? "AdsRemoved" : "WithNativeAd";
                         });

TEST_F(ShopTest, PlayStillGoesIntoTheGameWhenTheShopIsEnteredWithTheGameStopped) {
    // The completion panel's garage button leaves the gameplay scene at time scale 0.
    engine.time().setTimeScale(0.0f);
    open();
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    ASSERT_TRUE(click(*s.play));
    // The limit is far above the three-second wait and only keeps a stuck shop from running
    // forever.
    EXPECT_TRUE(runner.runUntil([&] { return sceneName() == "GamePlay"; }, 400));
}

TEST_F(ShopTest, PlayCarriesOnIntoTheGameWhenTheNativeAdAreaIsMissing) {
    // Cleared before open(), so the shop never sees the area. Pressing play then logs one error
    // but must still start the wait that leads into the game.
    s.shop->nativeAd = nullptr;
    open();
    ASSERT_TRUE(click(*s.play));
    EXPECT_EQ(errorLines(), 1u);
    EXPECT_TRUE(runner.runUntil([&] { return sceneName() == "GamePlay"; }, 400));
}

}  // namespace

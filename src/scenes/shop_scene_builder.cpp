/*
 * Assembles the garage around one CharacterSelection component, which owns the behaviour while
 * this code only creates objects and hands them over. buildShop makes the canvas and that
 * component first, then passes both to helpers that each add a part of the screen, bind its
 * buttons to the component's methods and store what the component needs in its fields. Trucks and
 * stats panels are stored as two lists in the same order, so one index serves both. Dialogs and
 * the loading screen are made apart from the main canvas.
 */
#include "scenes/shop_scene_builder.h"

#include <array>
#include <string>

#include "game/menus/character_selection.h"
#include "platform/ads/native_ad_view.h"
#include "scenes/coin_display.h"
#include "scenes/menu_kit.h"
#include "scenes/scene_names.h"
#include "scenes/truck_factory.h"
#include "scenes/truck_stats.h"
#include "scenes/ui_kit.h"

namespace tanker::menu_scenes {

namespace {

namespace b = scene_names::buttons;
namespace screens = scene_names::screens;
namespace look = ui_kit::look;
using platform::Rect;

// In shop order: truck n is element n-1. The models are the trucks as they drive.
const std::array<const char*, kTruckCount> kTitles{{"CITY HAULER", "ROAD RUNNER", "HEAVY DUTY", "TITAN"}};

// The truck's name and every line of what it is, each with its bar.
constexpr Rect kStatsPanel{40.0f, 200.0f, 540.0f, 620.0f};
// Row r starts at 110 + 60r and is 50 high, so eight rows fit the panel's 620: the eighth ends at
// 110 + 420 + 50 = 580, while a ninth would end at 640.
constexpr float kStatsTop = 110.0f;
constexpr float kStatsStep = 60.0f;

// `n` counts from 1 and must not exceed kTruckCount, as it picks the title at n - 1. It also
// starts every object name, so the panels' parts stay distinct: the first row's bar of truck 2 is
// "Stats2Row0Bar".
platform::GameObject& statsPanel(platform::GameObject& screen, const level_data::TruckData& truck, int n) {
    const std::string id = "Stats" + std::to_string(n);
    platform::GameObject& panel = ui_kit::panel(id, kStatsPanel, screen, false);
    ui_kit::text(id + "Title", Rect{0.0f, 20.0f, kStatsPanel.width, 80.0f}, panel,
                 kTitles[static_cast<std::size_t>(n - 1)],
                 {48, look::gold, platform::TextAnchor::MiddleCenter, true});
    int row = 0;
    for (const truck_stats::Line& line : truck_stats::linesFor(truck, kTruckTank)) {
        const float y = kStatsTop + kStatsStep * static_cast<float>(row);
        // The increment comes after `y` has been worked out, so position and name use the same row
        // number.
        const std::string rowId = id + "Row" + std::to_string(row++);
        ui_kit::text(rowId + "Name", Rect{24.0f, y, 190.0f, 50.0f}, panel, line.name,
                     {28, look::text, platform::TextAnchor::MiddleLeft, true});
        // A line without a bar still keeps its name and value in the same columns, leaving the
        // space between them empty.
        if (line.bar) {
            platform::GameObject& bar =
                ui_kit::image(rowId + "Bar", Rect{220.0f, y + 15.0f, 130.0f, 20.0f}, panel,
                              platform::Colour{1.0f, 1.0f, 1.0f, 0.15f}, {}, false)
                    .gameObject();
            // A child of the bar, so its position is relative to the track. The width is the
            // line's share of the track's 130: a share of 0.5 gives 65, and 1 fills it.
            ui_kit::image(rowId + "Fill", Rect{0.0f, 0.0f, 130.0f * line.share, 20.0f}, bar, look::gold, {},
                          false);
        }
        ui_kit::text(rowId + "Value", Rect{360.0f, y, 160.0f, 50.0f}, panel, line.value,
                     {28, look::text, platform::TextAnchor::MiddleRight, false});
    }
    return panel;
}

// The shop places the truck it shows at startPOS; a model's origin rides above its wheels.
void showTrucks(platform::Scene& scene, platform::GameObject& screen, CharacterSelection& shop,
                const std::vector<level_data::TruckData>& trucks) {
    // All the models become children of this one object. The loop runs to kTruckCount whatever the
    // list holds, and at() throws if `trucks` has fewer entries; any beyond that count are not
    // shown.
    platform::GameObject& turntable = scene.createObject("ShopTrucks");
    for (int n = 1; n <= kTruckCount; ++n) {
        const level_data::TruckData& truck = trucks.at(static_cast<std::size_t>(n - 1));
        // The two lists must grow together: element i of characters and element i of stats
        // describe the same truck.
        shop.characters.push_back(makeTruckModel(turntable, truck, truck.id, {}, 0.0f));
        shop.stats.push_back(statsPanel(screen, truck, n));
    }
    platform::GameObject& pos = scene.createObject("startPOS");
    pos.transform().setPosition({0.0f, menu_kit::kStandTop + kTruckRideHeight, 0.0f});
    // 340 degrees is a turn of -20 about the vertical axis, so the truck stands at an angle
    // instead of square on.
    pos.transform().setEulerAngles({0.0f, 340.0f, 0.0f});
    shop.startPOS = pos;
}

// Price, lock, and the unlock and play buttons, which share one place (only one is shown), under the
// truck; the lock above it.
void purchase(platform::GameObject& screen, CharacterSelection& shop) {
    // Empty until a price is set through costTxt. Price, lock and buttons are all centred on x =
    // 1100: 900 + 200 here, 850 + 250 for the buttons.
    shop.costTxt = ui_kit::text(screens::kPrice, Rect{900.0f, 700.0f, 400.0f, 90.0f}, screen, "",
                                {64, look::gold, platform::TextAnchor::MiddleCenter, true});
    platform::GameObject& lock = ui_kit::image(screens::kTruckLock, Rect{900.0f, 200.0f, 400.0f, 90.0f},
                                               screen, look::panel, "lock", false)
                                     .gameObject();
    ui_kit::text("TruckLockText", Rect{0.0f, 0.0f, 400.0f, 90.0f}, lock, "LOCKED",
                 {52, look::cancel, platform::TextAnchor::MiddleCenter, true});
    shop.lockImg = lock;
    const Rect action{850.0f, 810.0f, 500.0f, 150.0f};
    // Both buttons are marked with focusFirst, since only one of the two is on show at a time and
    // it can be either.
    shop.unlockBtn = ui_kit::focusFirst(ui_kit::actionButton(b::kUnlock, action, screen, "UNLOCK", look::gold,
                                                             shop, &CharacterSelection::unlockCharacter))
                         .gameObject();
    shop.selectBtn =
        ui_kit::focusFirst(ui_kit::actionButton(b::kShopPlay, action, screen, "PLAY", look::accept, shop,
                                                &CharacterSelection::toGamePlay))
            .gameObject();
}

// The arrows stand either side of the truck on its turntable, clear of it.
void navigation(platform::GameObject& screen, CharacterSelection& shop) {
    // The arrows leave x from 760 to 1460 free between them, which is 700 for the truck and wider
    // than the 500 of the button below it.
    ui_kit::actionButton(b::kShopPrev, Rect{640.0f, 400.0f, 120.0f, 200.0f}, screen, "<", look::button, shop,
                         &CharacterSelection::prevCar);
    ui_kit::actionButton(b::kShopNext, Rect{1460.0f, 400.0f, 120.0f, 200.0f}, screen, ">", look::button, shop,
                         &CharacterSelection::nextCar);
    // Of the two ways out, only BACK is wrapped in answersBack, so that request leads to the mode
    // selection and not to the main menu.
    ui_kit::answersBack(ui_kit::actionButton(b::kShopBack, Rect{40.0f, ui_kit::kBottomRowTop, 300.0f, 110.0f},
                                             screen, "BACK", look::neutral, shop,
                                             &CharacterSelection::toModeSelection));
    ui_kit::actionButton(b::kShopHome, Rect{370.0f, ui_kit::kBottomRowTop, 300.0f, 110.0f}, screen, "HOME",
                         look::neutral, shop, &CharacterSelection::toMainMenu);
}

// The player's coins, top right as on the home screen: what a truck costs is read against them.
void coins(platform::Scene& scene, platform::GameObject& screen) {
    platform::GameObject& box =
        ui_kit::image("CoinsBox", Rect{1500.0f, 40.0f, 380.0f, 100.0f}, screen, look::panel, {}, false)
            .gameObject();
    ui_kit::text("CoinsIcon", Rect{20.0f, 0.0f, 100.0f, 100.0f}, box, "$",
                 {60, look::gold, platform::TextAnchor::MiddleCenter, true});
    platform::Text& label = ui_kit::text(screens::kCoins, Rect{120.0f, 0.0f, 240.0f, 100.0f}, box, "0",
                                         {56, look::gold, platform::TextAnchor::MiddleRight, true});
    // CoinDisplay sits on its own object, not on the label. The label is assigned after
    // addComponent returns, so the component's constructor cannot use it.
    scene.createObject("CoinDisplay").addComponent<CoinDisplay>().label = label;
}

// The native ad's place: no image of its own, so it never takes the pointer.
void nativeAdPlace(platform::GameObject& screen, CharacterSelection& shop) {
    platform::GameObject& ad =
        ui_kit::screenObject(screens::kNativeAd, Rect{1400.0f, 200.0f, 480.0f, 400.0f}, screen);
    // Added switched off. The shop receives the object that carries the view, through which it can
    // be reached and enabled later.
    ad.addComponent<platform::NativeAdView>(8).setEnabled(false);
    shop.nativeAd = ad;
}

// Both dialogs go on a canvas of their own, separate from the shop's. Their boxes measure 800 by
// 500 and are centred on (960, 540).
void dialogs(platform::Scene& scene, CharacterSelection& shop) {
    platform::GameObject& layer = ui_kit::canvas(scene, "ShopDialogCanvas", 5);
    const ui_kit::Modal notEnoughModal =
        ui_kit::modal(screens::kNotEnoughPanel, Rect{560.0f, 290.0f, 800.0f, 500.0f}, layer);
    platform::GameObject& notEnough = *notEnoughModal.box;
    ui_kit::text("NotEnoughTitle", Rect{0.0f, 20.0f, 800.0f, 90.0f}, notEnough, "NOT ENOUGH COINS",
                 {52, look::gold, platform::TextAnchor::MiddleCenter, true});
    // Empty here; the message is written through notEnoughTxt.
    shop.notEnoughTxt = ui_kit::text(screens::kNotEnoughText, Rect{40.0f, 120.0f, 720.0f, 190.0f}, notEnough,
                                     "", {44, look::text, platform::TextAnchor::MiddleCenter, false});
    ui_kit::answersBack(ui_kit::actionButton(b::kNotEnoughClose, Rect{230.0f, 340.0f, 340.0f, 120.0f},
                                             notEnough, "OK", look::button, shop,
                                             &CharacterSelection::toggleNotEnoughPanel, false));
    // The shop gets the shade, while the text and the button were put on the box.
    shop.notEnoughPanel = *notEnoughModal.shade;
    // Offered by the shop's toggle; nothing in these menus opens it yet.
    const ui_kit::Modal done = ui_kit::modal("CompletionPanel", Rect{560.0f, 290.0f, 800.0f, 500.0f}, layer);
    ui_kit::text("CompletionText", Rect{40.0f, 40.0f, 720.0f, 420.0f}, *done.box, "TRUCK UNLOCKED!",
                 {64, look::gold, platform::TextAnchor::MiddleCenter, true});
    shop.completionPanel = *done.shade;
}

}  // namespace

void buildShop(platform::Scene& scene, platform::AudioSource& click,
               const std::vector<level_data::TruckData>& trucks) {
    platform::GameObject& screen = ui_kit::canvas(scene, "ShopCanvas", 0);
    menu_kit::title(screen, "GARAGE");
    // Must come before the helpers below, which bind buttons to it and fill its fields.
    CharacterSelection& shop = scene.createObject("CharacterSelection").addComponent<CharacterSelection>();
    shop.btnSound = click;
    showTrucks(scene, screen, shop, trucks);
    purchase(screen, shop);
    navigation(screen, shop);
    coins(scene, screen);
    nativeAdPlace(screen, shop);
    dialogs(scene, shop);
    shop.loading = menu_kit::loadingScreen(scene);
}

}  // namespace tanker::menu_scenes

/*
 * Shows one truck at a time from a list, sells the paid ones for saved coins and stores the chosen
 * number for later scenes. Stepping changes currentCharacter and redraws from it through
 * showCurrentCar, so buying, the shortage message and the recorded choice all concern the truck on
 * display. Ownership and coins are read from the settings store at each use, not cached here.
 * currentCharacter begins at 0, which is no truck, so onStart has to step once before anything
 * else uses it.
 */
#include "game/menus/character_selection.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "game/state/coin_text.h"
#include "game/state/float_text.h"
#include "game/state/game_constants.h"
#include "game/state/native_ad_rule.h"
#include "game/state/saved_progress.h"
#include "platform/engine.h"

namespace tanker {

namespace {

constexpr double kNativeAdSeconds = 3.0;

struct PaidTruck {
    // The price is what is charged and the label is only shown, so the two must be changed
    // together.
    float price;
    const char* priceLabel;
    const std::string* ownershipKey;
};

// Trucks 2, 3 and 4; truck 1 is free and always owned.
const PaidTruck* paidTruck(int truck) {
    static const PaidTruck trucks[] = {
        {700.0f, "$700", &GameConstants::car1},
        {1500.0f, "$1500", &GameConstants::car2},
        {1800.0f, "$1800", &GameConstants::car3},
    };
    // Truck 2 is element 0 and truck 4 is element 2. Callers take nullptr to mean that the truck
    // is not for sale.
    if (truck < 2 || truck > 4) return nullptr;
    return &trucks[truck - 2];
}

}  // namespace

CharacterSelection::CharacterSelection() {
    // The name must match the string that toGamePlay passes to invoke.
    defineOperation("nativeAdStarted", &CharacterSelection::nativeAdStarted);
}

void CharacterSelection::onStart() {
    // The completion panel's garage button comes here with the game still stopped; at time scale
    // 0 the play button's delayed scene change would never come.
    engine().time().setTimeScale(1.0f);
    // Steps from 0 to truck 1, which also plays the button sound on entry.
    nextCar();
}

void CharacterSelection::nextCar() {
    btnSound->play();
    // Written as a comparison first so that no value of the field can overflow.
    const long long count = static_cast<long long>(characters.size());
    // With four trucks, 3 goes to 4 and 4 wraps to 1.
    currentCharacter = currentCharacter >= count ? 1 : currentCharacter + 1;
    showCurrentCar();
}

void CharacterSelection::prevCar() {
    btnSound->play();
    if (currentCharacter == 1) {
        currentCharacter = static_cast<int>(characters.size());
    } else if (currentCharacter > std::numeric_limits<int>::min()) {
        // The guard above keeps this subtraction from overflowing at the smallest int.
        currentCharacter -= 1;
    }
    showCurrentCar();
}

void CharacterSelection::showCurrentCar() {
    for (auto& truck : characters) truck->setActive(false);
    platform::GameObject& shown = *characters.at(static_cast<long long>(currentCharacter) - 1);
    // Placed before it is activated, so the truck does not appear at its old position first.
    shown.transform().setPosition(startPOS->transform().position());
    shown.transform().setRotation(startPOS->transform().rotation());
    shown.setActive(true);

    if (currentCharacter == 1) {
        for (auto& panel : stats) panel->setActive(false);
        stats[0]->setActive(true);
        costTxt->gameObject().setActive(false);
        showOwned();
        return;
    }
    const PaidTruck* paid = paidTruck(currentCharacter);
    if (!paid) {
        // Trucks the scene lists beyond the fourth are free; their stats stay as they were.
        showOwned();
        return;
    }
    if (currentCharacter == 2) log().info("next 2");
    for (auto& panel : stats) panel->setActive(false);
    stats.at(static_cast<long long>(currentCharacter) - 1)->setActive(true);
    // The default of 0 makes a truck with no saved flag count as locked.
    if (engine().settings().getInt(*paid->ownershipKey, 0) == 1) {
        showOwned();
        costTxt->gameObject().setActive(false);
        return;
    }
    costTxt->text = paid->priceLabel;
    costTxt->gameObject().setActive(true);
    lockImg->setActive(true);
    selectBtn->setActive(false);
    unlockBtn->setActive(true);
}

void CharacterSelection::showOwned() {
    lockImg->setActive(false);
    selectBtn->setActive(true);
    unlockBtn->setActive(false);
}

void CharacterSelection::unlockCharacter() {
    if (paidTruck(currentCharacter)) buyVehicle();
}

void CharacterSelection::buyVehicle() {
    const PaidTruck* paid = paidTruck(currentCharacter);
    if (!paid) return;
    platform::SettingsStore& store = engine().settings();
    const float coins = savedCoins(store);
    // Exactly enough is enough: 700 coins buy truck 2 and leave 0.
    if (coins < paid->price) {
        toggleNotEnoughPanel(true);
        return;
    }
    // Flag and new balance are both set before the one flush, so purchase and payment are written
    // out together.
    store.setInt(*paid->ownershipKey, 1);
    store.setFloat(GameConstants::currency, coins - paid->price);
    store.flush();
    showOwned();
    costTxt->gameObject().setActive(false);
}

void CharacterSelection::toggleNotEnoughPanel(bool val) {
    if (!val) {
        lockImg->setActive(true);
        notEnoughPanel->setActive(false);
        return;
    }
    lockImg->setActive(false);
    if (const PaidTruck* paid = paidTruck(currentCharacter)) {
        // Rounded for the message only; buyVehicle compares the exact amount. With 650.4 coins and
        // truck 2 shown, it reads 650 owned and 50 needed.
        const float have = roundHalfToEven(savedCoins(engine().settings()));
        notEnoughTxt->text = "You Have: " + floatText(have) + "\n You Need: " + floatText(paid->price - have);
    }
    notEnoughPanel->setActive(true);
}

void CharacterSelection::toggleCompletionPanel(bool val) {
    lockImg->setActive(!val);
    completionPanel->setActive(val);
}

// Kept outside this component because LoadPlayer and SelectVehicle read it at their own start.
void CharacterSelection::recordTruck() {
    GameConstants::activeCharacter = currentCharacter;
}

void CharacterSelection::toLevelSelection() {
    recordTruck();
    btnSound->play();
    engine().loadScene("LevelSelection");
}

void CharacterSelection::toGamePlay() {
    loading->setActive(true);
    recordTruck();
    btnSound->play();
    // The timer is set before the ad is requested, so the scene change does not wait for word from
    // the ad.
    invoke("nativeAdStarted", kNativeAdSeconds);
    showNativeAd(*nativeAd);
}

void CharacterSelection::nativeAdStarted() {
    engine().loadScene("GamePlay");
}

// Leaves without recordTruck, so activeCharacter keeps its earlier value; toModeSelection does the
// same.
void CharacterSelection::toMainMenu() {
    btnSound->play();
    engine().loadScene("MainMenu");
}

void CharacterSelection::toModeSelection() {
    btnSound->play();
    engine().loadScene("ModeSelection");
}

}  // namespace tanker

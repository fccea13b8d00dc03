#pragma once
// The vehicle shop: a carousel of the four trucks on a display position, each
// with its stats panel and either a price with an unlock button or, once
// owned, a select button. Trucks are bought with the saved coins; ownership of
// each paid truck is one saved flag. The choice goes into activeCharacter on
// the way out.

#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/ui/text.h"

namespace tanker {

class CharacterSelection : public platform::Component {
public:
    CharacterSelection();

    platform::Ref<platform::AudioSource> btnSound;
    platform::Ref<platform::GameObject> loading;
    // Truck n is element n-1.
    platform::CheckedArray<platform::Ref<platform::GameObject>> characters;
    platform::Ref<platform::GameObject> lockImg;
    platform::Ref<platform::Text> costTxt;
    platform::Ref<platform::Text> notEnoughTxt;
    platform::Ref<platform::GameObject> selectBtn;
    platform::Ref<platform::GameObject> unlockBtn;
    platform::Ref<platform::GameObject> completionPanel;
    platform::Ref<platform::GameObject> notEnoughPanel;
    // The truck shown, from 1; 0 until the first step shows truck 1.
    int currentCharacter = 0;
    platform::Ref<platform::GameObject> startPOS;
    // Truck n's stats panel is element n-1.
    platform::CheckedArray<platform::Ref<platform::GameObject>> stats;
    platform::Ref<platform::GameObject> nativeAd;

    // Gives the menus real time again, then shows truck 1.
    void onStart() override;

    void nextCar();
    void prevCar();
    void unlockCharacter();
    void buyVehicle();
    void toggleNotEnoughPanel(bool val);
    void toggleCompletionPanel(bool val);
    void toLevelSelection();
    void toGamePlay();
    void nativeAdStarted();
    void toMainMenu();
    void toModeSelection();

private:
    void showCurrentCar();
    void showOwned();
    void recordTruck();
};

}  // namespace tanker

#pragma once
// The main menu as the tests of MainMenu and PrivacyPolicy build it: the
// menu's buttons on the bottom layer, the exit prompt (hidden) above them and
// the consent panel (shown, as the scene shows it) on top. MainMenuScene
// rebuilds it whenever "MainMenu" is loaded again, so `m` always points into
// the live scene.

#include <string>

#include "game/menus/main_menu.h"
#include "game/menus/privacy_policy.h"
#include "support/menu_scene.h"

namespace menu_testing {

inline constexpr const char* kPrivacyLink = "https://tankerworks.example/privacy";

struct MainMenuObjects {
    tanker::MainMenu* menu = nullptr;
    tanker::PrivacyPolicy* policy = nullptr;
    platform::AudioSource* btnSound = nullptr;

    platform::Button* modeSelection = nullptr;
    platform::Button* levelSelection = nullptr;
    platform::Button* characterSelection = nullptr;
    platform::Button* vehicleSelection = nullptr;
    platform::Button* rateUs = nullptr;
    platform::Button* moreApps = nullptr;
    platform::Button* marketing = nullptr;

    platform::GameObject* exitPanel = nullptr;
    platform::Button* yesExit = nullptr;
    platform::Button* noResume = nullptr;

    platform::GameObject* privacyPanel = nullptr;
    platform::Button* accept = nullptr;
    platform::Button* decline = nullptr;
    platform::Button* website = nullptr;
};

// Into a scene that already has its bottom canvas, the music and the click sound.
inline MainMenuObjects buildMainMenu(platform::GameObject& canvas, platform::AudioSource& click) {
    using platform::Rect;
    platform::Scene& scene = canvas.scene();
    MainMenuObjects m;
    m.btnSound = &click;

    platform::GameObject& menuObject = scene.createObject("MainMenu");
    m.menu = &menuObject.addComponent<tanker::MainMenu>();
    tanker::MainMenu* menu = m.menu;
    m.modeSelection = &button("Play", Rect{100, 100, 300, 100}, canvas, [menu] { menu->toModeSelection(); });
    m.levelSelection =
        &button("Levels", Rect{100, 250, 300, 100}, canvas, [menu] { menu->toLevelSelection(); });
    m.characterSelection =
        &button("Garage", Rect{100, 400, 300, 100}, canvas, [menu] { menu->toCharacterSelection(); });
    m.vehicleSelection =
        &button("Showroom", Rect{100, 550, 300, 100}, canvas, [menu] { menu->toVehicleSelection(); });
    m.rateUs = &button("RateUs", Rect{500, 100, 300, 100}, canvas, [menu] { menu->RateUs(); });
    m.moreApps = &button("MoreApps", Rect{500, 250, 300, 100}, canvas, [menu] { menu->MoreApps(); });
    m.marketing = &button("Marketing", Rect{500, 400, 300, 100}, canvas, [menu] { menu->Marketing(); });

    platform::GameObject& promptLayer = addCanvas(scene, "ExitCanvas", 5);
    m.exitPanel = &panelObject("ExitPanel", promptLayer);
    m.yesExit = &button("YesExit", Rect{100, 600, 300, 100}, *m.exitPanel, [menu] { menu->YesExit(); });
    m.noResume =
        &button("NoResume", Rect{700, 600, 300, 100}, *m.exitPanel, [menu] { menu->NoResumePlay(); });

    platform::GameObject& consentLayer = addCanvas(scene, "ConsentCanvas", 10);
    m.privacyPanel = &panelObject("PrivacyPanel", consentLayer);
    m.privacyPanel->setActive(true);
    // Beside the panel, not on it: a scene that opens with the panel hidden still runs its start.
    m.policy = &scene.createObject("PrivacyPolicy").addComponent<tanker::PrivacyPolicy>();
    tanker::PrivacyPolicy* policy = m.policy;
    m.accept =
        &button("Accept", Rect{100, 600, 300, 100}, *m.privacyPanel, [policy] { policy->acceptPolicy(); });
    m.decline =
        &button("Decline", Rect{700, 600, 300, 100}, *m.privacyPanel, [policy] { policy->declinePolicy(); });
    m.website =
        &button("Website", Rect{400, 400, 300, 100}, *m.privacyPanel, [policy] { policy->visitWebsite(); });

    m.menu->btnSound = click;
    m.menu->exitPanel = *m.exitPanel;
    m.policy->privacyPanel = *m.privacyPanel;
    m.policy->privacyLink = kPrivacyLink;
    return m;
}

class MainMenuScene : public MenuScene {
protected:
    MainMenuScene() {
        m = buildMainMenu(*canvas, *btnSound);
        engine.registerScene("MainMenu", [this](platform::Scene& s) {
            addMusic(s);
            platform::AudioSource& click = addClickSound(s);
            m = buildMainMenu(addCanvas(s), click);
        });
    }

    // Leaves for another scene and comes back, as a player returning to the menu does, up to the
    // end of the new menu's first frame.
    void revisit() {
        engine.loadScene("ModeSelection");
        frame();
        engine.loadScene("MainMenu");
        frame();
        frame();
    }
    // Goes live and runs the first frame: the menu's start steps have run.
    void open() {
        start();
        frame();
    }

    MainMenuObjects m;
};

}  // namespace menu_testing

// The README's screenshots, taken from the game itself at 1280 x 720: the main
// menu, the garage with each truck, level 1's start with its objective dialog,
// the cut-scene at the refinery and the completion panel; the refinery's yard
// and the harbour crane from the chase camera; and the water cannon on the
// burning City shop in level 7. The truck reaches each place through physics,
// rolling in along the road.
//
// Skipped unless TANKER_WRITE_DOC_SHOTS names the folder to write them to. To
// regenerate them (from the repository's top folder, after building window_tests):
//   TANKER_WRITE_DOC_SHOTS=docs/screenshots xvfb-run -a -s "-screen 0 1920x1080x24 -noreset"
//       <build>/tests/backend/window_tests --gtest_filter='DocShots.*'
// (one command line).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "backend/sdl_gl/window_runner.h"
#include "game/state/game_constants.h"
#include "game_window.h"
#include "platform/physics/rigidbody.h"

namespace {

using platform::Vec3;
using platform::sdl_gl::Pixels;
namespace play = tanker::gameplay_names;
namespace screens = tanker::scene_names::screens;

class DocShots : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("TANKER_WRITE_DOC_SHOTS");
        if (!dir || !*dir) GTEST_SKIP() << "set TANKER_WRITE_DOC_SHOTS to the folder for the screenshots";
        if (!platform::sdl_gl::displayAvailable()) GTEST_SKIP() << "no display; run under Xvfb";
        folder_ = dir;
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        ASSERT_FALSE(ec) << "cannot make " << folder_ << ": " << ec.message();
    }

    // Writes what the window shows now as <folder>/<name>.png; it must be a picture, not one colour.
    void save(const std::string& name) {
        const Pixels shot = game.capture(name);
        ASSERT_EQ(shot.width(), 1280);
        ASSERT_EQ(shot.height(), 720);
        EXPECT_GT(shot.brightnessSpread(), 0.05f) << name << " is a blank frame";
        std::string error;
        EXPECT_TRUE(shot.savePng(folder_ + "/" + name + ".png", error)) << error;
    }
    bool truckHeld() {
        platform::VehicleController* v = game.truck();
        auto* body = v ? v->gameObject().getComponent<platform::Rigidbody>() : nullptr;
        return body && body->isKinematic();
    }

    window_testing::GameWindow game;

private:
    std::string folder_;
};

TEST_F(DocShots, MainMenuShopLevelStartCutSceneAndCompletion) {
    namespace b = tanker::scene_names::buttons;
    namespace n = tanker::scene_names;
    game.open(1280, 720);
    game.frames(2);
    ASSERT_TRUE(game.press(b::kAcceptPolicy));
    game.frames(30);
    ASSERT_FALSE(game.shown(screens::kPrivacyPanel));
    save("main_menu");

    ASSERT_TRUE(game.press(b::kPlay));
    ASSERT_TRUE(game.waitForScene(n::kModeSelection));
    ASSERT_TRUE(game.press(b::kCareer));
    ASSERT_TRUE(game.waitForScene(n::kLevelSelection));
    ASSERT_TRUE(game.press(b::levelButton(1)));
    ASSERT_TRUE(game.waitForScene(n::kCharacterSelection));
    game.frames(30);
    game.closeAds();
    game.frames(10);
    save("shop");
    // The garage shows each truck in turn; back to the first, which is owned, to play.
    for (int truck = 2; truck <= 4; ++truck) {
        ASSERT_TRUE(game.press(b::kShopNext));
        game.frames(30);
        save("shop_truck" + std::to_string(truck));
    }
    for (int truck = 2; truck <= 4; ++truck) ASSERT_TRUE(game.press(b::kShopPrev));
    game.frames(10);

    ASSERT_TRUE(game.press(b::kShopPlay));
    ASSERT_TRUE(game.waitForScene(n::kGamePlay));
    ASSERT_TRUE(game.runFor(3.0));
    game.closeAds();
    game.frames(10);
    ASSERT_TRUE(game.shown(play::kDialog));
    save("level_start");

    ASSERT_TRUE(game.press(play::kDialogClose));
    game.frames(2);
    game.closeAds();
    tanker::Obstacles* refinery = game.zone("CheckPoint");
    ASSERT_NE(refinery, nullptr);
    // Up the yard road from the south, into the loading bay.
    game.rollTruckInto(refinery->transform().position(), Vec3{0.0f, 0.0f, -20.0f}, 6.0f);
    ASSERT_TRUE(game.waitFor([&] { return truckHeld(); }, 600)) << "the truck never reached the refinery";
    const double reached = game.now();

    // Late in the filling shot: the truck under the loading arm, the gauge beside it full.
    ASSERT_TRUE(game.runFor(9.0));
    ASSERT_FALSE(game.shown(play::kCompletePanel));
    save("cutscene");

    // The win camera, then the panel; the clock stops when it opens.
    game.runFor(15.5 - (game.now() - reached));
    ASSERT_TRUE(game.waitFor([&] { return game.shown(play::kCompletePanel); }, 600));
    game.frames(30);
    game.closeAds();
    game.frames(10);
    ASSERT_TRUE(game.shown(play::kCompletePanel));
    save("level_complete");
    EXPECT_EQ(game.engine().log().errorCount(), 0u) << testing::PrintToString(game.engine().log().texts());
}

// The refinery's tanks and flare from its yard road, and the harbour crane over the quay, each as
// the chase camera shows them with the truck at rest.
TEST_F(DocShots, TheRefineryAndTheHarbourCrane) {
    game.open(1280, 720);
    ASSERT_TRUE(game.drivingLevel(1));
    platform::GameObject* tank = game.find("refinery_tank_2");
    ASSERT_NE(tank, nullptr);
    // In the yard short of the loading bay, facing the tanks with the flare beyond them.
    game.rollTruckInto(tank->transform().position(), Vec3{85.0f, 0.0f, -50.0f}, 0.0f);
    game.frames(150);
    ASSERT_FALSE(truckHeld()) << "the truck rolled into the loading bay";
    save("refinery");

    platform::GameObject* crane = game.find("harbour_crane_tower");
    ASSERT_NE(crane, nullptr);
    // On the quay road, heading east, the crane ahead on the left over the water's edge.
    game.rollTruckInto(crane->transform().position() + Vec3{0.0f, 0.0f, -25.0f}, Vec3{-65.0f, 0.0f, 0.0f},
                       0.0f);
    game.frames(150);
    save("harbour_crane");
    EXPECT_EQ(game.engine().log().errorCount(), 0u) << testing::PrintToString(game.engine().log().texts());
}

TEST_F(DocShots, WaterCannonOnTheCityShop) {
    game.open(1280, 720,
              [](platform::SettingsStore& s) { s.setInt(tanker::GameConstants::unlockedLevels, 8); });
    ASSERT_TRUE(game.drivingLevel(7));

    platform::GameObject* fire = game.find("city_shop_fire");
    ASSERT_NE(fire, nullptr);
    // Up the street beside the shop, slowing to a stop with the flames ahead on the left.
    const Vec3 stop = fire->transform().position() + Vec3{12.0f, 0.0f, -5.0f};
    game.rollTruckInto(stop, Vec3{0.0f, 0.0f, -14.0f}, 4.0f);
    ASSERT_TRUE(game.waitFor([&] { return game.shown(play::kSpray); }, 600))
        << "the fire never came in reach";
    game.frames(90);
    ASSERT_TRUE(game.press(play::kSpray));
    ASSERT_TRUE(game.runFor(1.5));
    save("water_cannon");
    EXPECT_EQ(game.engine().log().errorCount(), 0u) << testing::PrintToString(game.engine().log().texts());
}

}  // namespace

// Every payment and every step of progress in the gameplay scene is on the
// disk when it happens: what a fresh store on the same folder reads right
// after, as the next start would after a crash.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/settings_store.h"
#include "support/gameplay_scene.h"
#include "support/scratch_folder.h"

namespace gameplay_testing {
namespace {

using tanker::GameConstants;

// Made before the scene's engine and removed after it.
struct SaveFolder : testing_support::ScratchFolder {
    SaveFolder() : ScratchFolder("tanker-gameplay-saves") {}
    platform::EngineConfig config() const {
        platform::EngineConfig c;
        c.dataDir = path;
        return c;
    }
};

class GamePlaySavesTest : private SaveFolder, public GameplayScene {
protected:
    GamePlaySavesTest() : GameplayScene(SaveFolder::config()) {}

    // The saved state a start after a crash at this moment would find.
    std::unique_ptr<platform::SettingsStore> onDisk() {
        return std::make_unique<platform::SettingsStore>(readerLog_, path);
    }
    void saved(int unlocked, float coins) {
        settings().setInt(GameConstants::unlockedLevels, unlocked);
        settings().setFloat(GameConstants::currency, coins);
        ASSERT_TRUE(settings().flush());
    }
    void completeWithGauge(float gauge) {
        vehicle->setFuel(gauge);
        startDriving();
        runFor(2.6);  // the gauge now reads the truck
        ASSERT_FLOAT_EQ(fuelSlider->value(), gauge);
        gpm->LevelComplete();
    }

private:
    platform::Log readerLog_;
};

TEST_F(GamePlaySavesTest, AReplayedLevelsRewardIsOnTheDiskAtOnce) {
    GameConstants::activeLevel = 2;
    saved(5, 100.0f);
    completeWithGauge(20.25f);
    const auto disk = onDisk();
    EXPECT_FLOAT_EQ(disk->getFloat(GameConstants::currency), 520.25f);
    EXPECT_EQ(disk->getInt(GameConstants::unlockedLevels), 5);
    EXPECT_FALSE(settings().hasUnsavedChanges());
}

TEST_F(GamePlaySavesTest, AFirstCompletionPutsTheRewardAndTheUnlockOnTheDisk) {
    GameConstants::activeLevel = 3;
    saved(3, 100.0f);
    completeWithGauge(37.5f);
    const auto disk = onDisk();
    EXPECT_FLOAT_EQ(disk->getFloat(GameConstants::currency), 537.5f);
    EXPECT_EQ(disk->getInt(GameConstants::unlockedLevels), 4);
}

TEST_F(GamePlaySavesTest, EachCompletionOfARunIsOnTheDiskBeforeTheNext) {
    GameConstants::activeLevel = 1;
    saved(9, 0.0f);
    completeWithGauge(10.0f);
    EXPECT_FLOAT_EQ(onDisk()->getFloat(GameConstants::currency), 410.0f);
    gpm->LevelComplete();
    EXPECT_FLOAT_EQ(onDisk()->getFloat(GameConstants::currency), 820.0f);
}

struct FuelPayment {
    const char* name;
    bool full;
    float coinsAfter;
};

class GamePlayFuelSavesTest : public GamePlaySavesTest, public testing::WithParamInterface<FuelPayment> {};

TEST_P(GamePlayFuelSavesTest, IsOnTheDiskBeforePlayGoesOn) {
    saved(2, 150.5f);
    vehicle->setFuel(10.0f);
    startDriving();
    fuelDialog->setActive(true);
    engine.time().setTimeScale(0.0f);
    if (GetParam().full) {
        gpm->fullTank();
    } else {
        gpm->halfTank();
    }
    ASSERT_FLOAT_EQ(timeScale(), 1.0f);  // bought: play goes on
    EXPECT_FLOAT_EQ(onDisk()->getFloat(GameConstants::currency), GetParam().coinsAfter);
    EXPECT_FALSE(settings().hasUnsavedChanges());
}

INSTANTIATE_TEST_SUITE_P(Tanks, GamePlayFuelSavesTest,
                         testing::Values(FuelPayment{"Half", false, 100.5f},
                                         FuelPayment{"Full", true, 50.5f}),
                         [](const testing::TestParamInfo<FuelPayment>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace gameplay_testing

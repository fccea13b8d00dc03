#include "game/diagnostics/radial_loading_bar.h"

#include <gtest/gtest.h>

#include "game/state/game_constants.h"
#include "support/engine_fixture.h"

namespace {

class RadialLoadingBarTest : public testing_support::EngineFixture {
protected:
    RadialLoadingBarTest() { tanker::GameConstants::resetToInitialValues(); }
};

// A placeholder: a scene may carry it, with or without its bar, and nothing moves or complains.
TEST_F(RadialLoadingBarTest, LeavesItsBarAloneAndNeedsNoReference) {
    auto& bar = object("Bar");
    bar.transform().setLocalScale({0.5f, 1.0f, 1.0f});
    object("Filled").addComponent<tanker::RadialLoadingBar>().loadingBar = bar.transform();
    object("Unset").addComponent<tanker::RadialLoadingBar>();
    start();
    frames(30);
    EXPECT_EQ(bar.transform().localScale(), (platform::Vec3{0.5f, 1.0f, 1.0f}));
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

}  // namespace

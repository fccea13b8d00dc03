// The native-ad rule shared by the failure and completion panels and the shop.

#include "game/state/native_ad_rule.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/ads/ad_service.h"
#include "platform/ads/native_ad_view.h"
#include "platform/ui/screen_rect.h"
#include "game/state/game_constants.h"
#include "support/engine_fixture.h"

namespace {

class NativeAdRuleTest : public testing_support::EngineFixture {
protected:
    // The view is disabled before start(), so it does not ask for an ad by itself, and the journal
    // is cleared after initialize(), so it holds only what the test causes. The 8 given to the
    // view is the placement the tests look for.
    NativeAdRuleTest() {
        tanker::GameConstants::resetToInitialValues();
        area = &object("NativeAd");
        area->addComponent<platform::ScreenRect>(platform::Rect{100, 200, 300, 250});
        view = &area->addComponent<platform::NativeAdView>(8);
        view->setEnabled(false);
        start();
        ads().initialize(true);
        ads().clearJournal();
    }
    platform::AdService& ads() { return engine.service<platform::AdService>(); }

    platform::GameObject* area = nullptr;
    platform::NativeAdView* view = nullptr;
};

struct RemoveAdsCase {
    // Empty means that the key is not written at all, which differs from a stored 0.
    std::optional<int> removeAds;
    bool shown;
};

class NativeAdRuleRemoveAdsTest : public NativeAdRuleTest,
                                  public testing::WithParamInterface<RemoveAdsCase> {};

// Only a stored 1 keeps the ad away; an absent key, 0 and 2 all show it. When shown, the view is
// enabled and placement 8 is requested exactly once, in the call itself, as no frame runs here.
TEST_P(NativeAdRuleRemoveAdsTest, OnlyRemovedAdsKeepTheNativeAdAway) {
    if (GetParam().removeAds)
        engine.settings().setInt(tanker::GameConstants::removeAds, *GetParam().removeAds);
    tanker::showNativeAd(*area);
    EXPECT_EQ(view->enabled(), GetParam().shown);
    EXPECT_EQ(ads().placementsOf("showNative"), GetParam().shown ? std::vector<int>{8} : std::vector<int>{});
    EXPECT_EQ(ads().nativeShowing(8), GetParam().shown);
    if (GetParam().shown) {
        // Read only in the shown case, because dereferencing an empty optional is undefined. The
        // rectangle must be that of the area's ScreenRect.
        const platform::Rect r = *ads().nativeRect(8);
        EXPECT_EQ(r.x, 100.0f);
        EXPECT_EQ(r.y, 200.0f);
        EXPECT_EQ(r.width, 300.0f);
        EXPECT_EQ(r.height, 250.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, NativeAdRuleRemoveAdsTest,
                         testing::Values(RemoveAdsCase{std::nullopt, true}, RemoveAdsCase{0, true},
                                         RemoveAdsCase{1, false}, RemoveAdsCase{2, true}));

// The area has its rectangle but no view. The call is made outside the engine's fault catch, so
// the exception reaches the test, and no ad may have been requested before it.
TEST_F(NativeAdRuleTest, AnAreaWithoutItsViewIsAnAuthoringFault) {
    auto& bare = object("Bare");
    bare.addComponent<platform::ScreenRect>(platform::Rect{0, 0, 10, 10});
    EXPECT_THROW(tanker::showNativeAd(bare), platform::AuthoringFault);
    EXPECT_EQ(ads().countOf("showNative"), 0);
}

// Destroying the area must also take its ad off the screen; this is checked one frame after the
// destroy.
TEST_F(NativeAdRuleTest, TheViewGoesWithItsScene) {
    tanker::showNativeAd(*area);
    frame();  // the view runs and asks for its ad as well
    ASSERT_TRUE(ads().nativeShowing(8));
    engine.destroy(*area);
    frame();
    EXPECT_FALSE(ads().nativeShowing(8));
}

}  // namespace

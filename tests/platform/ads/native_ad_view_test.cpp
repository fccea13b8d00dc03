// The native-ad view: shown inside its screen object when it first runs,
// gone with its object.

#include "platform/ads/native_ad_view.h"

#include <gtest/gtest.h>

#include "platform/ads/ad_test_fixture.h"
#include "platform/game_object.h"
#include "platform/ui/screen_rect.h"

namespace {

using platform::NativeAdView;
using platform::Rect;
using platform::ScreenRect;

// Both screen rectangles are needed: the view takes its place from the one on its own object, and
// that one is measured from the panel's.
class NativeAdViewTest : public ads_testing::AdFixture {
protected:
    // A panel at (100, 50) holding the ad's screen object at (20, 30) inside it.
    NativeAdView& view(bool enabled) {
        // The panel is made first because the host is created as its child. The offsets add up to
        // the place the first test expects: 100 + 20 = 120 across and 50 + 30 = 80 down, with the
        // size 400 x 300 unchanged.
        auto& panel = object("FailPanel");
        panel.addComponent<ScreenRect>(Rect{100, 50, 800, 600});
        auto& host = object("nativeAd", &panel);
        host.addComponent<ScreenRect>(Rect{20, 30, 400, 300});
        auto& v = host.addComponent<NativeAdView>(8);
        v.setEnabled(enabled);
        return v;
    }
};

TEST_F(NativeAdViewTest, ShowsInItsObjectsCanvasRectangleOnceEnabled) {
    NativeAdView& v = view(false);
    start();
    ads().initialize(true);
    frames(3);
    EXPECT_FALSE(ads().nativeShowing(8)) << "a disabled view shows nothing";

    v.setEnabled(true);
    frame();
    ASSERT_TRUE(ads().nativeShowing(8));
    EXPECT_EQ(ads().nativeRect(8), (Rect{120, 80, 400, 300}));
    EXPECT_EQ(ads().countOf("showNative"), 1);

    // Off and on again with no frame between; the count has to stay at 1.
    v.setEnabled(false);
    v.setEnabled(true);
    frame();
    EXPECT_EQ(ads().countOf("showNative"), 1) << "only its first run shows the ad";
}

TEST_F(NativeAdViewTest, HidesWhenItsObjectIsDestroyed) {
    NativeAdView& v = view(true);
    start();
    ads().initialize(true);
    frame();
    ASSERT_TRUE(ads().nativeShowing(8));
    engine.destroy(v.gameObject());
    frame();
    EXPECT_FALSE(ads().nativeShowing(8));
    EXPECT_EQ(ads().journal().back().kind, "hideNative");
}

TEST_F(NativeAdViewTest, HidesWhenItsSceneIsReplaced) {
    engine.registerScene("GamePlay", [](platform::Scene&) {});
    view(true);
    start();
    ads().initialize(true);
    frame();
    ASSERT_TRUE(ads().nativeShowing(8));
    // No frame runs between the load and the check, so the ad has to be gone by the time
    // loadSceneNow returns.
    engine.loadSceneNow("GamePlay");
    EXPECT_FALSE(ads().nativeShowing(8));
}

TEST_F(NativeAdViewTest, ShowsNothingBeforeTheServiceIsInitialised) {
    view(true);
    start();
    frame();
    EXPECT_FALSE(ads().nativeShowing(8));
    // The view still makes its request, and the service records it as ignored. A view that held
    // back would leave a count of 0.
    ASSERT_EQ(ads().countOf("showNative"), 1);
    EXPECT_TRUE(ads().journal().back().ignored);
}

TEST_F(NativeAdViewTest, WithoutAScreenRectangleItLogsOneErrorAndShowsNothing) {
    auto& host = object("nativeAd");
    host.addComponent<NativeAdView>(8);
    start();
    ads().initialize(true);
    // Two frames against one expected error: a view that complained in each frame would log 2.
    frames(2);
    EXPECT_FALSE(ads().nativeShowing(8));
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_TRUE(logMentions("NativeAdView on 'nativeAd' in onStart"));
}

}  // namespace

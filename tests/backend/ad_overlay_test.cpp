// The simulated ads on screen: marked "TEST AD", the interstitial closed by
// its close button, the rewarded video counting down to its completion event.

#include <SDL.h>
#include <gtest/gtest.h>

#include "backend/sdl_gl/ad_overlay_painter.h"
#include "platform/ads/ad_service.h"
#include "window_fixture.h"

namespace {

using platform::AdService;
using platform::Rect;

// Canvas coordinates span 1920 across and the test window 320, so one window pixel covers six
// canvas units: the canvas point (960, 540) is pixel (160, 90).
constexpr float kScale = 320.0f / 1920.0f;

class AdOverlayTest : public window_testing::WindowFixture {
protected:
    AdService& ads() { return engine.service<AdService>(); }
    // The rewarded ad is ready from the start, so showRewarded can succeed without waiting for a
    // load. The configuration is set before initialize, which starts the service with it.
    void startAds(double videoSeconds) {
        platform::AdServiceConfig config;
        config.rewardedReadyAtStart = true;
        config.rewardedVideoDuration = videoSeconds;
        ads().setConfig(config);
        ads().initialize(true);
    }
    // Only queues the press and release with SDL; nothing reacts until the test runs a frame,
    // which then finds both.
    void click(float canvasX, float canvasY) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(canvasX * kScale);
            e.button.y = static_cast<int>(canvasY * kScale);
            SDL_PushEvent(&e);
        }
    }
    // Pixels of the badge's yellow inside a canvas rectangle.
    static int yellowIn(const platform::sdl_gl::Pixels& shot, const Rect& canvas) {
        // The rectangle is given in canvas units and scanned in window pixels, both ends cut down
        // to whole numbers: a left edge at 40 starts at pixel 6.
        int n = 0;
        for (int y = static_cast<int>(canvas.y * kScale);
             y < static_cast<int>((canvas.y + canvas.height) * kScale); ++y) {
            for (int x = static_cast<int>(canvas.x * kScale);
                 x < static_cast<int>((canvas.x + canvas.width) * kScale); ++x) {
                const platform::Colour c = shot.at(x, y);
                // Low blue is what keeps white and grey pixels out of the count, since they can
                // pass the red and green limits.
                if (c.x > 0.9f && c.y > 0.75f && c.z < 0.2f) ++n;
            }
        }
        return n;
    }
};

TEST_F(AdOverlayTest, BannerShowsInItsRectangleMarkedAsATestAd) {
    open();
    startAds(1.0);
    const Rect banner = ads().config().bannerRects.at(0);
    // Proves the scene itself has no such yellow here, so the count after showBanner can come only
    // from the ad.
    EXPECT_EQ(yellowIn(frameAndCapture(), banner), 0);
    ads().showBanner(0);
    EXPECT_GT(yellowIn(frameAndCapture(), banner), 10) << "the yellow TEST AD badge";
    ads().hideBanner();
    EXPECT_EQ(yellowIn(frameAndCapture(), banner), 0);
}

TEST_F(AdOverlayTest, InterstitialTakesPressesUntilItsCloseButtonIsClicked) {
    open();
    startAds(1.0);
    ads().showInterstitial(2);
    frameAndCapture();
    click(960.0f, 540.0f);
    session->frame(1.0 / 60.0);
    EXPECT_TRUE(ads().interstitialShowing()) << "a press beside the close button does nothing";
    EXPECT_FALSE(engine.input().getPointerButtonDown(0)) << "the game under the ad does not get it";
    const Rect close = platform::sdl_gl::AdOverlayPainter::kInterstitialClose;
    click(close.x + close.width * 0.5f, close.y + close.height * 0.5f);
    session->frame(1.0 / 60.0);
    EXPECT_FALSE(ads().interstitialShowing());
    // The earlier press beside the button must not have been counted as a close either.
    EXPECT_EQ(ads().countOf("closeInterstitial"), 1);
}

TEST_F(AdOverlayTest, TheBackKeyClosesAnInterstitialWithoutReachingTheGame) {
    open();
    startAds(1.0);
    ads().showInterstitial(0);
    // Both halves of the key press wait in the queue for one frame, so neither the press that
    // closes the ad nor its release may slip through to the game.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&e);
    }
    session->frame(1.0 / 60.0);
    EXPECT_FALSE(ads().interstitialShowing());
    EXPECT_FALSE(engine.input().getKeyDown(platform::Key::Escape));
    EXPECT_FALSE(engine.input().getKeyUp(platform::Key::Escape));
}

TEST_F(AdOverlayTest, RewardedVideoCountsDownThenRaisesTheCompletionEvent) {
    open();
    startAds(0.5);
    int rewards = 0;
    ads().rewardedCompletion().addHandler(platform::HandlerKey{this, "reward"}, [&] { ++rewards; });
    ASSERT_TRUE(ads().showRewarded(1));
    const platform::sdl_gl::Pixels playing = frameAndCapture();
    EXPECT_GT(yellowIn(playing, Rect{40.0f, 40.0f, 272.0f, 80.0f}), 10) << "marked as a test ad";
    // This rectangle is in pixels of the 320 x 180 picture, unlike the canvas rectangle handed to
    // yellowIn.
    EXPECT_LT(playing.meanBrightness(Rect{0.0f, 0.0f, 320.0f, 180.0f}), 0.25f)
        << "the video covers the screen";
    int frames = 0;
    // The limit of 120 frames, two seconds of play, makes a video that never ends fail the test
    // instead of hanging it. Half a second is 30 frames; the lower bound of 25 leaves room for the
    // frame already captured and for rounding.
    while (ads().rewardedShowing() && frames < 120) {
        session->frame(1.0 / 60.0);
        ++frames;
    }
    EXPECT_FALSE(ads().rewardedShowing());
    EXPECT_EQ(rewards, 1);
    EXPECT_GE(frames, 25) << "it played about half a second first";
}

TEST_F(AdOverlayTest, ClosingTheRewardedVideoEarlyGivesNoReward) {
    open();
    // Five seconds is far longer than the few frames run here, so the video cannot finish by
    // itself and only the click can end it.
    startAds(5.0);
    int rewards = 0;
    ads().rewardedCompletion().addHandler(platform::HandlerKey{this, "reward"}, [&] { ++rewards; });
    ASSERT_TRUE(ads().showRewarded(1));
    frameAndCapture();
    const Rect close = platform::sdl_gl::AdOverlayPainter::kRewardedClose;
    click(close.x + close.width * 0.5f, close.y + close.height * 0.5f);
    session->frame(1.0 / 60.0);
    // A second frame gives a completion event raised late the chance to show up in the count.
    session->frame(1.0 / 60.0);
    EXPECT_FALSE(ads().rewardedShowing());
    EXPECT_EQ(rewards, 0);
}

}  // namespace

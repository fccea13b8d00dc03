#pragma once
// The ad mediation service, simulated: no network, the interface the game
// needs. One per engine (engine.service<AdService>()), so it outlives every
// scene. Every request lands in a journal that tests and tools read.
//
// Before initialisation requests are journalled and nothing is shown; a
// rewarded load asked for then is kept and starts when the service
// initialises, so the order of a menu's start steps does not lose it.
//
// Loading and playing run on real time, so they go on while the game is
// paused. The end of a rewarded video is noticed in the service's update
// step (before the per-frame hooks), where the completion event is raised.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_overlay.h"
#include "platform/ads/ad_request.h"
#include "platform/ads/ad_service_config.h"
#include "platform/ads/rewarded_completion.h"
#include "platform/engine_module.h"
#include "platform/ui/rect.h"

namespace platform {

class Engine;
class GameObject;

class AdService : public EngineModule {
public:
    explicit AdService(Engine& engine);
    ~AdService() override;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // The running engine's service; what the game's ad facade reaches.
    static AdService& instance();

    const AdServiceConfig& config() const { return config_; }
    // A negative or non-finite time is refused with an error line; the other values still apply.
    void setConfig(const AdServiceConfig& config);

    // The first call of the run wins; later ones are journalled as ignored, whatever their flag.
    void initialize(bool consent);
    bool initialized() const { return initialized_; }
    // The consent of the first initialisation; false before it.
    bool consent() const { return consent_; }

    void showBanner(int placement);
    void hideBanner();
    bool bannerVisible() const { return banner_.has_value(); }

    // Fire and forget: the interstitial covers the screen until it is closed.
    void showInterstitial(int placement);
    bool interstitialShowing() const { return interstitial_.has_value(); }
    void closeInterstitial();

    bool isRewardedAvailable(int placement);
    // A video becomes available after the load delay; a load already under way or a ready video
    // is left as it is.
    void loadRewarded(int placement);
    // Plays the ready video of the placement and uses it up; false (and nothing shown) when none
    // is ready or another is playing.
    bool showRewarded(int placement);
    bool rewardedShowing() const { return playing_.has_value(); }
    // Real seconds the playing video has left; 0 when none plays.
    double rewardedSecondsLeft() const;
    // The player watches to the end: the video ends, and the event comes, at the next update step.
    void finishRewarded();
    // The player closes the video before its end: no reward.
    void closeRewarded();
    RewardedCompletion& rewardedCompletion() { return completion_; }

    // One native ad per placement; a second show moves it to the new rectangle.
    void showNative(int placement, const Rect& rectOnCanvas);
    // Inside the canvas rectangle of a screen object; one without a ScreenRect is an authoring fault.
    void showNative(int placement, const GameObject& screenObject);
    void hideNative(int placement);
    bool nativeShowing(int placement) const { return natives_.count(placement) != 0; }
    std::optional<Rect> nativeRect(int placement) const;

    AdOverlay overlay() const;

    const std::vector<AdRequest>& journal() const { return journal_; }
    void clearJournal() { journal_.clear(); }
    // The placements of the requests of one kind, in order.
    std::vector<int> placementsOf(std::string_view kind) const;
    int countOf(std::string_view kind) const;
    // The kinds of all requests, in order.
    std::vector<std::string> journalKinds() const;

    void beforeUpdate() override;

private:
    enum class SlotState { Empty, Loading, Ready };
    struct RewardedSlot {
        SlotState state = SlotState::Empty;
        // Real time the load ends; unset while it waits for initialisation.
        std::optional<double> readyAt;
        bool fills = true;
    };
    struct Playing {
        int placement = -1;
        double endsAt = 0.0;
        bool finishRequested = false;
    };

    double now() const;
    void record(std::string kind, int placement = -1, bool flag = false, bool ignored = false);
    RewardedSlot& slot(int placement);
    // Brings a finished load to its result.
    void settle(RewardedSlot& s) const;
    void startLoad(RewardedSlot& s);

    Engine& engine_;
    AdServiceConfig config_;
    bool initialized_ = false;
    bool consent_ = false;
    std::optional<AdOverlay::Banner> banner_;
    std::optional<int> interstitial_;
    std::map<int, RewardedSlot> slots_;
    std::optional<Playing> playing_;
    std::map<int, Rect> natives_;
    RewardedCompletion completion_;
    std::vector<AdRequest> journal_;
};

}  // namespace platform

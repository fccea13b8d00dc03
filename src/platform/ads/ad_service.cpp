/*
 * Simulates an ad service inside the engine: it decides what shows, runs loads and videos on real
 * time and journals the requests, leaving the drawing to whoever reads overlay(). Shows asked for
 * before initialize are journalled as ignored, but an early loadRewarded is parked and starts its
 * delay at initialisation. A rewarded slot moves from Empty through Loading to Ready, or back to
 * Empty when there is no fill. Its timer is evaluated when a call touches the slot, whereas
 * beforeUpdate ends a playing video and raises the completion event.
 */
#include "platform/ads/ad_service.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/screen_rect.h"

namespace platform {

namespace {

// Zero is valid and means at once. Infinity is refused because its deadline would never pass, and
// NaN because each `now() <` test against it would be false.
bool validSeconds(double s) {
    return std::isfinite(s) && s >= 0.0;
}

bool validRect(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height) &&
           r.width >= 0.0f && r.height >= 0.0f;
}

}  // namespace

AdService::AdService(Engine& engine) : engine_(engine) {
    engine_.addModule(*this);
}

// Uses the engine once more, so the engine must outlive the service. Deregistering keeps it from
// calling a destroyed module.
AdService::~AdService() {
    engine_.removeModule(*this);
}

AdService& AdService::instance() {
    return Engine::current().service<AdService>();
}

// Loads and videos are timed on this real-time clock, while record() stamps the journal with the
// engine's game time, so the two can't be compared directly.
double AdService::now() const {
    return engine_.time().realtimeSinceStartup();
}

// Works on a copy, so that a bad time falls back to the one in force while the other fields still
// apply. Loads and videos under way keep their deadlines, and a banner already up keeps its
// rectangle.
void AdService::setConfig(const AdServiceConfig& config) {
    AdServiceConfig next = config;
    if (!validSeconds(next.rewardedLoadDelay)) {
        engine_.log().error("ad service: rewarded load delay must be a time of 0 s or more; kept " +
                            std::to_string(config_.rewardedLoadDelay) + " s");
        next.rewardedLoadDelay = config_.rewardedLoadDelay;
    }
    if (!validSeconds(next.rewardedVideoDuration)) {
        engine_.log().error("ad service: rewarded video duration must be a time of 0 s or more; kept " +
                            std::to_string(config_.rewardedVideoDuration) + " s");
        next.rewardedVideoDuration = config_.rewardedVideoDuration;
    }
    // Erasing returns the next iterator, hence the loop without a step of its own. A dropped
    // placement then fails the lookup in showBanner.
    for (auto it = next.bannerRects.begin(); it != next.bannerRects.end();) {
        if (validRect(it->second)) {
            ++it;
            continue;
        }
        engine_.log().error("ad service: banner placement " + std::to_string(it->first) +
                            " has no valid rectangle; it shows nothing");
        it = next.bannerRects.erase(it);
    }
    config_ = std::move(next);
}

void AdService::record(std::string kind, int placement, bool flag, bool ignored) {
    journal_.push_back(AdRequest{std::move(kind), placement, flag, ignored, engine_.time().time()});
}

// ---- initialisation -------------------------------------------------------

void AdService::initialize(bool consent) {
    if (initialized_) {
        record("initialize", -1, consent, true);
        return;
    }
    record("initialize", -1, consent);
    initialized_ = true;
    consent_ = consent;
    for (auto& [placement, s] : slots_) {
        // Picks out the loads parked by loadRewarded before initialisation: they are Loading but
        // have no `readyAt`. Their delay counts from here, unless the configuration makes them
        // ready at once.
        if (s.state != SlotState::Loading || s.readyAt) continue;
        if (config_.rewardedReadyAtStart) {
            s.state = SlotState::Ready;
        } else {
            startLoad(s);
        }
    }
}

// ---- banner and interstitial ----------------------------------------------

void AdService::showBanner(int placement) {
    auto rect = config_.bannerRects.find(placement);
    // The lookup's success is part of `shows`, which guards the use of `rect` below. An ignored
    // request leaves the current banner up.
    const bool shows = initialized_ && config_.bannersAvailable && rect != config_.bannerRects.end();
    record("showBanner", placement, false, !shows);
    if (shows) banner_ = AdOverlay::Banner{placement, rect->second};
}

void AdService::hideBanner() {
    record("hideBanner");
    banner_.reset();
}

void AdService::showInterstitial(int placement) {
    const bool shows = initialized_ && config_.interstitialsAvailable;
    record("showInterstitial", placement, false, !shows);
    if (shows) interstitial_ = placement;
}

void AdService::closeInterstitial() {
    // With nothing on screen the call leaves no journal entry, unlike hideBanner, which records
    // each call.
    if (!interstitial_) return;
    record("closeInterstitial", *interstitial_);
    interstitial_.reset();
}

// ---- rewarded -------------------------------------------------------------

AdService::RewardedSlot& AdService::slot(int placement) {
    // Creates the slot on first use. Being ready at the start applies just to that moment: once a
    // show has emptied the slot, it has to be loaded again.
    auto [it, inserted] = slots_.try_emplace(placement);
    if (inserted && initialized_ && config_.rewardedReadyAtStart) it->second.state = SlotState::Ready;
    return it->second;
}

void AdService::settle(RewardedSlot& s) const {
    // Parked loads have no `readyAt` and stay as they are. For a load started at 10 s with a delay
    // of 2 s, a call at 11.5 s changes nothing, and one at 12 s or later settles it.
    if (s.state != SlotState::Loading || !s.readyAt || now() < *s.readyAt) return;
    s.state = s.fills ? SlotState::Ready : SlotState::Empty;
    s.readyAt.reset();
}

void AdService::startLoad(RewardedSlot& s) {
    s.state = SlotState::Loading;
    // The outcome is fixed as the load starts, so a later setConfig doesn't alter a load under
    // way.
    s.fills = config_.rewardedFill;
    s.readyAt = now() + config_.rewardedLoadDelay;
    // With a delay of 0 the deadline is already reached, so the slot is Ready or Empty on return.
    settle(s);
}

bool AdService::isRewardedAvailable(int placement) {
    bool ready = false;
    if (initialized_) {
        RewardedSlot& s = slot(placement);
        settle(s);
        ready = s.state == SlotState::Ready;
    }
    record("isRewardedAvailable", placement, ready);
    return ready;
}

void AdService::loadRewarded(int placement) {
    record("loadRewarded", placement);
    RewardedSlot& s = slot(placement);
    settle(s);
    // A slot that is Loading or Ready is left alone, so repeated calls neither restart the delay
    // nor store up videos.
    if (s.state != SlotState::Empty) return;
    if (!initialized_) {
        // Waits for initialisation; the delay counts from then.
        s.state = SlotState::Loading;
        s.readyAt.reset();
        return;
    }
    startLoad(s);
}

bool AdService::showRewarded(int placement) {
    bool ready = false;
    // One video plays at a time. A request during another one doesn't touch its slot, so a ready
    // video there is kept; a successful show uses up the slot's video.
    if (initialized_ && !playing_) {
        RewardedSlot& s = slot(placement);
        settle(s);
        ready = s.state == SlotState::Ready;
        if (ready) s.state = SlotState::Empty;
    }
    record("showRewarded", placement, false, !ready);
    if (ready) playing_ = Playing{placement, now() + config_.rewardedVideoDuration, false};
    return ready;
}

// Held at zero because the deadline can pass before the next beforeUpdate clears the video.
double AdService::rewardedSecondsLeft() const {
    if (!playing_) return 0.0;
    return std::max(0.0, playing_->endsAt - now());
}

// Just sets a mark. The next beforeUpdate ends the video, so completion is raised from the same
// place as for one that ran its full time.
void AdService::finishRewarded() {
    if (playing_) playing_->finishRequested = true;
}

// Drops the video without raising completion, even if finishRewarded was called but beforeUpdate
// has not run since.
void AdService::closeRewarded() {
    if (!playing_) return;
    record("closeRewarded", playing_->placement);
    playing_.reset();
}

void AdService::beforeUpdate() {
    if (!playing_) return;
    if (!playing_->finishRequested && now() < playing_->endsAt) return;
    const int placement = playing_->placement;
    // Cleared before the event is raised, so that a handler can start the next video with
    // showRewarded; clearing afterwards would wipe that one out. The placement is copied first for
    // the journal.
    playing_.reset();
    record("rewardedCompleted", placement);
    completion_.raise(engine_);
}

// ---- native ---------------------------------------------------------------

void AdService::showNative(int placement, const Rect& rectOnCanvas) {
    const bool shows = initialized_ && config_.nativeAvailable && validRect(rectOnCanvas);
    record("showNative", placement, false, !shows);
    if (initialized_ && !validRect(rectOnCanvas)) {
        engine_.log().error("ad service: native placement " + std::to_string(placement) +
                            " asked for with a rectangle that is not finite or has a negative size");
    }
    // Stored by placement, so showing the same one again replaces its rectangle.
    if (shows) natives_[placement] = rectOnCanvas;
}

// Takes the object's rectangle at the moment of the call; if the object moves later, the overlay
// stays put until it is shown again.
void AdService::showNative(int placement, const GameObject& screenObject) {
    showNative(placement, screenObject.requireComponent<ScreenRect>().worldRect());
}

void AdService::hideNative(int placement) {
    record("hideNative", placement);
    natives_.erase(placement);
}

std::optional<Rect> AdService::nativeRect(int placement) const {
    auto it = natives_.find(placement);
    if (it == natives_.end()) return std::nullopt;
    return it->second;
}

// ---- reading back ---------------------------------------------------------

AdOverlay AdService::overlay() const {
    AdOverlay o;
    o.banner = banner_;
    o.interstitial = interstitial_;
    if (playing_) o.rewarded = AdOverlay::Rewarded{playing_->placement, rewardedSecondsLeft()};
    for (const auto& [placement, rect] : natives_) o.natives.push_back({placement, rect});
    return o;
}

// Lists placements in call order, with repeats and ignored requests included.
std::vector<int> AdService::placementsOf(std::string_view kind) const {
    std::vector<int> out;
    for (const AdRequest& r : journal_) {
        if (r.kind == kind) out.push_back(r.placement);
    }
    return out;
}

int AdService::countOf(std::string_view kind) const {
    return static_cast<int>(
        std::count_if(journal_.begin(), journal_.end(), [&](const AdRequest& r) { return r.kind == kind; }));
}

std::vector<std::string> AdService::journalKinds() const {
    std::vector<std::string> out;
    out.reserve(journal_.size());
    for (const AdRequest& r : journal_) out.push_back(r.kind);
    return out;
}

}  // namespace platform

/*
 * Plays the game by itself, pressing its buttons and feeding the truck's controls, one step per
 * call of update. A step deals with full-screen ads, then with a newly loaded scene, and then
 * hands over to the routine for the current scene. In the gameplay scene, open panels and dialogs
 * come before driving; driving picks a fuel stop, fire or checkpoint, plans a road to it and turns
 * the driver's answer into vehicle input. Button presses share one countdown, wait_, which spaces
 * them out. Completed levels and failures are kept across scenes, while targets, cached objects
 * and fire progress start afresh with each gameplay scene.
 */
#include "app/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/my_particle_system.h"
#include "game/gameplay/obstacles.h"
#include "game/gameplay/water_cannon.h"
#include "game/menus/character_selection.h"
#include "game/state/coin_text.h"
#include "game/state/game_constants.h"
#include "level_data/map_queries.h"
#include "platform/ads/ad_service.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_input_feed.h"
#include "platform/vehicle/vehicle_registry.h"
#include "scenes/gameplay_names.h"
#include "scenes/scene_names.h"

namespace tanker::app {

namespace {

using platform::Vec3;
namespace names = scene_names;
namespace buttons = scene_names::buttons;
namespace screens = scene_names::screens;
namespace play = gameplay_names;

// A trip for fuel starts below 20 and is over at 40. The gap stops the bot from changing its mind
// around one value: at 25 it carries on with a trip already begun but does not begin one.
constexpr float kLowFuel = 20.0f;
constexpr float kFuelledEnough = 40.0f;
// Both prices are in coins. With 70 coins the bot buys half a tank, with 100 or more a full one,
// and below 50 it does not set out for fuel at all.
constexpr float kFullTankPrice = 100.0f;
constexpr float kHalfTankPrice = 50.0f;
// Compared with > against the failures of one level, so the first and second failure are retried
// and the third ends the run.
constexpr int kMaxRetries = 2;
// In level 7 fires are a side task; in levels 5 and 8 putting one out counts as reaching a
// checkpoint, which would throw the checkpoint chain out of step, so there the bot leaves them.
constexpr int kSideTaskFireLevel = 7;
// A fire is put out on the way when going by it adds at most this much road.
constexpr double kFireDetour = 300.0;
// Stopped this close to a fire (ground metres), the cannon reaches it with room to spare.
constexpr float kSprayDistance = 18.0f;
constexpr float kStoppedKmh = 1.0f;
// A fire takes about four seconds of water and 6.5 s more until play resumes; past these, move on.
constexpr double kSprayGiveUp = 30.0;
constexpr double kReturnGiveUp = 20.0;

// The whole number in a label such as "$1500"; nullopt when it holds none.
std::optional<float> priceIn(const std::string& label) {
    // Digits are joined wherever they stand, so separators are ignored: "$1,500" gives 1500.
    std::string digits;
    for (char c : label) {
        if (c >= '0' && c <= '9') digits += c;
    }
    // Nine digits are at most 999999999, which fits even a 32-bit long, so stol cannot overflow.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    return static_cast<float>(std::stol(digits));
}

// Height is left out, so a slope or a raised object does not make something on the map look
// farther away.
float groundDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

// Both halves of the 64-bit seed are folded together, because the generator uses 32 bits. For
// example, 0x0000000100000002 ends up as 3, so the upper half still has an effect.
AutoplayBot::AutoplayBot(platform::Engine& engine, const level_data::GameWorldData& world,
                         AutoplayOptions options, EventLog::Sink out)
    : engine_(engine),
      world_(world),
      options_(options),
      log_(std::move(out)),
      planner_(world.map),
      rng_(static_cast<std::mt19937::result_type>(options.seed ^ (options.seed >> 32))) {
    // Drawn once, so the truck keeps the same lane offset for the whole run. This is also the
    // first use of rng_, so moving it changes the pauses drawn later for a given seed.
    std::uniform_real_distribution<float> lane(1.6f, 2.2f);
    driver_.setLaneOffset(lane(rng_));
}

void AutoplayBot::event(const std::string& text) {
    log_.event(engine_.time().time(), text);
}

// A missing value reads as 0, and so does a stored NaN or infinity. The price comparisons and the
// log therefore always get a finite number.
float AutoplayBot::coins() {
    const float c = engine_.settings().getFloat(GameConstants::currency, 0.0f);
    return std::isfinite(c) ? c : 0.0f;
}

// The first call decides the outcome and later ones do nothing. The vehicle input is reset because
// update returns at once from now on, and nothing here would replace the last input given.
void AutoplayBot::finish(bool success, const std::string& why) {
    if (done_) return;
    done_ = true;
    engine_.service<platform::VehicleInputFeed>().reset();
    event(std::string(success ? "done: " : "failed: ") + why);
}

void AutoplayBot::abandon(const std::string& why) {
    finish(false, why);
}

// Returns the object only while it is active in the scene, checked afresh on each call because
// panels come and go. Only successful lookups are cached, so an object that appears later is still
// found. The pointers belong to the loaded scene, and update empties the cache when another one
// loads.
platform::GameObject* AutoplayBot::shown(const std::string& name) {
    auto it = objects_.find(name);
    platform::GameObject* o = nullptr;
    if (it != objects_.end()) {
        o = it->second;
    } else {
        o = engine_.activeScene().findByName(name);
        if (o) objects_.emplace(name, o);
    }
    return o && o->activeInHierarchy() ? o : nullptr;
}

// Does nothing and returns false during a pause, or when the button is missing, hidden or not
// accepting clicks. Callers simply ask again on later updates, and change their own state only on
// true if it depends on the press having landed.
bool AutoplayBot::press(const std::string& name, const std::string& what) {
    if (wait_ > 0) return false;
    platform::GameObject* o = shown(name);
    if (!o) return false;
    auto* target = o->getComponent<platform::Selectable>();
    if (!target || !target->acceptsPointer()) return false;
    const bool ok = engine_.service<platform::UiSystem>().click(*target);
    // A player's pace between presses, a little different each time.
    std::uniform_int_distribution<int> pause(18, 30);
    // Counted in updates, not seconds. A failed click also starts a pause, so it is not repeated
    // on every update.
    wait_ = ok ? pause(rng_) : 30;
    if (ok && !what.empty()) event(what);
    return ok;
}

void AutoplayBot::update() {
    if (done_) return;
    if (auto* ads = engine_.findService<platform::AdService>()) {
        // Nothing behind the ad is handled while it shows. The remaining pause runs down first,
        // then the ad is closed and a new pause of 12 begins.
        if (ads->interstitialShowing() || ads->rewardedShowing()) {
            if (wait_ > 0) {
                --wait_;
                return;
            }
            // The player closes the full-screen ad.
            if (ads->interstitialShowing()) ads->closeInterstitial();
            if (ads->rewardedShowing()) ads->closeRewarded();
            wait_ = 12;
            return;
        }
    }
    // Compares the load count, not the scene name, so a restart that loads the same scene again is
    // noticed too. Without this, objects_ and gpm_ would still point into the previous scene.
    if (engine_.sceneLoadCount() != sceneLoads_) {
        sceneLoads_ = engine_.sceneLoadCount();
        scene_ = engine_.activeScene().name();
        objects_.clear();
        gpm_ = nullptr;
        wait_ = 30;
        onSceneEntered(scene_);
    }
    // Runs even during a pause, because the truck needs fresh input on every update; press itself
    // holds back the buttons. The menu scenes below are skipped until the pause is over.
    if (scene_ == names::kGamePlay) {
        gamePlay();
        if (wait_ > 0) --wait_;
        return;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (scene_ == names::kMainMenu) {
        mainMenu();
    } else if (scene_ == names::kModeSelection) {
        modeSelection();
    } else if (scene_ == names::kLevelSelection) {
        levelSelection();
    } else if (scene_ == names::kCharacterSelection) {
        shop();
    } else if (scene_ == names::kVehicleSelection) {
        press(buttons::kVehicleBack, "showroom: back to the main menu");
    }
}

void AutoplayBot::onSceneEntered(const std::string& scene) {
    if (scene == names::kCharacterSelection) {
        // Truck 1 counts as owned from the start; car1 to car3 stand for trucks 2 to 4. The loop
        // keeps the highest owned number, so car1 and car3 set to 1 give truck 4 even without
        // car2.
        ownedBest_ = 1;
        const std::string* keys[] = {&GameConstants::car1, &GameConstants::car2, &GameConstants::car3};
        for (int truck = 2; truck <= 4; ++truck) {
            if (engine_.settings().getInt(*keys[truck - 2], 0) == 1) ownedBest_ = truck;
        }
        // Aims one truck above the best owned: with truck 2 the bot looks at truck 3, and with
        // truck 4 it stays there.
        wantedTruck_ = ownedBest_ < 4 ? ownedBest_ + 1 : ownedBest_;
        playPressed_ = false;
    }
    if (scene == names::kGamePlay) {
        reported_ = false;
        // A null target makes the first one chosen count as new, so drive plans and logs a route
        // to it.
        targetZone_ = nullptr;
        refuelling_ = false;
        refuelSkipped_ = false;
        checkpoints_ = 0;
        beforeWasCheckpoint_ = false;
        recoveriesSeen_ = 0;
        driver_.clear();
        sideFires_.clear();
        fire_ = nullptr;
        detourCheckedFor_ = nullptr;
        if (level_ == kSideTaskFireLevel) {
            if (const level_data::LevelData* data = world_.mission(level_)) {
                for (const level_data::Fire& f : data->fires) sideFires_.push_back(&f);
            }
        }
        // Only failures are counted, so the first try has 0 and is attempt 1. The entry survives
        // the scene reload, which is how a retry knows its number.
        const int attempt = failures_[level_] + 1;
        event("level " + std::to_string(level_) + " start, truck " +
              std::to_string(GameConstants::activeCharacter) + ", coins " + wholeNumberText(coins()) +
              (attempt > 1 ? ", attempt " + std::to_string(attempt) : ""));
    }
}

void AutoplayBot::mainMenu() {
    // Handled before the play button; while the panel shows, play is not pressed.
    if (shown(screens::kPrivacyPanel)) {
        press(buttons::kAcceptPolicy, "main menu: accepted the privacy policy");
        return;
    }
    press(buttons::kPlay, "main menu: play");
}

void AutoplayBot::modeSelection() {
    press(buttons::kCareer, "mode selection: career");
}

void AutoplayBot::levelSelection() {
    const int unlocked = engine_.settings().getInt(GameConstants::unlockedLevels, 1);
    // The range is fixed on the first visit and kept for the rest of the run, so levels unlocked
    // along the way do not shift it.
    if (firstLevel_ == 0) {
        if (options_.onlyLevel) {
            if (*options_.onlyLevel < 1 || *options_.onlyLevel > 8) {
                finish(false, "there is no level " + std::to_string(*options_.onlyLevel));
                return;
            }
            firstLevel_ = *options_.onlyLevel;
            asked_ = 1;
        } else {
            firstLevel_ = std::clamp(unlocked, 1, 8);
            // Plays from the highest unlocked level to the last: with 6 unlocked that is 9 - 6 = 3
            // levels, 6, 7 and 8.
            asked_ = 9 - firstLevel_;
        }
    }
    // Moves on only through completed_, so starting at 6 with one level completed gives 7.
    level_ = firstLevel_ + completed_;
    if (shown(screens::kLockedPanel)) {
        finish(false,
               "level " + std::to_string(level_) + " is locked (unlocked: " + std::to_string(unlocked) + ")");
        return;
    }
    press(buttons::levelButton(level_), "level selection: level " + std::to_string(level_));
}

// Does at most one press per call and works from what is on screen: step to the wanted truck, buy
// it if it is for sale and affordable, then play. Without enough coins, the wanted truck falls
// back to the best one owned and the same steps lead to it.
void AutoplayBot::shop() {
    // Play is pressed once per visit; the flag is cleared when the shop is entered again.
    if (playPressed_) return;
    auto* cs = engine_.findObjectOfType<CharacterSelection>();
    if (!cs) return;
    if (shown(screens::kNotEnoughPanel)) {
        wantedTruck_ = ownedBest_;
        press(buttons::kNotEnoughClose, "shop: not enough coins");
        return;
    }
    const int current = cs->currentCharacter;
    if (current != wantedTruck_) {
        // Passed without a text, so stepping through the trucks leaves no lines in the log.
        press(buttons::kShopNext);
        return;
    }
    if (shown(buttons::kUnlock)) {
        std::optional<float> price;
        if (platform::GameObject* label = shown(screens::kPrice)) {
            if (auto* t = label->getComponent<platform::Text>()) price = priceIn(t->text);
        }
        // Read before the press, because the log text is built before the click happens. With 1700
        // coins and a price of 1500, it reports 200 left.
        const float have = coins();
        if (price && have >= *price) {
            if (press(buttons::kUnlock, "shop: bought truck " + std::to_string(current) + " for " +
                                            wholeNumberText(*price) + ", coins " +
                                            wholeNumberText(have - *price))) {
                ownedBest_ = current;
            }
        } else {
            // A price that cannot be read counts as too high and is logged as "?". Changing
            // wantedTruck_ below sends the next call back to stepping, so this line is not
            // repeated on each update.
            event("shop: truck " + std::to_string(current) + " costs " +
                  (price ? wholeNumberText(*price) : "?") + ", coins " + wholeNumberText(have) +
                  "; keeping truck " + std::to_string(ownedBest_));
            wantedTruck_ = ownedBest_;
        }
        return;
    }
    if (press(buttons::kShopPlay, "shop: play with truck " + std::to_string(current))) playPressed_ = true;
}

void AutoplayBot::gamePlay() {
    if (!gpm_) gpm_ = engine_.findObjectOfType<GamePlayManager>();
    auto& feed = engine_.service<platform::VehicleInputFeed>();
    if (!gpm_) {
        feed.reset();
        return;
    }
    const std::string lv = "level " + std::to_string(level_);
    // The order of these checks matters: a finished attempt is handled before any dialog, and each
    // branch returns, so drive runs only when none of these panels shows.
    if (shown(play::kFailPanel)) {
        feed.reset();
        // The panel stays up for several updates until the press lands; reported_ keeps the
        // failure from being counted again on each of them.
        if (!reported_) {
            reported_ = true;
            const int failures = ++failures_[level_];
            event(lv + " failed, attempt " + std::to_string(failures));
            if (failures > kMaxRetries) {
                finish(false, lv + " failed " + std::to_string(failures) + " times");
                return;
            }
        }
        press(play::kFailRestart, "retry " + lv);
        return;
    }
    if (shown(play::kCompletePanel)) {
        feed.reset();
        if (!reported_) {
            reported_ = true;
            ++completed_;
            event(lv + " complete, coins " + wholeNumberText(coins()));
            if (completed_ >= asked_) {
                finish(true, "levels " + std::to_string(completed_) + "/" + std::to_string(asked_));
                return;
            }
        }
        // The rating panel is dismissed before the completion button is tried, one press per pass.
        if (shown(play::kRatePanel)) {
            press(play::kRateLater);
        } else {
            press(play::kCompleteLevels, "completion: to level selection");
        }
        return;
    }
    if (shown(play::kFuelDialog)) {
        feed.reset();
        const float gauge = gpm_->fuelSlider->value();
        const float have = coins();
        // Closing without buying applies only when the bot did not come here for fuel; if it did,
        // it buys even when the gauge has passed the limit.
        if (gauge >= kFuelledEnough && !refuelling_) {
            press(play::kFuelClose, "fuel stop: not needed, gauge " + wholeNumberText(gauge));
        } else if (have >= kFullTankPrice) {
            press(play::kFullTank, "fuel stop: full tank, gauge " + wholeNumberText(gauge));
        } else if (have >= kHalfTankPrice) {
            press(play::kHalfTank, "fuel stop: half tank, gauge " + wholeNumberText(gauge));
        } else {
            // Once set, refuelSkipped_ keeps the bot from setting out for fuel until the next
            // gameplay scene begins, even if coins come in meanwhile.
            if (press(play::kFuelClose, "fuel stop: no coins for fuel, gauge " + wholeNumberText(gauge)))
                refuelSkipped_ = true;
        }
        // A press that was tried leaves a pause behind, so a positive value ends the fuel trip. If
        // the button was not ready and no pause is running, the trip stays on and the dialog is
        // handled again next time.
        if (wait_ > 0) refuelling_ = false;
        return;
    }
    if (shown(play::kUnlockPanel)) {
        press(play::kUnlockClose);
        return;
    }
    if (shown(play::kPausePanel)) {
        feed.reset();
        press(play::kResume, "resumed");
        return;
    }
    if (shown(play::kDialog)) {
        feed.reset();
        std::string text;
        if (platform::GameObject* t = shown(play::kDialogText)) {
            if (auto* label = t->getComponent<platform::Text>()) text = label->text;
        }
        press(play::kDialogClose, "dialog: \"" + text + "\" ok");
        return;
    }
    drive(*gpm_);
}

const std::vector<platform::Ref<Obstacles>>& AutoplayBot::zones() {
    const platform::Scene& scene = engine_.activeScene();
    // Walking the whole scene on every update is avoided: the list is rebuilt only after a scene
    // load or when the number of objects changes. Entries may die in between, so chooseTarget
    // checks each one before using it.
    if (zonesScene_ != sceneLoads_ || zonesObjects_ != scene.objectCount()) {
        // Every zone of the scene, shown or not, in scene order: the scene makes them all when it loads.
        zonesScene_ = sceneLoads_;
        zonesObjects_ = scene.objectCount();
        zones_.clear();
        scene.forEachObject([&](platform::GameObject& o) {
            for (Obstacles* z : o.getComponents<Obstacles>()) zones_.emplace_back(*z);
        });
    }
    return zones_;
}

// Picks fuel first, then a chosen fire, then the checkpoint. Returns false without touching target
// or what when there is nowhere to go. targetZone_ is only compared as an identity; whenever it
// changes, replanAt_ is set to -1 so that drive plans a new route.
bool AutoplayBot::chooseTarget(GamePlayManager& gpm, Vec3& target, std::string& what) {
    const Obstacles* checkpoint = nullptr;
    // A member reused on each call, so its memory is kept instead of being allocated again while
    // driving.
    std::vector<const Obstacles*>& fuel = fuelZones_;
    fuel.clear();
    // The zones a player can see now: on an active object, not being destroyed.
    for (const platform::Ref<Obstacles>& ref : zones()) {
        const Obstacles* z = ref.rawIfAlive();
        if (!z || z->destroyPending() || !z->gameObject().activeInHierarchy()) continue;
        // The first active checkpoint in scene order wins; further ones are ignored until it is
        // gone.
        if (z->gameObject().compareTag("CheckPoint") && !checkpoint) checkpoint = z;
        if (z->gameObject().compareTag("Fuel")) fuel.push_back(z);
    }
    const float gauge = gpm.fuelSlider->value();
    if (!refuelling_ && gauge < kLowFuel && !refuelSkipped_ && coins() >= kHalfTankPrice && !fuel.empty()) {
        refuelling_ = true;
        event("fuel low (" + wholeNumberText(gauge) + "), to the nearest fuel stop");
    }
    if (refuelling_ && gauge >= kFuelledEnough) refuelling_ = false;
    const platform::VehicleController* truck = platform::activePlayerVehicle(engine_);
    if (refuelling_ && truck && !fuel.empty()) {
        const Vec3 at = truck->transform().position();
        const Obstacles* best = nullptr;
        double bestLength = std::numeric_limits<double>::infinity();
        // Nearest means shortest by road, not in a straight line. Stops without a route are
        // skipped, and starting from infinity lets the first reachable one win.
        for (const Obstacles* z : fuel) {
            const auto p = planner_.plan(at, truck->transform().forward(), z->transform().position());
            if (p && p->length < bestLength) {
                bestLength = p->length;
                best = z;
            }
        }
        if (best) {
            target = best->transform().position();
            what = "fuel stop '" + best->gameObject().name() + "'";
            // The comma puts both assignments under the if; split into two statements without
            // braces, the replan would be forced on every update.
            if (targetZone_ != best) targetZone_ = best, replanAt_ = -1.0;
            return true;
        }
        refuelling_ = false;
    }
    if (!checkpoint) return false;
    // Planning a detour takes several route searches, so it is tried once per checkpoint, and the
    // checkpoint is noted before the search so that a miss counts too. As a result, at most one
    // fire is visited on the way to each.
    if (!fire_ && truck && checkpoint != detourCheckedFor_) {
        detourCheckedFor_ = checkpoint;
        fire_ = fireOnTheWay(truck->transform().position(), truck->transform().forward(),
                             checkpoint->transform().position());
        fireStep_ = FireStep::Driving;
    }
    if (fire_) {
        // The road node is looked up once per fire and kept, since this code runs on every driving
        // update.
        if (fireNodeFor_ != fire_) {
            fireNodeFor_ = fire_;
            fireNode_ = level_data::nodePosition(world_.map, fire_->nearNode);
        }
        if (const std::optional<Vec3> node = fireNode_) {
            target = *node;
            what = "fire '" + fire_->id + "'";
            if (targetZone_ != fire_) {
                targetZone_ = fire_;
                replanAt_ = -1.0;
            }
            return true;
        }
        // Clears fire_, so control falls through to the checkpoint below in the same call.
        leaveFire("no road to it");
    }
    target = checkpoint->transform().position();
    what = "checkpoint '" + checkpoint->gameObject().name() + "'";
    if (targetZone_ != checkpoint) {
        targetZone_ = checkpoint;
        replanAt_ = -1.0;
    }
    return true;
}

// Needs a moving clock and a truck that physics controls; otherwise the input is reset and nothing
// is planned. A route is made when the target changes, a replan was asked for or the truck has
// strayed, and the other updates just follow it.
void AutoplayBot::drive(GamePlayManager& gpm) {
    auto& feed = engine_.service<platform::VehicleInputFeed>();
    platform::VehicleController* truck = platform::activePlayerVehicle(engine_);
    if (!truck || engine_.time().timeScale() <= 0.0f) {
        feed.reset();
        return;
    }
    auto* body = truck->gameObject().getComponent<platform::Rigidbody>();
    if (body && body->isKinematic()) {
        // Held for a cut-scene.
        feed.reset();
        return;
    }
    // Once the truck has begun to stop for a fire, no new target is chosen until fire_ is cleared.
    if (fire_ && fireStep_ != FireStep::Driving) {
        tendFire(gpm, *truck);
        return;
    }
    Vec3 target{0.0f};
    std::string what;
    // Taken before chooseTarget, which may change targetZone_; the comparison afterwards shows
    // whether the target is new.
    const void* before = targetZone_;
    if (!chooseTarget(gpm, target, what)) {
        // With no target, the truck is held on the brake rather than left to roll.
        feed.set(platform::VehicleInput{0.0f, 1.0f, 0.0f, false});
        return;
    }
    const double now = engine_.time().time();
    const Vec3 at = truck->transform().position();
    const Vec3 fwd = truck->transform().forward();
    const bool newTarget = before != targetZone_;
    if (newTarget && beforeWasCheckpoint_) event("checkpoint " + std::to_string(++checkpoints_) + " reached");
    beforeWasCheckpoint_ = !refuelling_ && !fire_;
    const bool lost = driver_.hasPath() && driver_.offPath(at) > 14.0f;
    const bool recovered = driver_.recoveries() > recoveriesSeen_ + 1;
    if (newTarget || replanAt_ < 0.0 || lost || recovered) {
        const auto plan = planner_.plan(at, fwd, target);
        if (plan) {
            driver_.setPath(at, plan->points);
            recoveriesSeen_ = 0;
            if (newTarget) {
                event("driving to " + what + ", " + wholeNumberText(static_cast<float>(plan->length)) +
                      " m by road");
            } else if (lost) {
                event("off the route, new route to " + what);
            }
        } else {
            // Without a road, the path is the target alone, so the truck still heads for it
            // instead of standing still.
            driver_.setPath(at, {target});
            if (newTarget) event("no road to " + what + ", driving straight there");
        }
        replanAt_ = now;
    }
    if (driver_.recoveries() > recoveriesSeen_) {
        recoveriesSeen_ = driver_.recoveries();
        event("stuck, backing out");
    }
    // Arriving at the road node counts as well as being near the flames, because the node may lie
    // farther than the spray distance from the fire. tendFire is called at once so braking starts
    // in this update.
    if (fire_ && targetZone_ == fire_ && (closeToFire(at) || driver_.arrived(at, 3.0f))) {
        fireStep_ = FireStep::Stopping;
        fireStepSince_ = now;
        tendFire(gpm, *truck);
        return;
    }

    // Early returns above leave lastDriveTime_ as it was, so the first step after a dialog or a
    // fire can span a long time. That is why the value is capped at 0.1 s when handed to the
    // driver.
    const float dt = static_cast<float>(std::max(0.0, now - lastDriveTime_));
    lastDriveTime_ = now;
    const float speedKmh = truck->speed();
    const float v = std::fabs(speedKmh) / 3.6f;
    // Starts the look ahead 5 m in front of the truck's position and 1.2 m up. The tiny upward
    // part keeps normalize from dividing by zero if the truck points straight up or down.
    const Vec3 origin = at + glm::normalize(Vec3{fwd.x, 0.0f, fwd.z} + Vec3{0.0f, 1e-4f, 0.0f}) * 5.0f +
                        Vec3{0.0f, 1.2f, 0.0f};
    const Vec3 aim = driver_.aimPoint() - at;
    // Grows with the square of the speed, as braking distance does: 8 m when standing, and at 72
    // km/h (20 m/s) 8 + 400 / 7, about 65 m.
    const float range = 8.0f + v * v / 7.0f;
    const float obstacle = Driver::obstacleAhead(origin, aim, range, truck->gameObject());
    Driver::State s{at, fwd, speedKmh, std::min(dt, 0.1f)};
    feed.set(driver_.update(s, obstacle));
}

// Takes the first fire in level order that fits, not the cheapest. With a direct road of 1000 m,
// legs of 700 and 550 m are accepted, since 1250 is within 1300; 700 and 650 are not. Without a
// direct road there is nothing to compare with, so no fire is chosen.
const level_data::Fire* AutoplayBot::fireOnTheWay(Vec3 at, Vec3 heading, Vec3 checkpoint) {
    const auto direct = planner_.plan(at, heading, checkpoint);
    if (!direct) return nullptr;
    for (auto it = sideFires_.begin(); it != sideFires_.end(); ++it) {
        const std::optional<Vec3> node = level_data::nodePosition(world_.map, (*it)->nearNode);
        if (!node) continue;
        const auto there = planner_.plan(at, heading, *node);
        // The second leg is planned as if the truck left the node facing the checkpoint, since its
        // real heading there is not yet known.
        const auto on = planner_.plan(*node, checkpoint - *node, checkpoint);
        if (!there || !on || there->length + on->length > direct->length + kFireDetour) continue;
        // Copied before the erase, which invalidates the iterator. Removing the fire means it is
        // not offered again in this attempt, even if the bot later gives up on it.
        const level_data::Fire* fire = *it;
        sideFires_.erase(it);
        return fire;
    }
    return nullptr;
}

bool AutoplayBot::closeToFire(Vec3 at) const {
    return groundDistance(at, fire_->position) <= kSprayDistance;
}

bool AutoplayBot::flamesShowing(const level_data::Fire& fire) {
    // The cannon of the level being played knows its fires by where they stand.
    const WaterCannon* cannon = engine_.findObjectOfType<WaterCannon>();
    if (!cannon) return false;
    // A fire is matched by object name against its id, and one flame size still switched on is
    // enough to count as burning. With no cannon or no match the answer is false, which tendFire
    // treats as out.
    for (const WaterCannon::Fire& f : cannon->fires) {
        if (f.base->gameObject().name() != fire.id) continue;
        const MyParticleSystem& jet = *f.jet;
        return jet.fireHigh->activeSelf() || jet.fireMedium->activeSelf() || jet.fireLow->activeSelf();
    }
    return false;
}

// Goes from Stopping through Spraying to Returning, at most one step per call, and ends by
// clearing fire_, which lets drive choose a target again. fire_ must be set on entry.
void AutoplayBot::tendFire(GamePlayManager& gpm, const platform::VehicleController& truck) {
    // On the brake the whole time: the water reaches the fire from where the truck stands.
    engine_.service<platform::VehicleInputFeed>().set(platform::VehicleInput{0.0f, 1.0f, 0.0f, false});
    const double now = engine_.time().time();
    const std::string& id = fire_->id;
    switch (fireStep_) {
        case FireStep::Driving:
            break;
        case FireStep::Stopping:
            // Nothing is judged until the truck has all but stopped. After that, a press refused
            // by a running pause leaves the step unchanged and is tried again on the next call.
            if (std::fabs(truck.speed()) > kStoppedKmh) break;
            if (!flamesShowing(*fire_)) {
                leaveFire("already out");
            } else if (!shown(play::kSpray)) {
                leaveFire("out of reach");
            } else if (press(play::kSpray, "spray " + id)) {
                fireStep_ = FireStep::Spraying;
                fireStepSince_ = now;
            }
            break;
        case FireStep::Spraying: {
            // Checked before the time limit, so a fire that goes out at the last moment is still
            // reported as out.
            if (!flamesShowing(*fire_)) {
                event("fire out " + id);
                fireStep_ = FireStep::Returning;
                fireStepSince_ = now;
                break;
            }
            if (now - fireStepSince_ > kSprayGiveUp) {
                leaveFire("still burning");
                break;
            }
            // The water went off (a press that did not land): the player presses again.
            platform::GameObject* label = shown(std::string(play::kSpray) + "Label");
            const auto* text = label ? label->getComponent<platform::Text>() : nullptr;
            // The label reads "STOP" while the water runs, so pressing then would turn it off; any
            // other text means it has to be started again.
            if (text && text->text != "STOP") press(play::kSpray, "spray " + id);
            break;
        }
        case FireStep::Returning:
            // Both signs are needed before driving on: the hit count is back at zero and the main
            // canvas is active again. If they do not come within the limit, the fire is dropped so
            // the bot cannot wait here forever.
            if (GameConstants::hitCount == 0 && gpm.mainCanvas->activeInHierarchy()) {
                event("back in control after " + id);
                fire_ = nullptr;
            } else if (now - fireStepSince_ > kReturnGiveUp) {
                leaveFire("play did not resume");
            }
            break;
    }
}

// The event needs fire_ for its name, so the pointer is cleared last. The next target choice then
// goes on without this fire.
void AutoplayBot::leaveFire(const std::string& why) {
    event("leaving " + fire_->id + ": " + why);
    fire_ = nullptr;
}

}  // namespace tanker::app

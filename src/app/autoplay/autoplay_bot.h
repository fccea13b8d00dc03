#pragma once
// Plays the game as a player does, one decision per frame before the frame
// runs: answers the consent, walks the menus to the next level, buys the next
// truck when the coins allow, drives to the checkpoint the arrows point at
// (refuelling on the way when the gauge runs low, and putting out a side-task
// fire that lies on the way), closes each dialog, and on completion goes on to
// the next level. Presses go through the interface
// model's click path only; driving through the vehicle input feed only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_options.h"
#include "app/autoplay/driver.h"
#include "app/autoplay/event_log.h"
#include "level_data/game_world_data.h"
#include "level_data/route_planner.h"
#include "platform/engine.h"

namespace platform {
class VehicleController;
}

namespace tanker {
class GamePlayManager;
class Obstacles;
}  // namespace tanker

namespace tanker::app {

class AutoplayBot {
public:
    AutoplayBot(platform::Engine& engine, const level_data::GameWorldData& world, AutoplayOptions options,
                EventLog::Sink out);

    // One decision; call once per frame, before engine.step().
    void update();

    bool done() const { return done_; }
    int exitCode() const { return done_ && asked_ > 0 && completed_ >= asked_ ? 0 : 1; }
    int levelsCompleted() const { return completed_; }
    // Levels the run means to play; known once level selection has been seen.
    int levelsAsked() const { return asked_; }
    const EventLog& log() const { return log_; }
    // Ends the run as a failure from outside (e.g. out of frames).
    void abandon(const std::string& why);

private:
    void event(const std::string& text);
    platform::GameObject* shown(const std::string& name);
    // A click on the named screen object's button; false when it is not shown or not reachable.
    bool press(const std::string& name, const std::string& what = {});
    void finish(bool success, const std::string& why);

    void onSceneEntered(const std::string& scene);
    void mainMenu();
    void modeSelection();
    void levelSelection();
    void shop();
    void gamePlay();
    void drive(GamePlayManager& gpm);
    bool chooseTarget(GamePlayManager& gpm, platform::Vec3& target, std::string& what);
    // The scene's checkpoint and fuel zones, found once per scene rather than every frame.
    const std::vector<platform::Ref<Obstacles>>& zones();
    // The side-task fire worth a detour on the way from `at` to `checkpoint`; taken off the list.
    const level_data::Fire* fireOnTheWay(platform::Vec3 at, platform::Vec3 heading,
                                         platform::Vec3 checkpoint);
    bool closeToFire(platform::Vec3 at) const;
    // Standing at the fire: the spray button, then waiting for the fire to go out and play to resume.
    void tendFire(GamePlayManager& gpm, const platform::VehicleController& truck);
    bool flamesShowing(const level_data::Fire& fire);
    void leaveFire(const std::string& why);
    float coins();

    platform::Engine& engine_;
    const level_data::GameWorldData& world_;
    AutoplayOptions options_;
    EventLog log_;
    level_data::RoutePlanner planner_;
    Driver driver_;
    std::mt19937 rng_;

    std::string scene_;
    std::uint64_t sceneLoads_ = 0;
    std::map<std::string, platform::GameObject*> objects_;  // this scene's screen objects by name
    int wait_ = 0;                                          // frames before the next press
    bool done_ = false;

    int firstLevel_ = 0;  // the first level of the run
    int asked_ = 0;
    int completed_ = 0;
    int level_ = 0;  // the level being played
    std::map<int, int> failures_;

    // Shop.
    int wantedTruck_ = 0;
    int ownedBest_ = 1;
    bool playPressed_ = false;

    // Gameplay.
    GamePlayManager* gpm_ = nullptr;
    bool reported_ = false;  // this play-through's outcome is logged
    const void* targetZone_ = nullptr;
    bool refuelling_ = false;
    bool refuelSkipped_ = false;
    int checkpoints_ = 0;
    bool beforeWasCheckpoint_ = false;  // the zone driven to last was a checkpoint
    double replanAt_ = 0.0;
    double lastDriveTime_ = 0.0;
    int recoveriesSeen_ = 0;

    // Side-task fires still burning, and the one being put out.
    enum class FireStep { Driving, Stopping, Spraying, Returning };
    std::vector<const level_data::Fire*> sideFires_;
    const level_data::Fire* fire_ = nullptr;
    FireStep fireStep_ = FireStep::Driving;
    double fireStepSince_ = 0.0;
    const void* detourCheckedFor_ = nullptr;  // the checkpoint a detour was last weighed for
    const level_data::Fire* fireNodeFor_ = nullptr;
    std::optional<platform::Vec3> fireNode_;  // the road node beside that fire

    std::vector<platform::Ref<Obstacles>> zones_;
    std::uint64_t zonesScene_ = 0;  // the scene load they were found in
    std::size_t zonesObjects_ = 0;  // and its object count then
    std::vector<const Obstacles*> fuelZones_;
};

}  // namespace tanker::app

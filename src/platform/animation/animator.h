#pragma once
// Plays an AnimatorController on its object. Every frame, in its per-frame
// hook and on game time (so it stands still at time scale 0), it takes at most
// one transition whose conditions hold, moves the state's clip on and writes
// the clip's offsets onto the object and its named descendants. Properties a
// state does not animate go back to their rest pose.
//
// Then comes the inverse-kinematics pass: every other enabled component of the
// object gets onAnimatorIk(0), during which it may set IK goals; goals with a
// weight above 0 then pull the limb's end towards the goal position, blended
// by the weight. A limb posed this way gets its pre-IK pose back before the
// next update, unless something else has turned it since.
//
// Switching the object (or the animator) off and on again starts over: the
// start state, and the parameters at the controller's starting values.

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/animation/avatar_ik_goal.h"
#include "platform/animation/human_bone.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace platform {

class Transform;

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Starts over in the new controller's start state; its parameters join the current ones.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Parameters. Setting an unknown name creates it; reading one gives false or 0.
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    bool getBool(const std::string& name) const;
    // A value that is not a number is refused with an error line.
    void setFloat(const std::string& name, float value);
    float getFloat(const std::string& name) const;
    // Stays set until a transition uses it.
    void setTrigger(const std::string& name) { triggers_.insert(name); }
    void resetTrigger(const std::string& name) { triggers_.erase(name); }
    bool getTrigger(const std::string& name) const { return triggers_.count(name) != 0; }

    // Playback speed factor, 0 or more.
    float speed() const { return speed_; }
    void setSpeed(float speed);
    // The state playing; empty before the first update or without a controller.
    std::string currentState() const;
    // Seconds of game time (times the speeds) in the current state.
    float stateTime() const { return stateTime_; }
    // Jumps to a state from its start; an unknown name gives an error line and changes nothing.
    void play(const std::string& state);

    // Humanoid bones: the mapped transform, else the first descendant named after the bone
    // (humanBoneName), inactive ones included; nullptr when there is neither.
    void setBoneMapping(HumanBone bone, Transform& target);
    Transform* getBoneTransform(HumanBone bone) const;

    // IK goals, accepted only during the IK pass (onAnimatorIk); reset to weight 0 before each pass.
    void setIKPositionWeight(AvatarIKGoal goal, float weight);
    void setIKPosition(AvatarIKGoal goal, Vec3 position);
    float getIKPositionWeight(AvatarIKGoal goal) const { return goals_[index(goal)].weight; }
    Vec3 getIKPosition(AvatarIKGoal goal) const { return goals_[index(goal)].position; }
    bool inIkPass() const { return inIkPass_; }

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    struct Binding {
        std::string path;
        Ref<Transform> target;
        Vec3 restPosition{0.0f};
        Quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 restScale{1.0f};
        // Per property: animated by some state so far, and by the state playing now.
        std::array<bool, 3> touched{};
        std::array<bool, 3> usedNow{};
    };
    struct IkGoal {
        float weight = 0.0f;
        Vec3 position{0.0f};
    };
    struct PosedBone {
        Ref<Transform> bone;
        Quat before;
        Quat after;
    };

    static std::size_t index(AvatarIKGoal goal) { return static_cast<std::size_t>(goal); }
    void resetParameters();
    void enter(int state);
    void takeTransition();
    bool holds(const AnimatorController::Condition& c) const;
    void sample();
    Binding* bind(const std::string& path);
    Transform* resolve(const std::string& path) const;
    void restoreIkPose();
    void ikPass();
    void applyGoal(AvatarIKGoal goal);
    bool acceptIk(const char* what);

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::set<std::string, std::less<>> triggers_;
    float speed_ = 1.0f;
    int state_ = -1;
    float stateTime_ = 0.0f;
    bool startOver_ = false;

    std::vector<Binding> bindings_;
    std::set<std::string> reportedMissing_;
    std::map<HumanBone, Ref<Transform>> boneMap_;

    std::array<IkGoal, 4> goals_{};
    std::vector<PosedBone> posed_;
    bool inIkPass_ = false;
    bool reportedIkOutsidePass_ = false;
};

}  // namespace platform

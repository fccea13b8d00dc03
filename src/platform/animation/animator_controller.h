#pragma once
// The description of an animation state machine, shared by the animators
// that use it: parameters with their starting values, states that each play a
// clip, and transitions between states on parameter conditions. Transitions
// are instant. Building it wrongly (an unknown state, a duplicate name) throws
// std::invalid_argument, so a scene fails where it is built.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace platform {

class AnimatorController {
public:
    enum class ParameterType { Bool, Float, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        bool boolValue = false;
        float floatValue = 0.0f;
    };
    enum class ConditionMode { IfTrue, IfFalse, Greater, Less, Trigger };
    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::IfTrue;
        float threshold = 0.0f;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1.0f;
    };
    struct Transition {
        // Empty: from any state (but never into the state it comes from).
        std::string from;
        std::string to;
        // All must hold; none: only the exit time decides.
        std::vector<Condition> conditions;
        // Only once this much of the source state's clip has played (1 = its end).
        std::optional<float> exitTime;
    };

    AnimatorController() = default;

    // The first state added is where an animator starts.
    AnimatorController& addState(std::string name, AnimationClip clip, float speed = 1.0f);
    AnimatorController& setDefaultState(const std::string& name);
    AnimatorController& addBool(std::string name, bool initial = false);
    AnimatorController& addFloat(std::string name, float initial = 0.0f);
    AnimatorController& addTrigger(std::string name);
    // Checked in the order added; the first whose conditions hold is taken, one per frame.
    AnimatorController& addTransition(Transition transition);

    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    // -1 when there is no such state.
    int stateIndex(const std::string& name) const;
    int defaultState() const { return defaultState_; }

    // Two states switched by one bool: `whenFalse` (the start) while it is false, `whenTrue` while true.
    static std::shared_ptr<AnimatorController> boolSwitch(const std::string& parameter,
                                                          AnimationClip whenFalse, AnimationClip whenTrue);

private:
    void addParameter(Parameter p);

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<Parameter> parameters_;
    int defaultState_ = -1;
};

}  // namespace platform

/*
 * Fills the lists of states, parameters and transitions that describe a state machine, checking
 * each entry before it is stored, so a rejected one leaves the lists as they were. Entries refer
 * to states by name, and stateIndex turns a name into a list position. States must therefore be
 * added before the transitions or the setDefaultState call that name them. Parameters may come
 * later, since conditions are stored without looking their names up.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

// States are only ever appended, so an index handed out by stateIndex stays valid as more are
// added.
AnimatorController& AnimatorController::addState(std::string name, AnimationClip clip, float speed) {
    if (name.empty()) throw std::invalid_argument("animator state needs a name");
    if (stateIndex(name) >= 0) throw std::invalid_argument("animator state '" + name + "' exists already");
    // NaN compares false with everything, so the sign test alone would let it through; 0 is
    // accepted.
    if (!std::isfinite(speed) || speed < 0.0f) {
        throw std::invalid_argument("animator state '" + name + "': speed must be finite and not negative");
    }
    states_.push_back({std::move(name), std::make_shared<const AnimationClip>(std::move(clip)), speed});
    // Only the first state finds -1 here; later ones leave the chosen default alone.
    if (defaultState_ < 0) defaultState_ = 0;
    return *this;
}

AnimatorController& AnimatorController::setDefaultState(const std::string& name) {
    const int i = stateIndex(name);
    if (i < 0) throw std::invalid_argument("no animator state '" + name + "' to start in");
    defaultState_ = i;
    return *this;
}

// Names are unique across all types: a bool and a trigger cannot share one.
void AnimatorController::addParameter(Parameter p) {
    if (p.name.empty()) throw std::invalid_argument("animator parameter needs a name");
    const bool taken = std::any_of(parameters_.begin(), parameters_.end(),
                                   [&](const Parameter& q) { return q.name == p.name; });
    if (taken) throw std::invalid_argument("animator parameter '" + p.name + "' exists already");
    parameters_.push_back(std::move(p));
}

AnimatorController& AnimatorController::addBool(std::string name, bool initial) {
    addParameter({std::move(name), ParameterType::Bool, initial, 0.0f});
    return *this;
}

AnimatorController& AnimatorController::addFloat(std::string name, float initial) {
    addParameter({std::move(name), ParameterType::Float, false, initial});
    return *this;
}

AnimatorController& AnimatorController::addTrigger(std::string name) {
    addParameter({std::move(name), ParameterType::Trigger, false, 0.0f});
    return *this;
}

// An empty source skips the check because it stands for any state, while an empty target always
// throws, as addState refuses empty names.
AnimatorController& AnimatorController::addTransition(Transition transition) {
    if (!transition.from.empty() && stateIndex(transition.from) < 0) {
        throw std::invalid_argument("animator transition from unknown state '" + transition.from + "'");
    }
    if (stateIndex(transition.to) < 0) {
        throw std::invalid_argument("animator transition to unknown state '" + transition.to + "'");
    }
    // Finite values below 0 or above 1 pass.
    if (transition.exitTime && !std::isfinite(*transition.exitTime)) {
        throw std::invalid_argument("animator transition to '" + transition.to +
                                    "': exit time must be finite");
    }
    transitions_.push_back(std::move(transition));
    return *this;
}

int AnimatorController::stateIndex(const std::string& name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// For the parameter "open" the states are "open false" and "open true". The false state is added
// first, which makes it the default. Neither transition has an exit time, so a switch does not
// wait for the clip to end.
std::shared_ptr<AnimatorController> AnimatorController::boolSwitch(const std::string& parameter,
                                                                   AnimationClip whenFalse,
                                                                   AnimationClip whenTrue) {
    auto c = std::make_shared<AnimatorController>();
    const std::string off = parameter + " false";
    const std::string on = parameter + " true";
    c->addBool(parameter)
        .addState(off, std::move(whenFalse))
        .addState(on, std::move(whenTrue))
        .addTransition({off, on, {{parameter, ConditionMode::IfTrue}}, std::nullopt})
        .addTransition({on, off, {{parameter, ConditionMode::IfFalse}}, std::nullopt});
    return c;
}

}  // namespace platform

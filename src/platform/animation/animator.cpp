/*
 * Poses an object and its descendants from a controller's state machine, then bends limbs towards
 * IK goals. Each update takes back the last IK turns, takes at most one transition, advances the
 * state's time and writes the clip's offsets onto stored rest poses. After that the object's other
 * components may set goals, which are applied on top of the clip. Bindings keep the rest poses
 * across state and controller changes, so offsets do not add up from frame to frame.
 */
#include "platform/animation/animator.h"

#include <cmath>
#include <functional>

#include "platform/animation/two_bone_ik.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"

namespace platform {

namespace {

struct Limb {
    HumanBone upper;
    HumanBone lower;
    HumanBone end;
};

Limb limbOf(AvatarIKGoal goal) {
    switch (goal) {
        case AvatarIKGoal::LeftFoot:
            return {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot};
        case AvatarIKGoal::RightFoot:
            return {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot};
        case AvatarIKGoal::LeftHand:
            return {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand};
        case AvatarIKGoal::RightHand:
            return {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand};
    }
    // Reached only by a value outside the four goals; it is treated as the right hand.
    return {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand};
}

// Depth first: a child's whole subtree is searched before its next sibling, so with duplicate
// names the first in that order wins. The root itself is not compared.
Transform* findDescendant(const Transform& root, std::string_view name) {
    for (Transform* c : root.children()) {
        if (c->gameObject().name() == name) return c;
        if (Transform* deeper = findDescendant(*c, name)) return deeper;
    }
    return nullptr;
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    setController(std::move(controller));
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // -1 means no state has been entered; the next onUpdate enters the controller's default state.
    state_ = -1;
    stateTime_ = 0.0f;
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) {
        // try_emplace keeps a value that is already there, so parameters set before the controller
        // was assigned survive. resetParameters overwrites them instead.
        if (p.type == AnimatorController::ParameterType::Bool) bools_.try_emplace(p.name, p.boolValue);
        if (p.type == AnimatorController::ParameterType::Float) floats_.try_emplace(p.name, p.floatValue);
    }
}

void Animator::resetParameters() {
    bools_.clear();
    floats_.clear();
    triggers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) {
        if (p.type == AnimatorController::ParameterType::Bool) bools_[p.name] = p.boolValue;
        if (p.type == AnimatorController::ParameterType::Float) floats_[p.name] = p.floatValue;
    }
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::setFloat(const std::string& name, float value) {
    // NaN compares false with every threshold, so neither Greater nor Less could hold for it.
    // Infinity is accepted.
    if (std::isnan(value)) {
        log().error("Animator on '" + gameObject().name() + "': refused a value for '" + name +
                    "' that is not a number");
        return;
    }
    floats_[name] = value;
}

float Animator::getFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

// Negative speeds become 0, so state time does not run backwards. At 0 the state machine stands
// still, but sampling and the IK pass go on.
void Animator::setSpeed(float speed) {
    if (std::isnan(speed)) return;
    speed_ = speed < 0.0f ? 0.0f : speed;
}

// Empty until the first update or a successful play has entered a state.
std::string Animator::currentState() const {
    if (!controller_ || state_ < 0) return {};
    return controller_->states()[static_cast<std::size_t>(state_)].name;
}

// An unknown name leaves the current state running; naming the current state restarts it. The pose
// follows at the next onUpdate, where a transition may already leave the new state before it is
// sampled.
void Animator::play(const std::string& state) {
    const int i = controller_ ? controller_->stateIndex(state) : -1;
    if (i < 0) {
        log().error("Animator on '" + gameObject().name() + "' has no state '" + state + "'");
        return;
    }
    enter(i);
}

void Animator::enter(int state) {
    state_ = state;
    stateTime_ = 0.0f;
}

// ---- state machine --------------------------------------------------------

bool Animator::holds(const AnimatorController::Condition& c) const {
    using Mode = AnimatorController::ConditionMode;
    // Both comparisons are strict, so a value equal to the threshold meets neither. Testing a
    // trigger does not use it up; takeTransition does that.
    switch (c.mode) {
        case Mode::IfTrue:
            return getBool(c.parameter);
        case Mode::IfFalse:
            return !getBool(c.parameter);
        case Mode::Greater:
            return getFloat(c.parameter) > c.threshold;
        case Mode::Less:
            return getFloat(c.parameter) < c.threshold;
        case Mode::Trigger:
            return getTrigger(c.parameter);
    }
    return false;
}

// The first transition in the controller's order whose tests all pass is taken, so that order is
// the priority.
void Animator::takeTransition() {
    const auto& states = controller_->states();
    const auto& current = states[static_cast<std::size_t>(state_)];
    for (const auto& t : controller_->transitions()) {
        // An empty from matches any state except the target itself, which would otherwise restart
        // every frame while its conditions hold. A transition that names the same state at both
        // ends is still allowed.
        if (t.from.empty() ? t.to == current.name : t.from != current.name) continue;
        if (t.exitTime) {
            const float length = current.clip->length();
            // Exit time is a fraction of the clip: 0.75 of a 2 second clip is reached at 1.5.
            // State time is not wrapped, so on a looping clip an exit time of 3 waits for three
            // rounds. A clip without length counts as played once.
            const float played = length > 0.0f ? stateTime_ / length : 1.0f;
            if (played < *t.exitTime) continue;
        }
        bool all = true;
        for (const auto& c : t.conditions) all = all && holds(c);
        if (!all) continue;
        // Triggers are used up only once every condition has passed; clearing them earlier would
        // lose one whose transition is still waiting for another condition.
        for (const auto& c : t.conditions) {
            if (c.mode == AnimatorController::ConditionMode::Trigger) triggers_.erase(c.parameter);
        }
        enter(controller_->stateIndex(t.to));
        return;
    }
}

// ---- clips ----------------------------------------------------------------

Transform* Animator::resolve(const std::string& path) const {
    Transform* at = &transform();
    std::size_t start = 0;
    // Takes one name per round: "Arm/Hand" finds Arm, then Hand below it. An empty path skips the
    // loop and gives the animated object itself; a missing child ends it with null.
    while (at && start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t stop = slash == std::string::npos ? path.size() : slash;
        at = at->find(path.substr(start, stop - start));
        start = stop + 1;
    }
    return at;
}

// The rest pose is read when a path is first bound, before the clip writes to the target. If the
// target has died, the path is looked up again and the replacement gets a rest pose of its own.
// Use the returned pointer before the next bind, which may add or erase entries.
Animator::Binding* Animator::bind(const std::string& path) {
    for (auto it = bindings_.begin(); it != bindings_.end(); ++it) {
        if (it->path != path) continue;
        if (it->target.alive()) return &*it;
        bindings_.erase(it);
        break;
    }
    Transform* t = resolve(path);
    if (!t) {
        // The lookup is repeated at every sample, so a child added later is picked up, but the
        // error is logged once per path.
        if (reportedMissing_.insert(path).second) {
            log().error("Animator on '" + gameObject().name() + "': a clip animates '" + path +
                        "', which is not there");
        }
        return nullptr;
    }
    Binding b;
    b.path = path;
    b.target = Ref<Transform>(*t);
    b.restPosition = t->localPosition();
    b.restRotation = t->localRotation();
    b.restScale = t->localScale();
    bindings_.push_back(b);
    return &bindings_.back();
}

void Animator::sample() {
    const auto& state = controller_->states()[static_cast<std::size_t>(state_)];
    const AnimationClip& clip = *state.clip;
    const float t = clip.clipTime(stateTime_);
    // usedNow covers this sample only, while touched remembers every property a clip has ever
    // moved on this target.
    for (Binding& b : bindings_) b.usedNow = {};
    for (const auto& track : clip.tracks()) {
        Binding* b = bind(track.target);
        if (!b) continue;
        Transform& target = *b->target.rawIfAlive();
        const auto p = static_cast<std::size_t>(track.property);
        b->touched[p] = true;
        b->usedNow[p] = true;
        switch (track.property) {
            // Each write starts from the rest pose, not from the last frame's pose. If two tracks
            // drive the same property, the later one wins.
            case AnimatedProperty::Position:
                target.setLocalPosition(b->restPosition + AnimationClip::sampleVector(track, t));
                break;
            case AnimatedProperty::Rotation:
                target.setLocalRotation(b->restRotation * AnimationClip::sampleRotation(track, t));
                break;
            case AnimatedProperty::Scale:
                target.setLocalScale(b->restScale * AnimationClip::sampleVector(track, t));
                break;
        }
    }
    // Properties moved by an earlier clip but not by this one go back to rest; otherwise an arm
    // raised in one state would stay up in the next. The indices 0, 1 and 2 follow the order of
    // AnimatedProperty.
    for (Binding& b : bindings_) {
        Transform* target = b.target.rawIfAlive();
        if (!target) continue;
        if (b.touched[0] && !b.usedNow[0]) target->setLocalPosition(b.restPosition);
        if (b.touched[1] && !b.usedNow[1]) target->setLocalRotation(b.restRotation);
        if (b.touched[2] && !b.usedNow[2]) target->setLocalScale(b.restScale);
    }
}

// ---- bones and IK ---------------------------------------------------------

void Animator::setBoneMapping(HumanBone bone, Transform& target) {
    boneMap_[bone] = Ref<Transform>(target);
}

Transform* Animator::getBoneTransform(HumanBone bone) const {
    // A mapping whose transform has died falls back to the search by name.
    if (auto it = boneMap_.find(bone); it != boneMap_.end() && it->second.alive())
        return it->second.rawIfAlive();
    return findDescendant(transform(), humanBoneName(bone));
}

// Goals count only while ikPass is calling the handlers; the first call outside it is logged,
// later ones are dropped silently.
bool Animator::acceptIk(const char* what) {
    if (inIkPass_) return true;
    if (!reportedIkOutsidePass_) {
        reportedIkOutsidePass_ = true;
        log().error("Animator on '" + gameObject().name() + "': " + what +
                    " is only taken during the IK pass (onAnimatorIk)");
    }
    return false;
}

void Animator::setIKPositionWeight(AvatarIKGoal goal, float weight) {
    if (!acceptIk("setIKPositionWeight")) return;
    if (std::isnan(weight)) {
        log().error("Animator on '" + gameObject().name() + "': refused an IK weight that is not a number");
        return;
    }
    goals_[index(goal)].weight = clamp01(weight);
}

void Animator::setIKPosition(AvatarIKGoal goal, Vec3 position) {
    if (!acceptIk("setIKPosition")) return;
    if (!finite(position)) {
        log().error("Animator on '" + gameObject().name() + "': refused an IK position that is not finite");
        return;
    }
    goals_[index(goal)].position = position;
}

// Undone newest first, so a bone turned by two goals steps back through both to its pose before
// IK. A bone whose rotation no longer equals what IK left was turned by something else since and
// keeps that rotation.
void Animator::restoreIkPose() {
    for (auto it = posed_.rbegin(); it != posed_.rend(); ++it) {
        Transform* bone = it->bone.rawIfAlive();
        if (bone && bone->localRotation() == it->after) bone->setLocalRotation(it->before);
    }
    posed_.clear();
}

void Animator::ikPass() {
    // Weights last for one pass, so a handler must ask again every frame; positions are kept.
    for (IkGoal& g : goals_) g.weight = 0.0f;
    // Collected first, because a handler may add components while the list is being walked.
    std::vector<Component*> others;
    for (const auto& c : gameObject().components()) {
        if (c.get() != this) others.push_back(c.get());
    }
    inIkPass_ = true;
    for (Component* c : others) {
        if (!c->started() || !c->isActiveAndEnabled()) continue;
        engine().guarded(c, "onAnimatorIk", [&] { c->onAnimatorIk(0); });
    }
    inIkPass_ = false;
    // Applied after all handlers have run, so the last value set for a goal is the one used.
    for (AvatarIKGoal g :
         {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
        if (goals_[index(g)].weight > 0.0f) applyGoal(g);
    }
}

void Animator::applyGoal(AvatarIKGoal goal) {
    const Limb limb = limbOf(goal);
    Transform* upper = getBoneTransform(limb.upper);
    Transform* lower = getBoneTransform(limb.lower);
    Transform* end = getBoneTransform(limb.end);
    // Without a rig the goal is only kept, for whoever reads it.
    if (!upper || !lower || !end) return;
    const IkGoal& g = goals_[index(goal)];
    const Vec3 from = end->position();
    // The weight moves the target, not the angles: an end bone at height 1 with a goal at 2 and
    // weight 0.25 reaches for 1.25.
    const Vec3 target = from + (g.position - from) * g.weight;
    const Quat upperBefore = upper->localRotation();
    const Quat lowerBefore = lower->localRotation();
    if (!TwoBoneIk::solve(*upper, *lower, *end, target)) return;
    posed_.push_back({Ref<Transform>(*upper), upperBefore, upper->localRotation()});
    posed_.push_back({Ref<Transform>(*lower), lowerBefore, lower->localRotation()});
}

// ---- hooks ----------------------------------------------------------------

void Animator::onEnable() {
    // Coming back after a disable starts from the defaults, so parameters set in the meantime are
    // dropped. Bindings stay, which keeps an animated pose from being taken as the rest pose.
    if (!startOver_) return;
    startOver_ = false;
    resetParameters();
    state_ = -1;
    stateTime_ = 0.0f;
}

void Animator::onDisable() {
    startOver_ = true;
}

void Animator::onUpdate() {
    // Must come before sampling: bones the clip does not animate would otherwise pile up IK turns,
    // and bind could record a bent limb as its rest pose.
    restoreIkPose();
    if (controller_ && !controller_->states().empty()) {
        if (state_ < 0) enter(controller_->defaultState());
        const float dt = time().deltaTime() * speed_;
        if (dt > 0.0f) {
            takeTransition();
            // Uses the speed of the state just entered, if there was a transition. A step of 0.02
            // at animator speed 2 and state speed 0.5 adds 0.02.
            stateTime_ += dt * controller_->states()[static_cast<std::size_t>(state_)].speed;
        }
        sample();
    }
    // Runs after the clip, which would overwrite the limb rotations, and also without a
    // controller.
    ikPass();
}

}  // namespace platform

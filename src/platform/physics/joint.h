#pragma once
// Base of the joints: ties this object's Rigidbody to `connectedBody`, or to
// the world when there is none. The joint takes its rest pose from where
// both bodies are when it enters the world.
//
// When the force (or torque) the joint had to apply in a physics step exceeds
// its break force (break torque), it breaks: it leaves the world for good,
// every component on its object gets onJointBreak with that force, and the
// joint component is destroyed.

#include <limits>
#include <memory>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;
struct JointState;

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    // Empty means the world. A connected body that is later destroyed leaves the joint without effect.
    Rigidbody* connectedBody() const { return connected_.rawIfAlive(); }
    void setConnectedBody(Rigidbody* body);

    // Newtons and newton-metres; infinite by default. Must be positive (infinity allowed).
    float breakForce() const { return breakForce_; }
    void setBreakForce(float force);
    float breakTorque() const { return breakTorque_; }
    void setBreakTorque(float torque);

    // Pivot in this object's local space.
    Vec3 anchor() const { return anchor_; }
    void setAnchor(Vec3 local);

    // Force and torque on this body from the joint during the last physics step.
    Vec3 currentForce() const { return currentForce_; }
    Vec3 currentTorque() const { return currentTorque_; }
    bool isBroken() const { return broken_; }
    bool inWorld() const;

    void onEnable() override;
    void onDisable() override;

protected:
    enum class Kind { Fixed, Hinge };
    virtual Kind kind() const = 0;
    // Subclasses call this when their settings change: the joint is rebuilt from the present pose.
    void settingsChanged();
    const JointState* state() const { return state_.get(); }

private:
    friend class PhysicsWorld;
    friend struct JointState;

    // Ties the bodies if both are in the world; otherwise the joint waits.
    void buildConstraint();

    Ref<Rigidbody> connected_;
    bool connectedSet_ = false;
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();
    Vec3 anchor_{0.0f};
    Vec3 currentForce_{0.0f};
    Vec3 currentTorque_{0.0f};
    bool broken_ = false;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<JointState> state_;
};

}  // namespace platform

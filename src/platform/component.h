#pragma once
// Base of every behaviour attached to an object. All hooks are optional; the
// engine calls them in the order written down in engine.h and catches an
// authoring fault around each one.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/scheduler.h"

namespace platform {

class Collider;
class Engine;
class GameObject;
class Log;
class Time;
class Transform;
struct Collision;

// The per-frame hooks a component class has of its own; the frame's walks pass by the others.
enum FrameHook : std::uint8_t {
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    kGuiHook = 8,
    kAllFrameHooks = 15,
};

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    Log& log() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    // Sends enable or disable at once when the object is active in the scene.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool created() const { return created_; }
    bool started() const { return started_; }
    bool destroyPending() const { return destroyPending_; }
    const LifeToken& lifeToken() const { return life_; }
    // The class name as people read it ("GamePlayManager").
    std::string typeName() const;

    // Hooks, all optional.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFixedUpdate() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onGui() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onQuit() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onJointBreak(float /*breakForce*/) {}
    virtual void onParticleCollision(GameObject& /*other*/) {}
    virtual void onAnimatorIk(int /*layer*/) {}

    // Operations that delayed calls, buttons and animation events reach by name.
    void defineOperation(std::string name, std::function<void()> fn);
    template <class C>
    void defineOperation(std::string name, void (C::*fn)()) {
        C* self = static_cast<C*>(this);
        defineOperation(std::move(name), [self, fn] { (self->*fn)(); });
    }
    bool hasOperation(std::string_view name) const;
    // Runs a named operation now, under the engine's fault catch. False if there is none of that name.
    bool callOperation(std::string_view name);

    // Delayed call of a named operation after `delaySeconds` of game time. An unknown operation or a
    // delay that is not a number is one error line and schedules nothing; a negative delay counts as 0.
    void invoke(const std::string& operation, double delaySeconds);
    // Delayed call of a function, kept under `name` for traces and tests.
    void invoke(const std::string& name, double delaySeconds, std::function<void()> fn);

    // Starts a routine owned by this component; it runs at once up to its first wait. A disabled
    // component may start one; on an inactive object it is one error line and does not start.
    void startRoutine(Routine routine);
    void stopAllRoutines();
    int runningRoutines() const { return routineCount_; }

    // Which of the per-frame hooks class T (or a base between it and Component) overrides.
    template <class T>
    static constexpr std::uint8_t frameHooksOf() {
        using Plain = void (Component::*)();
        std::uint8_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::onFixedUpdate), Plain>) hooks |= kFixedUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::onUpdate), Plain>) hooks |= kUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), Plain>) hooks |= kLateUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::onGui), Plain>) hooks |= kGuiHook;
        return hooks;
    }

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineRunner;

    void scheduleCall(double delaySeconds, OperationPtr operation);

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    bool activeCached_ = false;
    std::uint8_t frameHooks_ = kAllFrameHooks;  // set by GameObject::addComponent
    std::uint64_t activeEpoch_ = 0;             // see Engine::activeInScene
    int routineCount_ = 0;
    LifeToken life_;
    std::unique_ptr<std::map<std::string, OperationPtr, std::less<>>> operations_;
};

}  // namespace platform

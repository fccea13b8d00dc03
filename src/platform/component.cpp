/*
 * Carries out what a component asks of the engine: enable and disable hooks, named operations,
 * delayed calls and routines. The engine, its log and its time are reached through the owning
 * object, so they cannot be used in a component's constructor, where owner_ is still null.
 * Operations called directly run at once, while delayed ones go to the scheduler with the time
 * they are due.
 */
#include "platform/component.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace platform {

Transform& Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->engine();
}
Log& Component::log() const {
    return engine().log();
}
const Time& Component::time() const {
    return engine().time();
}

std::string Component::typeName() const {
    // typeid of the object itself gives the most derived class, so an error line names MotionSound
    // and not Component.
    return shortTypeName(typeid(*this));
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag alone is enough here: when the object becomes active later, the engine reads it in
    // createAndEnable.
    if (!created_ || destroyPending_ || !owner_->activeInHierarchy()) return;
    Engine& eng = engine();
    if (enabled) {
        eng.guarded(this, "onEnable", [&] { onEnable(); });
        // onStart is left to the engine's runStarts, which does nothing unless this flag is up.
        if (!started_) eng.startsPending_ = true;
    } else {
        eng.guarded(this, "onDisable", [&] { onDisable(); });
    }
}

void Component::defineOperation(std::string name, std::function<void()> fn) {
    if (!operations_) operations_ = std::make_unique<std::map<std::string, OperationPtr, std::less<>>>();
    // Redefining a name puts a new Operation in the map and leaves the old one untouched for
    // whoever still holds it. The name is copied here because the next line moves it.
    auto op = std::make_shared<const Operation>(Operation{name, std::move(fn)});
    (*operations_)[std::move(name)] = std::move(op);
}

bool Component::hasOperation(std::string_view name) const {
    return operations_ && operations_->find(name) != operations_->end();
}

bool Component::callOperation(std::string_view name) {
    if (!operations_) return false;
    auto it = operations_->find(name);
    if (it == operations_->end()) return false;
    // Held here: the operation may redefine itself while it runs.
    const OperationPtr op = it->second;
    // True tells that the operation was found, whatever becomes of it while it runs.
    engine().guarded(this, name, op->fn);
    return true;
}

void Component::invoke(const std::string& operation, double delaySeconds) {
    OperationPtr op;
    if (operations_) {
        auto it = operations_->find(operation);
        if (it != operations_->end()) op = it->second;
    }
    if (!op) {
        log().error(typeName() + " on '" + owner_->name() + "' has no operation '" + operation +
                    "' to invoke");
        return;
    }
    scheduleCall(delaySeconds, std::move(op));
}

void Component::invoke(const std::string& name, double delaySeconds, std::function<void()> fn) {
    scheduleCall(delaySeconds, std::make_shared<const Operation>(Operation{name, std::move(fn)}));
}

void Component::scheduleCall(double delaySeconds, OperationPtr operation) {
    // A NaN due time would have no place in the order of the other pending calls.
    if (!std::isfinite(delaySeconds)) {
        log().error(typeName() + " on '" + owner_->name() + "' cannot invoke '" + operation->name +
                    "' after " + std::to_string(delaySeconds) + " seconds");
        return;
    }
    Engine& eng = engine();
    // Due times are in game time and follow the time scale: at 12.5 a delay of 2 is due at 14.5,
    // and a delay of -3 at 12.5.
    eng.scheduler().schedule(*this, std::move(operation), eng.time().time() + std::max(0.0, delaySeconds));
}

void Component::startRoutine(Routine routine) {
    Engine& eng = engine();
    // A disabled component may run routines; an inactive or destroyed object may not.
    if (!owner_->activeInHierarchy() || destroyPending_) {
        log().error(typeName() + " on '" + owner_->name() +
                    "' cannot start a routine while its object is inactive");
        return;
    }
    eng.routines().start(*this, std::move(routine), eng.time().time(), eng.time().frameCount(),
                         [&](std::exception_ptr e) { eng.reportFault(this, "routine", e); });
}

void Component::stopAllRoutines() {
    // The count spares a component without routines the call into the runner.
    if (routineCount_ > 0) engine().routines().stopAll(*this);
}

}  // namespace platform

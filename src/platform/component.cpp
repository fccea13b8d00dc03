#include "platform/component.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace platform {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
Log& Component::log() const { return engine().log(); }
const Time& Component::time() const { return engine().time(); }

std::string Component::typeName() const { return shortTypeName(typeid(*this)); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyPending_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!created_ || destroyPending_ || !owner_->activeInHierarchy()) return;
    Engine& eng = engine();
    if (enabled) {
        eng.guarded(this, "onEnable", [&] { onEnable(); });
        if (!started_) eng.startsPending_ = true;
    } else {
        eng.guarded(this, "onDisable", [&] { onDisable(); });
    }
}

void Component::defineOperation(std::string name, std::function<void()> fn) {
    if (!operations_) operations_ = std::make_unique<std::map<std::string, std::function<void()>, std::less<>>>();
    (*operations_)[std::move(name)] = std::move(fn);
}

bool Component::hasOperation(std::string_view name) const {
    return operations_ && operations_->find(name) != operations_->end();
}

bool Component::callOperation(std::string_view name) {
    if (!operations_) return false;
    auto it = operations_->find(name);
    if (it == operations_->end()) return false;
    auto fn = it->second;
    engine().guarded(this, name, fn);
    return true;
}

void Component::invoke(const std::string& operation, double delaySeconds) {
    if (!hasOperation(operation)) {
        log().error(typeName() + " on '" + owner_->name() + "' has no operation '" + operation + "' to invoke");
        return;
    }
    auto fn = operations_->find(operation)->second;
    invoke(operation, delaySeconds, std::move(fn));
}

void Component::invoke(const std::string& name, double delaySeconds, std::function<void()> fn) {
    Engine& eng = engine();
    eng.scheduler().schedule(*this, name, eng.time().time() + delaySeconds, std::move(fn));
}

void Component::startRoutine(Routine routine) {
    Engine& eng = engine();
    if (!isActiveAndEnabled() && !(owner_->activeInHierarchy() && !destroyPending_)) {
        log().error(typeName() + " on '" + owner_->name() + "' cannot start a routine while its object is inactive");
        return;
    }
    eng.routines().start(*this, std::move(routine), eng.time().time(),
                         [&](std::exception_ptr e) { eng.reportFault(this, "routine", e); });
}

void Component::stopAllRoutines() {
    if (routineCount_ > 0) engine().routines().stopAll(*this);
}

}  // namespace platform

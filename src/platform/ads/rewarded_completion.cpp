#include "platform/ads/rewarded_completion.h"

#include <algorithm>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace platform {

// The most derived object's address, so a key made from `this` inside a game component matches.
const void* RewardedCompletion::keyOf(const Component& owner) {
    return dynamic_cast<const void*>(&owner);
}

bool RewardedCompletion::ownerGoing(const Component& owner) {
    if (owner.destroyPending()) return true;
    for (const GameObject* o = &owner.gameObject(); o; o = o->parentObject()) {
        if (o->destroyPending()) return true;
    }
    return false;
}

void RewardedCompletion::dropDead() {
    // A dead owner's address may be reused by a new component; its old registrations must not count.
    std::erase_if(registrations_, [](const Registration& r) { return !r.alive(); });
}

void RewardedCompletion::addHandler(const Component& owner, std::string name, std::function<void()> fn) {
    dropDead();
    Registration r;
    r.id = ++lastId_;
    r.key = HandlerKey{keyOf(owner), std::move(name)};
    r.component = &owner;
    r.life = owner.lifeToken().watch();
    r.fn = std::move(fn);
    registrations_.push_back(std::move(r));
}

void RewardedCompletion::addHandler(HandlerKey key, std::function<void()> fn) {
    dropDead();
    Registration r;
    r.id = ++lastId_;
    r.key = std::move(key);
    r.fn = std::move(fn);
    registrations_.push_back(std::move(r));
}

bool RewardedCompletion::removeHandler(const Component& owner, std::string_view name) {
    return removeHandler(keyOf(owner), name);
}

bool RewardedCompletion::removeHandler(const void* owner, std::string_view name) {
    dropDead();
    // The newest registration goes first; which one does not change what an event pays.
    for (auto it = registrations_.rbegin(); it != registrations_.rend(); ++it) {
        if (it->key.owner == owner && it->key.name == name) {
            registrations_.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

int RewardedCompletion::registrationCount(const Component& owner, std::string_view name) const {
    return registrationCount(keyOf(owner), name);
}

int RewardedCompletion::registrationCount(const void* owner, std::string_view name) const {
    return static_cast<int>(std::count_if(
        registrations_.begin(), registrations_.end(),
        [&](const Registration& r) { return r.alive() && r.key.owner == owner && r.key.name == name; }));
}

int RewardedCompletion::registrationCount() const {
    return static_cast<int>(std::count_if(registrations_.begin(), registrations_.end(),
                                          [](const Registration& r) { return r.alive(); }));
}

void RewardedCompletion::raise(Engine& engine) {
    dropDead();
    // A handler usually withdraws itself; working from a copy keeps every call of this event.
    const std::vector<Registration> snapshot = registrations_;
    for (const Registration& r : snapshot) {
        // An earlier handler may have destroyed this one's owner.
        if (!r.alive()) continue;
        engine.guarded(const_cast<Component*>(r.component), "rewarded completion", r.fn);
    }
}

}  // namespace platform

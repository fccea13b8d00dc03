#pragma once
// The event raised each time a rewarded video has been watched to the end.
// Registrations count: a handler added twice runs twice per event, and each
// removal takes away one registration. A handler whose owning component has
// been destroyed is never called.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/handler_key.h"

namespace platform {

class Component;
class Engine;

class RewardedCompletion {
public:
    // One more call of `fn` per event, under the key (owner, name); it dies with `owner`.
    void addHandler(const Component& owner, std::string name, std::function<void()> fn);
    // For owners that are not components; such a registration lives until it is removed.
    void addHandler(HandlerKey key, std::function<void()> fn);

    // Removes one registration of the handler; false when it had none.
    bool removeHandler(const Component& owner, std::string_view name);
    bool removeHandler(const void* owner, std::string_view name);
    bool removeHandler(const HandlerKey& key) { return removeHandler(key.owner, key.name); }

    int registrationCount(const Component& owner, std::string_view name) const;
    int registrationCount(const void* owner, std::string_view name) const;
    int registrationCount(const HandlerKey& key) const { return registrationCount(key.owner, key.name); }
    // Every live registration of every handler.
    int registrationCount() const;

    // Calls every registration in place when the event comes, oldest first, each under the
    // engine's fault catch. Registrations added or removed by a handler count from the next event.
    void raise(Engine& engine);

private:
    struct Registration {
        std::uint64_t id = 0;
        HandlerKey key;
        const Component* component = nullptr;
        std::weak_ptr<void> life;
        std::function<void()> fn;
        // The life token is asked first: once it has expired the component is freed memory.
        bool alive() const { return component == nullptr || (!life.expired() && !ownerGoing(*component)); }
    };

    static const void* keyOf(const Component& owner);
    // Destroyed this frame: still in memory until the frame ends, but no longer part of the game.
    static bool ownerGoing(const Component& owner);
    void dropDead();

    std::vector<Registration> registrations_;
    std::uint64_t lastId_ = 0;
};

}  // namespace platform

#pragma once
// The listeners of one interface event (a click, a new slider value). A fire
// reaches the listeners in the order they were added, each under the engine's
// fault catch, so a throwing listener logs one error and the next still runs.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/ref.h"

namespace platform {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId addListener(Listener fn) {
        const ListenerId id = ++lastId_;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    // A method of a scene component; following the reference when the component is gone is an
    // authoring fault, as everywhere else. The method may take the event's arguments or none.
    template <class T, class Method>
    ListenerId addListener(Ref<T> target, Method method) {
        return addListener([target, method](Args... args) {
            T& t = target.get();
            if constexpr (std::is_invocable_v<Method, T&, Args...>) {
                std::invoke(method, t, args...);
            } else {
                std::invoke(method, t);
            }
        });
    }
    bool removeListener(ListenerId id) {
        const auto before = listeners_.size();
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
        return listeners_.size() != before;
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Fires the event for `owner`; a fault is reported as "<owner type> on '<object>' in <what>".
    void invoke(Component& owner, std::string_view what, Args... args) {
        // Listeners added during the fire wait for the next one; removed ones are skipped.
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            const bool still = std::any_of(listeners_.begin(), listeners_.end(),
                                           [&](const Entry& l) { return l.id == e.id; });
            if (!still) continue;
            owner.engine().guarded(&owner, what, [&] { e.fn(args...); });
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace platform

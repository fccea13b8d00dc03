#pragma once
// Delayed calls: a named operation of a component, due after a delay in game
// seconds. None is cancelled by the game; they run even while their object is
// inactive, and end with their component (or its scene).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Component;

class Scheduler {
public:
    struct Pending {
        const Component* owner;
        std::string name;
        double due;
    };

    void schedule(Component& owner, std::string name, double due, std::function<void()> fn);
    // Runs every call due at `now` that was scheduled before this step began, oldest due first,
    // ties in the order scheduled. `run` wraps each call (the engine's fault catch).
    void runDue(double now, const std::function<void(Component&, const std::string&, const std::function<void()>&)>& run);
    // Drops calls whose component is gone.
    void purgeDead();
    void clear() { heap_.clear(); }

    std::size_t size() const { return heap_.size(); }
    // Live pending calls in due order (for tests and traces).
    std::vector<Pending> pending() const;
    std::size_t countFor(const Component& owner, const std::string& name) const;

private:
    struct Entry {
        double due;
        std::uint64_t seq;
        Component* owner;
        std::weak_ptr<void> life;
        std::string name;
        std::function<void()> fn;
    };
    static bool later(const Entry& a, const Entry& b);

    std::vector<Entry> heap_;
    std::uint64_t nextSeq_ = 0;
};

}  // namespace platform

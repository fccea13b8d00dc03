#pragma once
// Delayed calls: a named operation of a component, due after a delay in game
// seconds. None is cancelled by the game; they run even while their object is
// inactive, and end with their component (or its scene): once a component or
// its object is destroyed, its calls never run, not even later in that frame.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class Component;

// What a delayed call runs: an operation's name and function, shared by its pending calls, so
// that a call keeps both even if its component redefines the operation meanwhile.
struct Operation {
    std::string name;
    std::function<void()> fn;
};
using OperationPtr = std::shared_ptr<const Operation>;

class Scheduler {
public:
    using RunCall = std::function<void(Component&, const std::string&, const std::function<void()>&)>;

    struct Pending {
        const Component* owner;
        std::string name;
        double due;
    };

    // A due time that is not a number is ignored: it has no place in the order.
    void schedule(Component& owner, OperationPtr operation, double due);
    void schedule(Component& owner, std::string name, double due, std::function<void()> fn);
    // Runs every call due at `now` that was scheduled before this step began, oldest due first,
    // ties in the order scheduled. `run` wraps each call (the engine's fault catch).
    void runDue(double now, const RunCall& run);
    // Drops calls whose component is gone.
    void purgeDead();
    void clear();

    // Calls kept, including those of components destroyed since the last purge.
    std::size_t size() const { return size_; }
    // Live pending calls in due order (for tests and traces).
    std::vector<Pending> pending() const;
    std::size_t countFor(const Component& owner, const std::string& name) const;

private:
    struct Call {
        Component* owner = nullptr;
        std::weak_ptr<void> life;
        OperationPtr op;
    };
    // The calls of one due time, in the order scheduled. Buckets are kept and reused; only the
    // distinct due times are ordered, so a burst of calls at a few times costs no sorting.
    struct Bucket {
        double due = 0.0;
        std::vector<Call> calls;
        std::size_t next = 0;  // first call not yet run, while the bucket runs
    };
    static bool alive(const Call& c);
    std::uint32_t bucketFor(double due);
    void forgetDueTimes() { dueCache_.fill(CachedDue{}); }
    void freeBucket(std::uint32_t index);
    bool earlier(std::uint32_t a, std::uint32_t b) const { return buckets_[a].due < buckets_[b].due; }
    void pushDue(std::uint32_t index);
    std::uint32_t popDue();
    // Pending buckets, then running ones, each in due order.
    template <class F>
    void forEachCall(F f) const;

    std::vector<Bucket> buckets_;
    std::vector<std::uint32_t> freeBuckets_;
    std::unordered_map<std::uint64_t, std::uint32_t> byDue_;  // bits of the due time -> bucket
    std::vector<std::uint32_t> dueHeap_;                      // pending buckets, earliest on top
    std::vector<std::uint32_t> running_;                      // buckets taken out by runDue
    // Recent due times and their buckets, before the map: calls come in runs of a few delays.
    struct CachedDue {
        std::uint64_t bits = 0;
        std::uint32_t bucket = UINT32_MAX;
    };
    std::array<CachedDue, 256> dueCache_{};
    std::size_t size_ = 0;
    bool dropRunning_ = false;
};

}  // namespace platform

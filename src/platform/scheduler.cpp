#include "platform/scheduler.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/component.h"
#include "platform/game_object.h"

namespace platform {

namespace {
// Game time is a sum of frame times: 120 frames of 1/60 s fall a hair short of 2 s. A call due
// at 2 s belongs to that frame all the same.
constexpr double kDueTolerance = 1e-9;
// A bucket that once held a burst gives its memory back when it is freed.
constexpr std::size_t kKeptCapacity = 4096;
}  // namespace

bool Scheduler::alive(const Call& c) {
    if (!c.op || c.life.expired()) return false;
    return !c.owner->destroyPending() && !c.owner->gameObject().destroyedInHierarchy();
}

void Scheduler::pushDue(std::uint32_t index) {
    dueHeap_.push_back(index);
    std::push_heap(dueHeap_.begin(), dueHeap_.end(), [this](auto a, auto b) { return earlier(b, a); });
}

std::uint32_t Scheduler::popDue() {
    std::pop_heap(dueHeap_.begin(), dueHeap_.end(), [this](auto a, auto b) { return earlier(b, a); });
    const std::uint32_t index = dueHeap_.back();
    dueHeap_.pop_back();
    return index;
}

std::uint32_t Scheduler::bucketFor(double due) {
    // 0.0 and -0.0 are one time.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(due == 0.0 ? 0.0 : due);
    CachedDue& cached = dueCache_[(bits * 0x9E3779B97F4A7C15ull) >> 56];
    if (cached.bucket != UINT32_MAX && cached.bits == bits) return cached.bucket;
    auto [it, added] = byDue_.try_emplace(bits, 0);
    if (added) {
        std::uint32_t index = 0;
        if (!freeBuckets_.empty()) {
            index = freeBuckets_.back();
            freeBuckets_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(buckets_.size());
            buckets_.emplace_back();
        }
        buckets_[index].due = due;
        buckets_[index].next = 0;
        it->second = index;
        pushDue(index);
    }
    cached = CachedDue{bits, it->second};
    return it->second;
}

void Scheduler::freeBucket(std::uint32_t index) {
    Bucket& b = buckets_[index];
    if (b.calls.capacity() > kKeptCapacity) {
        b.calls = {};
    } else {
        b.calls.clear();
    }
    b.next = 0;
    freeBuckets_.push_back(index);
}

void Scheduler::schedule(Component& owner, OperationPtr operation, double due) {
    if (std::isnan(due) || !operation) return;
    const std::uint32_t index = bucketFor(due);
    buckets_[index].calls.push_back(Call{&owner, owner.lifeToken().watch(), std::move(operation)});
    ++size_;
}

void Scheduler::schedule(Component& owner, std::string name, double due, std::function<void()> fn) {
    schedule(owner, std::make_shared<const Operation>(Operation{std::move(name), std::move(fn)}), due);
}

void Scheduler::runDue(double now, const RunCall& run) {
    // The due buckets are taken out before any call runs: calls scheduled meanwhile go to new
    // buckets and wait for the next frame, even with a delay of 0.
    const double limit = now + kDueTolerance;
    running_.clear();
    while (!dueHeap_.empty() && buckets_[dueHeap_.front()].due <= limit) {
        const std::uint32_t index = popDue();
        const double due = buckets_[index].due;
        byDue_.erase(std::bit_cast<std::uint64_t>(due == 0.0 ? 0.0 : due));
        running_.push_back(index);
    }
    if (running_.empty()) return;
    forgetDueTimes();
    dropRunning_ = false;
    for (std::size_t r = 0; r < running_.size() && !dropRunning_; ++r) {
        const std::uint32_t index = running_[r];
        // Indexed afresh each time: a call may schedule others, which can move the buckets.
        while (!dropRunning_ && buckets_[index].next < buckets_[index].calls.size()) {
            Bucket& b = buckets_[index];
            Call call = std::move(b.calls[b.next++]);
            --size_;
            if (!alive(call)) continue;
            run(*call.owner, call.op->name, call.op->fn);
        }
    }
    for (const std::uint32_t index : running_) {
        // Calls left over after a clear() were already taken off the count.
        if (!dropRunning_) size_ -= buckets_[index].calls.size() - buckets_[index].next;
        freeBucket(index);
    }
    running_.clear();
    dropRunning_ = false;
}

void Scheduler::purgeDead() {
    bool emptied = false;
    for (const std::uint32_t index : dueHeap_) {
        auto& calls = buckets_[index].calls;
        const std::size_t before = calls.size();
        std::erase_if(calls, [](const Call& c) { return c.life.expired(); });
        size_ -= before - calls.size();
        emptied = emptied || calls.empty();
    }
    if (!emptied) return;
    std::erase_if(dueHeap_, [&](std::uint32_t index) {
        if (!buckets_[index].calls.empty()) return false;
        const double due = buckets_[index].due;
        byDue_.erase(std::bit_cast<std::uint64_t>(due == 0.0 ? 0.0 : due));
        freeBucket(index);
        return true;
    });
    std::make_heap(dueHeap_.begin(), dueHeap_.end(), [this](auto a, auto b) { return earlier(b, a); });
    forgetDueTimes();
}

void Scheduler::clear() {
    for (const std::uint32_t index : dueHeap_) freeBucket(index);
    dueHeap_.clear();
    byDue_.clear();
    forgetDueTimes();
    // Buckets that are running stop after the current call and are freed by runDue.
    dropRunning_ = !running_.empty();
    size_ = 0;
}

template <class F>
void Scheduler::forEachCall(F f) const {
    for (const std::uint32_t index : running_) {
        if (dropRunning_) break;
        const Bucket& b = buckets_[index];
        for (std::size_t i = b.next; i < b.calls.size(); ++i) f(b.due, b.calls[i]);
    }
    std::vector<std::uint32_t> order(dueHeap_);
    std::sort(order.begin(), order.end(), [this](auto a, auto b) { return earlier(a, b); });
    for (const std::uint32_t index : order) {
        for (const Call& c : buckets_[index].calls) f(buckets_[index].due, c);
    }
}

std::vector<Scheduler::Pending> Scheduler::pending() const {
    std::vector<Pending> out;
    forEachCall([&](double due, const Call& c) {
        if (alive(c)) out.push_back(Pending{c.owner, c.op->name, due});
    });
    return out;
}

std::size_t Scheduler::countFor(const Component& owner, const std::string& name) const {
    std::size_t n = 0;
    forEachCall([&](double, const Call& c) {
        if (c.owner == &owner && alive(c) && c.op->name == name) ++n;
    });
    return n;
}

}  // namespace platform

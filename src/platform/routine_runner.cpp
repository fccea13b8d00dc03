#include "platform/routine_runner.h"

#include <algorithm>

#include "platform/component.h"
#include "platform/game_object.h"

namespace platform {

namespace {
// As for delayed calls: a wait that ends at 0.5 s ends in the frame that reaches 0.5 s, though
// 30 frames of 1/60 s add up to a hair less.
constexpr double kWaitTolerance = 1e-9;
}  // namespace

RoutineRunner::~RoutineRunner() {
    for (Entry& e : entries_) {
        if (e.handle) e.handle.destroy();
    }
}

bool RoutineRunner::arm(Entry& e, double now, std::uint64_t frame) {
    if (e.handle.done()) return false;
    auto& p = e.handle.promise();
    e.waitsFrame = p.wait != Routine::promise_type::Wait::Seconds;
    e.resumeAt = e.waitsFrame ? now : now + p.seconds;
    e.armedFrame = frame;
    return true;
}

void RoutineRunner::release(Entry& e) {
    if (e.stopped) return;
    if (!e.life.expired() && e.owner->routineCount_ > 0) --e.owner->routineCount_;
    if (e.handle && std::find(running_.begin(), running_.end(), e.handle) != running_.end()) {
        e.stopped = true;
        return;
    }
    if (e.handle) e.handle.destroy();
    e.handle = {};
}

void RoutineRunner::start(Component& owner, Routine routine, double now, std::uint64_t frame,
                          const std::function<void(std::exception_ptr)>& onError) {
    Routine::Handle h = routine.release();
    if (!h) return;
    auto life = owner.lifeToken().watch();
    running_.push_back(h);
    h.resume();
    running_.pop_back();
    if (h.promise().error) {
        auto err = h.promise().error;
        h.destroy();
        onError(err);
        return;
    }
    // The first run may have deactivated or destroyed its own object, which ends the routine.
    if (life.expired() || !owner.gameObject().activeInHierarchy() || owner.destroyPending()) {
        h.destroy();
        return;
    }
    Entry e{&owner, life, h, 0.0, 0, false, false};
    if (!arm(e, now, frame)) {
        h.destroy();
        return;
    }
    ++owner.routineCount_;
    entries_.push_back(e);
}

void RoutineRunner::resumeDue(double now, std::uint64_t frame,
                              const std::function<void(Component&, std::exception_ptr)>& onError) {
    resuming_ = true;
    // Index loop: routines started while resuming are appended and wait for the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (!entries_[i].handle || entries_[i].stopped || entries_[i].armedFrame >= frame) continue;
        if (entries_[i].life.expired()) {
            entries_[i].handle.destroy();
            entries_[i].handle = {};
            continue;
        }
        if (!entries_[i].waitsFrame && now + kWaitTolerance < entries_[i].resumeAt) continue;
        Routine::Handle h = entries_[i].handle;
        running_.push_back(h);
        h.resume();
        running_.pop_back();
        Entry& e = entries_[i];  // entries_ may have grown while resuming
        if (e.stopped) {
            h.destroy();
            e.handle = {};
            continue;
        }
        if (h.promise().error) {
            auto err = h.promise().error;
            Component* owner = e.owner;
            const bool alive = !e.life.expired();
            release(e);
            if (alive) onError(*owner, err);
            continue;
        }
        if (!arm(e, now, frame)) release(e);
    }
    resuming_ = false;
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineRunner::stopAll(Component& owner) {
    for (Entry& e : entries_) {
        if (e.handle && e.owner == &owner) {
            // A routine cannot be destroyed while it is the one running; it is marked and
            // dropped when it next suspends.
            release(e);
        }
    }
    if (!resuming_) std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineRunner::purgeDead() {
    for (Entry& e : entries_) {
        if (e.handle && e.life.expired()) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

}  // namespace platform

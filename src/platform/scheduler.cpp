#include "platform/scheduler.h"

#include <algorithm>

#include "platform/component.h"

namespace platform {

bool Scheduler::later(const Entry& a, const Entry& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.seq > b.seq;
}

void Scheduler::schedule(Component& owner, std::string name, double due, std::function<void()> fn) {
    heap_.push_back(Entry{due, nextSeq_++, &owner, owner.lifeToken().watch(), std::move(name), std::move(fn)});
    std::push_heap(heap_.begin(), heap_.end(), later);
}

void Scheduler::runDue(
    double now, const std::function<void(Component&, const std::string&, const std::function<void()>&)>& run) {
    // Calls scheduled while this step runs wait for the next frame, even with a delay of 0.
    const std::uint64_t boundary = nextSeq_;
    std::vector<Entry> deferred;
    while (!heap_.empty() && heap_.front().due <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        Entry e = std::move(heap_.back());
        heap_.pop_back();
        if (e.seq >= boundary) {
            deferred.push_back(std::move(e));
            continue;
        }
        if (e.life.expired()) continue;
        run(*e.owner, e.name, e.fn);
    }
    for (Entry& e : deferred) {
        heap_.push_back(std::move(e));
        std::push_heap(heap_.begin(), heap_.end(), later);
    }
}

void Scheduler::purgeDead() {
    std::erase_if(heap_, [](const Entry& e) { return e.life.expired(); });
    std::make_heap(heap_.begin(), heap_.end(), later);
}

std::vector<Scheduler::Pending> Scheduler::pending() const {
    std::vector<Entry const*> live;
    for (const Entry& e : heap_) {
        if (!e.life.expired()) live.push_back(&e);
    }
    std::sort(live.begin(), live.end(), [](const Entry* a, const Entry* b) { return later(*b, *a); });
    std::vector<Pending> out;
    for (const Entry* e : live) out.push_back(Pending{e->owner, e->name, e->due});
    return out;
}

std::size_t Scheduler::countFor(const Component& owner, const std::string& name) const {
    return static_cast<std::size_t>(std::count_if(heap_.begin(), heap_.end(), [&](const Entry& e) {
        return e.owner == &owner && e.name == name && !e.life.expired();
    }));
}

}  // namespace platform

#pragma once
// Keeps the routines of all components and resumes those whose wait has ended.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/routine.h"

namespace platform {

class Component;

class RoutineRunner {
public:
    ~RoutineRunner();

    // Runs the routine at once up to its first wait; keeps it if it has not finished. `frame` is the
    // frame it starts in: whatever it waits for, it resumes in a later frame's routine step.
    // `onError` receives an exception that escaped the routine.
    void start(Component& owner, Routine routine, double now, std::uint64_t frame,
               const std::function<void(std::exception_ptr)>& onError);
    // The routine step of frame `frame`: resumes every routine armed in an earlier frame whose
    // wait has ended at `now`.
    void resumeDue(double now, std::uint64_t frame,
                   const std::function<void(Component&, std::exception_ptr)>& onError);
    // Ends the routines of one component (its object was deactivated or destroyed).
    void stopAll(Component& owner);
    // Ends routines whose component is gone.
    void purgeDead();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Component* owner;
        std::weak_ptr<void> life;
        Routine::Handle handle;
        double resumeAt;
        std::uint64_t armedFrame;  // the frame of its latest wait; it resumes in a later one
        bool waitsFrame;
        bool stopped;  // stopped while it was the one running; destroyed when it suspends
    };
    // Applies the routine's latest wait; false when it has finished.
    static bool arm(Entry& e, double now, std::uint64_t frame);
    void release(Entry& e);

    std::vector<Entry> entries_;
    bool resuming_ = false;
    // Routines currently on the call stack (a routine may start another); never destroyed mid-run.
    std::vector<Routine::Handle> running_;
};

}  // namespace platform

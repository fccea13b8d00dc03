#pragma once
// Routines: C++20 coroutines owned by a component that wait for game seconds
// or for the next frame. Write one as a function returning Routine:
//
//   Routine fadeOut() {
//       co_await WaitForSeconds{0.1};
//       ...
//   }
//
// and start it with Component::startRoutine(fadeOut()). It runs at once up to
// its first wait; the engine resumes it in the routine step of a later frame.
// It ends when its object is deactivated or destroyed.

#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

// Waits this many seconds of game time (stands still while the time scale is 0), and at least
// until the next frame.
struct WaitForSeconds {
    double seconds = 0.0;
};
// Waits until the routine step of the next frame.
struct NextFrame {};

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Seconds, Frame };
        Wait wait = Wait::None;
        double seconds = 0.0;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w) {
            wait = Wait::Seconds;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(NextFrame) {
            wait = Wait::Frame;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace platform

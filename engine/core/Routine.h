// Timed routines: C++20 coroutines owned by a component and resumed on game time.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

/// What a suspended routine waits for.
enum class WaitKind { NextFrame, GameTime, UnscaledTime };

/// A timed routine. Its body runs at once when called, up to its first `co_await`;
/// `Component::startRoutine` hands it to the world, which resumes it between frames
/// and destroys it when its owner's object is removed. A routine never started is
/// destroyed with this handle (its body never resumes).
class Routine {
public:
    struct promise_type {
        WaitKind kind = WaitKind::NextFrame;
        double resumeAt = 0;  // game or unscaled seconds, depending on kind
        long long startFrame = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !h_ || h_.done(); }
    Handle release() { return std::exchange(h_, {}); }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

/// Awaitable: resume at the first frame (after this one) whose game time has passed `seconds`.
struct WaitSeconds {
    double seconds;
    bool unscaled = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Awaitable: resume in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// `co_await wait(2.0)`: waits in game time (frozen while the time scale is 0).
inline WaitSeconds wait(double seconds) { return {seconds, false}; }
/// `co_await waitUnscaled(2.0)`: waits in unscaled time.
inline WaitSeconds waitUnscaled(double seconds) { return {seconds, true}; }
inline NextFrame nextFrame() { return {}; }

}  // namespace engine

// Timed sequences as C++20 coroutines. A component method returning engine::Coroutine may
//     co_await NextFrame{};            resume on the next frame
//     co_await WaitSeconds{1.5f};      resume after 1.5 s of game time (paused while time scale is 0)
//     co_await WaitUntil{[&] { return done; }};   resume on the first frame the condition holds
//     co_await result;                 an AsyncResult<T>: resume once a value arrives, yields it
// StartCoroutine runs the body at once up to its first co_await; the world resumes it after the
// frame's timers. The owning component stops it (frame destroyed, no more resumes) when its object is
// deactivated or the component is destroyed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    float seconds = 0;  // for Seconds: set by the awaitable, turned into a due time by the scheduler
    std::function<bool()> until;
};

class Coroutine {
public:
    struct promise_type {
        WaitState wait;
        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    ~Coroutine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_{};
};

struct CoroutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
template <class Self>
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) { static_cast<Self*>(this)->Fill(h.promise().wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::WaitAwaiter<NextFrame> {
    void Fill(WaitState& w) { w.kind = WaitKind::NextFrame; }
};

struct WaitSeconds : detail::WaitAwaiter<WaitSeconds> {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    void Fill(WaitState& w) {
        w.kind = WaitKind::Seconds;
        w.seconds = seconds;
    }
};

struct WaitUntil : detail::WaitAwaiter<WaitUntil> {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    void Fill(WaitState& w) {
        w.kind = WaitKind::Until;
        w.until = std::move(condition);
    }
};

// A value that arrives later (a service answer). Copies share one slot.
template <class T>
class AsyncResult {
public:
    AsyncResult() : slot_(std::make_shared<std::optional<T>>()) {}
    void Set(T value) { *slot_ = std::move(value); }
    bool Ready() const { return slot_->has_value(); }
    const T& Get() const { return **slot_; }

    bool await_ready() const noexcept { return Ready(); }
    void await_suspend(Coroutine::Handle h) {
        auto slot = slot_;
        h.promise().wait.kind = WaitKind::Until;
        h.promise().wait.until = [slot] { return slot->has_value(); };
    }
    T await_resume() const { return **slot_; }

private:
    std::shared_ptr<std::optional<T>> slot_;
};

}  // namespace engine

#pragma once
// Timed sequences: C++20 coroutines started on an owner behaviour and stepped once per frame.
//
//   Sequence Blink(GameObject& o) {
//       o.SetActive(false);
//       co_await WaitSeconds{0.5f};   // scaled clock
//       o.SetActive(true);
//   }
//   behaviour.StartSequence(Blink(obj));
//
// A sequence runs its first step at once when started. It may await another sequence,
// which then runs inline as part of it. Stopping (by the owner, or the owner being switched
// off or destroyed) ends it where it stands: nothing after the current await runs.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/engine/FramePool.h"

enum class WaitKind : uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame };

// A timed sequence: a coroutine stepped once a frame on its owner until it ends or is stopped.
class Sequence {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
        static void* operator new(std::size_t n) { return FramePool::Allocate(n); }
        static void operator delete(void* p, std::size_t n) noexcept { FramePool::Free(p, n); }

        Handle parent;             // the sequence awaiting this one, if any
        promise_type* root = this; // the started sequence this one runs inside
        // Kept on the root only:
        Handle leaf; // innermost suspended sequence, resumed next
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        int64_t stamp = 0; // frame (or end-of-frame pass) the wait was asked in
        bool done = false;
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() { Reset(); }
    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it inline until it finishes.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
        auto& child = handle_.promise();
        child.parent = awaiting;
        child.root = awaiting.promise().root;
        child.root->leaf = handle_;
        return handle_;
    }
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace SequenceDetail {
void Suspend(Sequence::Handle h, WaitKind kind, double seconds);
}

// Waits until the next frame's sequence step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { SequenceDetail::Suspend(h, WaitKind::NextFrame, 0.0); }
    void await_resume() const noexcept {}
};
// Waits the given seconds of the scaled clock (stands still while the time scale is 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        SequenceDetail::Suspend(h, WaitKind::ScaledSeconds, seconds);
    }
    void await_resume() const noexcept {}
};
// Waits the given seconds of real time.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        SequenceDetail::Suspend(h, WaitKind::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};
// Waits until this frame has been drawn.
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { SequenceDetail::Suspend(h, WaitKind::EndOfFrame, 0.0); }
    void await_resume() const noexcept {}
};

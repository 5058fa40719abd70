/*
 * Runs coroutine sequences and delayed calls on behalf of behaviours. Start runs a sequence at
 * once up to its first wait; Suspend notes that wait on the root promise, and the step functions
 * resume the root's leaf when the wait is over. Nested sequences share their root's single entry,
 * so stopping it ends the whole chain. Sequences and calls may start or stop others while running,
 * so removal is marked first and the lists are compacted later.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Time.h"

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        // A finished nested sequence passes control straight to its parent, which becomes the leaf
        // so the next resume enters there. The outermost one instead sets done and returns to
        // Resume, which destroys it.
        p.root->leaf = p.parent;
        return p.parent;
    }
    p.done = true;
    return std::noop_coroutine();
}

namespace SequenceDetail {
void Suspend(Sequence::Handle h, WaitKind kind, double seconds) {
    Sequence::promise_type& root = *h.promise().root;
    // The wait goes on the root, however deep h is nested, because Ready looks only there.
    root.leaf = h;
    root.wait = kind;
    switch (kind) {
    case WaitKind::ScaledSeconds:
        root.until = Time::time() + seconds;
        break;
    case WaitKind::RealSeconds:
        root.until = Time::realtimeSinceStartup() + seconds;
        break;
    default:
        root.until = 0.0;
        break;
    }
    root.stamp = kind == WaitKind::EndOfFrame ? Scheduler::Get().EndOfFramePass() : Time::frameCount();
}
} // namespace SequenceDetail

// Never destroyed, so nothing depends on the order statics go at exit.
Scheduler& Scheduler::Get() {
    static Scheduler* instance = new Scheduler;
    return *instance;
}

SequenceId Scheduler::Start(Behaviour* owner, Sequence sequence) {
    if (!sequence) return 0;
    if (entries_.capacity() == 0) entries_.reserve(1024);
    const SequenceId id = nextId_++;
    // From here the entry owns the coroutine frame; Destroy or Clear frees it.
    Sequence::Handle h = sequence.Release();
    h.promise().leaf = h;
    entries_.push_back(Entry{owner, h, id, false, false});
    // The sequence may already have finished when its id is returned.
    Resume(entries_.size() - 1);
    return id;
}

void Scheduler::Resume(size_t index) {
    // The promise lives in the coroutine frame, not in entries_, so this reference survives growth
    // of the vector.
    Sequence::promise_type& root = entries_[index].handle.promise();
    root.wait = WaitKind::None;
    entries_[index].active = true;
    root.leaf.resume();
    Entry& e = entries_[index]; // the vector may have grown meanwhile
    e.active = false;
    if (root.done || e.stopped) Destroy(e);
}

// A coroutine frame can't be destroyed while it is executing. An active entry is only marked
// stopped here, and Resume calls again once control is back.
void Scheduler::Destroy(Entry& e) {
    e.stopped = true;
    if (e.handle && !e.active) {
        e.handle.destroy();
        e.handle = {};
        dirty_ = true;
    }
}

void Scheduler::Stop(SequenceId id) {
    for (Entry& e : entries_)
        if (e.id == id && e.handle) Destroy(e);
    CompactIfIdle();
}

void Scheduler::StopAll(const Behaviour* owner) {
    for (Entry& e : entries_)
        if (e.owner == owner && e.handle) Destroy(e);
    CompactIfIdle();
}

bool Scheduler::IsRunning(SequenceId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& e) { return e.id == id && e.handle && !e.stopped; });
}

size_t Scheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const Entry& e) { return e.handle && !e.stopped; }));
}

bool Scheduler::Ready(const Sequence::promise_type& root) const {
    switch (root.wait) {
    case WaitKind::NextFrame:
        // The frame must have moved on, so a wait of 0 seconds taken in frame 10 resumes in frame
        // 11 at the earliest. End-of-frame waits fall to the default and are left to
        // StepEndOfFrame.
        return Time::frameCount() > root.stamp;
    case WaitKind::ScaledSeconds:
        return Time::frameCount() > root.stamp && Time::time() >= root.until;
    case WaitKind::RealSeconds:
        return Time::frameCount() > root.stamp && Time::realtimeSinceStartup() >= root.until;
    default:
        return false;
    }
}

void Scheduler::StepSequences() {
    ++depth_;
    // Fixed before the loop: sequences started during it have already had their first run and wait
    // for a later step.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (!e.handle || e.stopped) continue;
        if (Ready(e.handle.promise())) Resume(i);
    }
    --depth_;
    CompactIfIdle();
}

void Scheduler::StepEndOfFrame() {
    ++depth_;
    const int64_t pass = ++endOfFramePass_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (!e.handle || e.stopped) continue;
        const auto& root = e.handle.promise();
        // In pass 5 a stamp of 4 resumes, while a wait taken during that pass carries stamp 5 and
        // is left for pass 6.
        if (root.wait == WaitKind::EndOfFrame && root.stamp < pass) Resume(i);
    }
    --depth_;
    CompactIfIdle();
}

// Erasing shifts indexes that the step loops and Resume still hold, so it waits until none is in
// progress. dirty_ stays set for the next attempt.
void Scheduler::CompactIfIdle() {
    if (depth_ > 0 || !dirty_) return;
    if (std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.active; })) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
    dirty_ = false;
}

void Scheduler::Invoke(Behaviour* owner, Method method, float seconds) {
    if (calls_.capacity() == 0) calls_.reserve(256);
    // The frame number keeps a call with no delay from running in the frame that asked for it.
    calls_.push_back(Call{owner, method, {}, Time::time() + seconds, Time::frameCount(), false});
}

void Scheduler::Invoke(Behaviour* owner, std::function<void()> fn, float seconds) {
    if (calls_.capacity() == 0) calls_.reserve(256);
    calls_.push_back(Call{owner, nullptr, std::move(fn), Time::time() + seconds, Time::frameCount(), false});
}

bool Scheduler::IsInvoking(const Behaviour* owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [owner](const Call& c) { return c.owner == owner && !c.gone; });
}

void Scheduler::ForgetOwner(const Behaviour* owner) {
    for (Call& c : calls_)
        if (c.owner == owner) c.gone = true;
    StopAll(owner);
}

void Scheduler::StepDelayedCalls() {
    const size_t n = calls_.size();
    for (size_t i = 0; i < n; ++i) {
        Call& c = calls_[i];
        if (c.gone || Time::frameCount() <= c.postFrame || Time::time() < c.due) continue;
        // Marked and copied out before running: the call may invoke another, which can grow calls_
        // and leave c dangling. IsInvoking no longer counts it either.
        c.gone = true;
        Behaviour* owner = c.owner;
        const Method method = c.method;
        std::function<void()> fn = std::move(c.fn);
        if (method)
            (owner->*method)();
        else if (fn)
            fn();
    }
    std::erase_if(calls_, [](const Call& c) { return c.gone; });
}

void Scheduler::Clear() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
    // nextId_ is not reset, so an id from before Clear doesn't match a sequence started
    // afterwards.
    entries_.clear();
    calls_.clear();
    dirty_ = false;
    depth_ = 0;
}

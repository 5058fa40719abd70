#pragma once
#include <cstddef>
#include <functional>

// The main-thread hand-off queue: the one place where worker threads and the stand-ins of outside
// services (ad networks, downloads) hand work to the main thread. The frame runs what is due at a
// fixed point (World.h); work posted while that point runs waits for the next frame. The queue's
// lock is the only lock of the program; posted work runs without it.
namespace HandOff {
// Runs on the main thread in the next frame. Any thread.
void Post(std::function<void()> fn);
// Runs on the main thread in the first frame whose real time (Time::realtimeSinceStartup) is at or
// past dueRealTime. Any thread. Work due in the same frame runs in order of its due time, then of
// posting.
void PostAt(double dueRealTime, std::function<void()> fn);
// Main thread, from the frame: runs everything due at realNow.
void RunDue(double realNow);
size_t PendingCount();
// Drops everything waiting (process reset, shutdown).
void Clear();
} // namespace HandOff

#pragma once
#include <cstddef>
#include <functional>

// The hand-off from worker threads and the outside services' stand-ins to the main thread: they
// post closures, the frame drains them at one fixed point of the frame (World.h). The only lock of
// the program's threads is inside this queue; posted work runs without it.
namespace MainThreadQueue {
// Any thread: runs at the next drain. Closures run in the order posted.
void Post(std::function<void()> fn);
// Any thread: runs at the first drain whose real time (Time::realtimeSinceStartup) is at or past
// dueRealTime. Closures due at one drain run in order of due time, then of posting.
void PostAt(double dueRealTime, std::function<void()> fn);
// Main thread: runs everything due (closures posted while draining wait for the next drain).
// Returns how many ran.
int Drain();
// Closures waiting, due or not.
size_t PendingCount();
// Drops what is waiting (tests, shutdown; also on a process reset).
void Clear();
} // namespace MainThreadQueue

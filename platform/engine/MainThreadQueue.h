#pragma once
#include <functional>

// The hand-off from worker threads to the main thread: workers post closures, the frame drains
// them at one fixed point of the frame (World.h), in the order posted. The only lock of the
// program's threads is inside this queue.
namespace MainThreadQueue {
// Any thread.
void Post(std::function<void()> fn);
// Main thread: runs everything posted so far (closures posted while draining wait for the next
// drain). Returns how many ran.
int Drain();
// Drops what is waiting (tests, shutdown).
void Clear();
} // namespace MainThreadQueue

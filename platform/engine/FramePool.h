#pragma once
#include <cstddef>

// Recycles coroutine frames by size class, so that starting a sequence in steady play
// does not touch the heap. Main thread only.
namespace FramePool {
void* Allocate(std::size_t size);
void Free(void* p, std::size_t size) noexcept;
// Blocks taken from the heap so far (for benchmarks).
std::size_t HeapBlocks();
} // namespace FramePool

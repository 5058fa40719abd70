/*
 * Serves blocks from eight free lists, one per power-of-two size from 64 to 8192 bytes. Freed
 * blocks go back on their list and stay there for reuse, and larger requests go straight to the
 * heap.
 */
#include "platform/engine/FramePool.h"

#include <array>
#include <new>

namespace {
constexpr std::size_t kMinShift = 6; // 64 bytes
constexpr std::size_t kClasses = 8;  // up to 8 KiB
struct FreeNode {
    FreeNode* next;
};
std::array<FreeNode*, kClasses> freeLists{};
std::size_t heapBlocks = 0;

// A request of 100 bytes gets class 1 (128 bytes); 8193 gives -1.
int ClassOf(std::size_t size) {
    for (std::size_t c = 0; c < kClasses; ++c)
        if (size <= (std::size_t{1} << (kMinShift + c))) return static_cast<int>(c);
    return -1;
}
} // namespace

namespace FramePool {
void* Allocate(std::size_t size) {
    const int c = ClassOf(size);
    if (c < 0) return ::operator new(size);
    if (FreeNode* n = freeLists[static_cast<std::size_t>(c)]) {
        freeLists[static_cast<std::size_t>(c)] = n->next;
        return n;
    }
    ++heapBlocks;
    // The full class size is allocated, so the block can later serve any request of its class.
    return ::operator new (std::size_t{1} << (kMinShift + static_cast<std::size_t>(c)));
}

// The size must match the one given to Allocate, since it alone selects the list.
void Free(void* p, std::size_t size) noexcept {
    const int c = ClassOf(size);
    if (c < 0) {
        ::operator delete(p);
        return;
    }
    // The link is stored inside the freed block itself, whose contents are overwritten.
    auto* n = static_cast<FreeNode*>(p);
    n->next = freeLists[static_cast<std::size_t>(c)];
    freeLists[static_cast<std::size_t>(c)] = n;
}

std::size_t HeapBlocks() {
    return heapBlocks;
}
} // namespace FramePool

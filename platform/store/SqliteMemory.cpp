#include "platform/store/SqliteMemory.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// Every block starts with a header: the size asked for and the pool it came from (-1: the heap).
struct Header {
    uint32_t size;
    int32_t pool;
};
// SQLite needs 8-byte aligned memory, and the pointer it gets lies just past this header.
static_assert(sizeof(Header) == 8, "blocks stay 8-byte aligned");

// The stores' schemas and kept statements hold many small blocks for good, so the small pools
// are the deep ones; a statement's parser takes about 2.4 KiB while it is prepared.
constexpr uint32_t kBlockSizes[] = {64, 128, 256, 512, 1024, 4096};
constexpr int kBlocksPerPool[] = {1024, 512, 256, 128, 64, 16};
constexpr int kPools = sizeof kBlockSizes / sizeof kBlockSizes[0];
static_assert(sizeof kBlocksPerPool / sizeof kBlocksPerPool[0] == kPools, "a count per pool");
constexpr int kCachePages = 64;
constexpr int kPageSize = 4096;

// Lies over the header of a block not in use, so the free lists need no memory of their own.
struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::mutex mutex;
    FreeBlock* free[kPools] = {};
    std::atomic<uint64_t> heapRequests{0};
};

Pools& P() {
    // Never destroyed: SQLite may free blocks while the process ends.
    static Pools* pools = new Pools;
    return *pools;
}

void* FromHeap(uint32_t size) {
    P().heapRequests.fetch_add(1, std::memory_order_relaxed);
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
    if (!h) return nullptr;
    *h = {size, -1};
    return h + 1;
}

void* Malloc(int n) {
    if (n <= 0) return nullptr;
    const auto size = static_cast<uint32_t>(n);
    for (int i = 0; i < kPools; ++i) {
        if (size > kBlockSizes[i]) continue;
        Pools& p = P();
        std::lock_guard<std::mutex> lock(p.mutex);
        if (FreeBlock* b = p.free[i]) {
            p.free[i] = b->next;
            auto* h = reinterpret_cast<Header*>(b);
            *h = {size, i};
            return h + 1;
        }
        // That pool is empty: a block of the next size up, else the heap.
    }
    return FromHeap(size);
}

void Free(void* ptr) {
    if (!ptr) return;
    Header* h = static_cast<Header*>(ptr) - 1;
    if (h->pool < 0) {
        std::free(h);
        return;
    }
    const int pool = h->pool; // the free list's link overwrites the header
    Pools& p = P();
    std::lock_guard<std::mutex> lock(p.mutex);
    auto* b = reinterpret_cast<FreeBlock*>(h);
    b->next = p.free[pool];
    p.free[pool] = b;
}

int Size(void* ptr) {
    return ptr ? static_cast<int>((static_cast<Header*>(ptr) - 1)->size) : 0;
}

void* Realloc(void* ptr, int n) {
    if (!ptr) return Malloc(n);
    Header* h = static_cast<Header*>(ptr) - 1;
    // Stays in place while the block is big enough: growing from 70 to 120 bytes in a 128-byte
    // block changes only the recorded size. Heap blocks are always moved.
    if (n > 0 && h->pool >= 0 && static_cast<uint32_t>(n) <= kBlockSizes[h->pool]) {
        h->size = static_cast<uint32_t>(n);
        return ptr;
    }
    void* grown = Malloc(n);
    // The old block is still valid and still the caller's when growing fails.
    if (!grown) return nullptr;
    std::memcpy(grown, ptr, static_cast<size_t>(std::min(n, Size(ptr))));
    Free(ptr);
    return grown;
}

// Rounds up to a multiple of 8: 13 becomes 20 & ~7 = 16, and 16 stays 16.
int Roundup(int n) {
    return (n + 7) & ~7;
}
int Init(void*) {
    return SQLITE_OK;
}
void Shutdown(void*) {}

bool Setup() {
    // The pools' memory, carved into blocks once.
    Pools& p = P();
    for (int i = 0; i < kPools; ++i) {
        const size_t stride = sizeof(Header) + kBlockSizes[i];
        auto* arena =
            static_cast<unsigned char*>(std::malloc(stride * static_cast<size_t>(kBlocksPerPool[i])));
        if (!arena) return false;
        for (int k = kBlocksPerPool[i] - 1; k >= 0; --k) {
            auto* b = reinterpret_cast<FreeBlock*>(arena + stride * static_cast<size_t>(k));
            b->next = p.free[i];
            p.free[i] = b;
        }
    }
    static const sqlite3_mem_methods methods{Malloc, Free, Realloc, Size, Roundup, Init, Shutdown, nullptr};
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) != SQLITE_OK) return false;
    int header = 0;
    if (sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &header) == SQLITE_OK) {
        const int slot = kPageSize + header;
        auto* cache = std::malloc(static_cast<size_t>(slot) * kCachePages);
        if (cache) sqlite3_config(SQLITE_CONFIG_PAGECACHE, cache, slot, kCachePages);
    }
    return true;
}

} // namespace

namespace SqliteMemory {

bool Install() {
    // The static runs Setup once, even with several threads calling, and a failure is remembered
    // rather than tried again.
    static const bool installed = Setup();
    return installed;
}

uint64_t heapRequests() {
    return P().heapRequests.load(std::memory_order_relaxed);
}

} // namespace SqliteMemory

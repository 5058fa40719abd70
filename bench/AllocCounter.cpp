// Counts heap allocations by replacing the global operator new and delete of the benchmark
// executable, and adds SQLite's heap requests. The counter is a relaxed atomic: benchmarks read
// differences on one thread.
#include "AllocCounter.h"

#include "platform/store/SqliteMemory.h"

#include <atomic>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {
std::atomic<std::size_t> allocations{0};
std::atomic<bool> showing{false};
thread_local bool inShow = false;

// With VELDRANO_ALLOC_WHERE set, each allocation inside a counted frame prints its call stack on
// stderr (addr2line turns the addresses into lines).
void Show() noexcept {
    if (!showing.load(std::memory_order_relaxed) || inShow) return;
    inShow = true;
    void* frames[24];
    backtrace_symbols_fd(frames, backtrace(frames, 24), 2);
    (void)!write(2, "--\n", 3);
    inShow = false;
}

void* Take(std::size_t n) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Show();
    return std::malloc(n == 0 ? 1 : n);
}

void* TakeAligned(std::size_t n, std::align_val_t align) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Show();
    const auto a = static_cast<std::size_t>(align);
    const std::size_t rounded = (n == 0 ? a : (n + a - 1) / a * a);
    return std::aligned_alloc(a, rounded);
}

// Separates the throwing forms from the nothrow ones, which pass the null on to their caller.
void* OrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}
} // namespace

void ShowAllocations(bool on) {
    static const bool wanted = [] {
        void* warm[2];
        backtrace(warm, 2); // loads the unwinder, which allocates, before any frame is counted
        return std::getenv("VELDRANO_ALLOC_WHERE") != nullptr;
    }();
    showing.store(on && wanted, std::memory_order_relaxed);
}

std::size_t AllocCount() {
    return allocations.load(std::memory_order_relaxed) +
           static_cast<std::size_t>(SqliteMemory::heapRequests());
}

// The forms below are replaced as a set: memory handed out here comes from the C heap, so it must
// come back through a delete that calls free.
void* operator new(std::size_t n) {
    return OrThrow(Take(n));
}
void* operator new[](std::size_t n) {
    return OrThrow(Take(n));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Take(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Take(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return OrThrow(TakeAligned(n, a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return OrThrow(TakeAligned(n, a));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return TakeAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return TakeAligned(n, a);
}

// free accepts null and takes blocks from both malloc and aligned_alloc, so every delete form can
// ignore its size and alignment. Nothing is subtracted: the count only grows.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

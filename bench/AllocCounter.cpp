// Counts heap allocations by replacing the global operator new and delete of the benchmark
// executable. The counter is a relaxed atomic: benchmarks read differences on one thread.
#include "AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Initialised at compile time, so allocations made by constructors of other globals before main
// are counted correctly too.
std::atomic<std::size_t> allocations{0};

// malloc(0) may return null, which OrThrow would take for exhausted memory, so an empty request
// asks for one byte. A failed request is counted as well.
void* Take(std::size_t n) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n == 0 ? 1 : n);
}

void* TakeAligned(std::size_t n, std::align_val_t align) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at 64 become 128,
    // and 0 becomes 64.
    const std::size_t rounded = (n == 0 ? a : (n + a - 1) / a * a);
    return std::aligned_alloc(a, rounded);
}

// Separates the throwing forms from the nothrow ones, which pass the null on to their caller.
void* OrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}
} // namespace

std::size_t AllocCount() {
    return allocations.load(std::memory_order_relaxed);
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

#pragma once
#include <benchmark/benchmark.h>

#include <cstddef>

// Heap allocations made by the process so far: every form of the global operator new, and
// SQLite's requests that its pools could not serve (SqliteMemory).
std::size_t AllocCount();
// While on, and VELDRANO_ALLOC_WHERE is set, every allocation prints its call stack on stderr.
void ShowAllocations(bool on);

// Runs frame() once per benchmark iteration and reports the heap allocations per frame as the
// counter "allocs/frame". Only the calls are counted, not the harness around them.
template <class Frame> void RunFramesCountingAllocations(benchmark::State& state, Frame&& frame) {
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = AllocCount();
        ShowAllocations(true);
        frame();
        ShowAllocations(false);
        allocations += AllocCount() - before;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

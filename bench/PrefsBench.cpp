#include "platform/automation/Dump.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqliteMemory.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A file-backed store in a fresh temporary folder, holding a few dozen keys like the game's.
class FileStore {
  public:
    FileStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "veldrano-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder_ = pattern;
        Prefs::Open(folder_ / "prefs.db");
        for (int i = 0; i < 40; ++i)
            Prefs::SetInt("key" + std::to_string(i), i);
        Prefs::SetInt("TotalGems", 120);
        Prefs::SetString("DayKey", "12/24/2024 18:30:00");
    }
    ~FileStore() {
        Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

  private:
    std::filesystem::path folder_;
};

void BM_PrefsGetInt(benchmark::State& state) {
    FileStore store;
    const std::string key = "TotalGems";
    for (auto _ : state)
        benchmark::DoNotOptimize(Prefs::GetInt(key));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsGetIntAbsent(benchmark::State& state) {
    FileStore store;
    const std::string key = "never stored";
    for (auto _ : state)
        benchmark::DoNotOptimize(Prefs::GetInt(key, 1));
}
BENCHMARK(BM_PrefsGetIntAbsent);

void BM_PrefsGetString(benchmark::State& state) {
    FileStore store;
    const std::string key = "DayKey";
    for (auto _ : state)
        benchmark::DoNotOptimize(Prefs::GetString(key));
}
BENCHMARK(BM_PrefsGetString);

// Each write is its own committed transaction; steady play (a gem a write) should take nothing
// from the heap inside SQLite ("sqliteHeap/write").
void BM_PrefsSetInt(benchmark::State& state) {
    FileStore store;
    const std::string key = "TotalGems";
    int value = 0;
    for (int i = 0; i < 100; ++i)
        Prefs::SetInt(key, ++value); // caches warm
    const uint64_t before = SqliteMemory::heapRequests();
    for (auto _ : state)
        Prefs::SetInt(key, ++value);
    if (Prefs::FailedWrites() != 0) state.SkipWithError("writes failed");
    state.counters["sqliteHeap/write"] = benchmark::Counter(
        static_cast<double>(SqliteMemory::heapRequests() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PrefsSetInt);

// The dump's "prefs" section for a store of state.range(0) keys: linear in the number of keys.
void BM_DumpOfStoredKeys(benchmark::State& state) {
    Prefs::OpenInMemory();
    for (int i = 0; i < state.range(0); ++i)
        Prefs::SetInt("key" + std::to_string(i), i);
    for (auto _ : state)
        benchmark::DoNotOptimize(Dump::Build());
    Prefs::Close();
}
BENCHMARK(BM_DumpOfStoredKeys)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

} // namespace

#include "platform/log/Log.h"
#include "platform/store/PlayerPrefs.h"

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
        PlayerPrefs::Open(folder_ / "prefs.db");
        for (int i = 0; i < 40; ++i)
            PlayerPrefs::SetInt("key" + std::to_string(i), i);
        PlayerPrefs::SetInt("TotalGems", 120);
        PlayerPrefs::SetString("DayKey", "12/24/2024 18:30:00");
    }
    ~FileStore() {
        PlayerPrefs::Close();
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
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(key));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsGetIntAbsent(benchmark::State& state) {
    FileStore store;
    const std::string key = "never stored";
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(key, 1));
}
BENCHMARK(BM_PrefsGetIntAbsent);

void BM_PrefsGetString(benchmark::State& state) {
    FileStore store;
    const std::string key = "DayKey";
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerPrefs::GetString(key));
}
BENCHMARK(BM_PrefsGetString);

// Each write is its own committed transaction.
void BM_PrefsSetInt(benchmark::State& state) {
    FileStore store;
    const std::string key = "TotalGems";
    int value = 0;
    for (auto _ : state)
        PlayerPrefs::SetInt(key, ++value);
    if (PlayerPrefs::FailedWrites() != 0) state.SkipWithError("writes failed");
}
BENCHMARK(BM_PrefsSetInt);

} // namespace

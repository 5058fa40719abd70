// Costs of the engagement layer's outside-service stand-ins: the tray's check, an event line, a picture's
// check.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "AllocCounter.h"
#include "platform/app/WallClock.h"
#include "platform/log/JsonLinesFile.h"
#include "platform/log/Log.h"
#include "platform/services/LocalPushService.h"
#include "platform/store/SqliteMemory.h"
#include "promotion/CrossPromotion.h"

namespace {
namespace fs = std::filesystem;

fs::path TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "veldrano-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// The tray's check once a second while the game runs: a full store of scheduled reminders, none due.
void BM_PushTrayCheckWithNothingDue(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    const fs::path folder = TempFolder();
    LocalPushService& s = LocalPushService::Current();
    s.Open(folder);
    for (int i = 0; i < LocalPushService::kMaxScheduled; ++i)
        s.PostNotification(
            {{"contents", {{"en", "Reminder " + std::to_string(i)}}},
             {"include_player_ids", {s.Ids().playerId}},
             {"send_after", WallClock::FormatIso(WallClock::Now() + std::chrono::hours(48 + i))}},
            {}, {});
    const uint64_t sqliteBefore = SqliteMemory::heapRequests();
    RunFramesCountingAllocations(state, [&s] { benchmark::DoNotOptimize(s.DeliverDue(WallClock::Now())); });
    state.counters["sqliteHeap/check"] =
        benchmark::Counter(static_cast<double>(SqliteMemory::heapRequests() - sqliteBefore) /
                           static_cast<double>(state.iterations()));
    s.Close();
    fs::remove_all(folder);
}
BENCHMARK(BM_PushTrayCheckWithNothingDue);

// One event line appended to the bounded file (opened, written and closed each time).
void BM_EventLineAppended(benchmark::State& state) {
    const fs::path folder = TempFolder();
    JsonLinesFile file(folder / "events.jsonl");
    const nlohmann::ordered_json line{{"service", "attribution"},
                                      {"name", "RewardVideo_Coins"},
                                      {"type", 23},
                                      {"level", nullptr},
                                      {"time", "2026-03-01T10:00:00+01:00"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(file.Append(line));
    fs::remove_all(folder);
}
BENCHMARK(BM_EventLineAppended);

// The check a downloaded picture passes before it is cached: a strip tile and a menu-ad picture.
void BM_PictureAccepted(benchmark::State& state) {
    const char* name = state.range(0) == 0 ? "orbit-hop-tile.png" : "orbit-hop-port.png";
    const fs::path file = fs::path(VELDRANO_SOURCE_ASSETS) / "sample-server" / "pictures" / name;
    for (auto _ : state)
        benchmark::DoNotOptimize(CrossPromotion::AcceptPicture(file));
}
BENCHMARK(BM_PictureAccepted)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace

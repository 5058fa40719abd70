#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <iostream>
#include <random>
#include <sstream>

#include "KilledRun.h"
#include "RunGame.h"
#include "platform/store/Prefs.h"

namespace fs = std::filesystem;

namespace {

struct Records {
    int best = 0;
    int gems = 0;
};

// Opens the store as the next start would: it must pass SQLite's full check, open as it is (not
// recovered), and give back the records.
Records CheckStore(const fs::path& data) {
    Records records;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2((data / "prefs.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    EXPECT_STREQ(text ? text : "", "ok");
    sqlite3_finalize(stmt);
    sqlite3_close(db);

    std::string message;
    EXPECT_EQ(Prefs::Open(data / "prefs.db", &message), Prefs::OpenResult::Ok) << message;
    records.best = Prefs::GetInt("best");
    records.gems = Prefs::GetInt("TotalGems");
    Prefs::Close();
    return records;
}

// The time of the first death in a run that only starts playing.
double DeathTime(const fs::path& work, uint32_t seed) {
    std::ofstream(work / "start.txt") << "0.5 click TapToPlay\n";
    const fs::path trace = work / "probe.jsonl";
    const GameRun r =
        RunGame({"--headless", "--seed", std::to_string(seed), "--data-dir", (work / "probe").string(),
                 "--seconds", "90", "--input", (work / "start.txt").string(), "--trace", trace.string()},
                work);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::istringstream lines(ReadFile(trace));
    for (std::string line; std::getline(lines, line);) {
        const auto e = nlohmann::json::parse(line);
        if (e["event"] == "log" && e["text"] == "DEAD POINT") return e["time"].get<double>();
    }
    return -1.0;
}

// Kills runs that end in a game over (a new best and the gems of the run) at random writes around
// the game over, and checks after each that the store is sound and no record went backwards.
TEST(KillTest, AKillAtAnyWriteAroundAGameOverLeavesASoundStoreAndNoRecordGoesBackwards) {
    if (!TracingSupported()) GTEST_SKIP() << "system calls are traced on x86-64 only";
    TempDir tmp("kill");
    const fs::path data = tmp.path / "data";
    std::mt19937 random(20241224);
    Records before;
    int kills = 0, beforeGameOver = 0, duringGameOver = 0, ranThrough = 0, bestRaised = 0;
    int fewestWrites = 1 << 30, mostWrites = 0;
    constexpr int kIterations = 20;
    for (int i = 0; i < kIterations; ++i) {
        SCOPED_TRACE("iteration " + std::to_string(i));
        const uint32_t seed = 1 + random() % 1000;
        const double dead = DeathTime(tmp.path, seed);
        ASSERT_GT(dead, 0.0);
        std::ofstream(tmp.path / "in.txt") << "0.5 click TapToPlay\n"
                                           << dead + 0.3 << " click Revive_Out\n"
                                           << dead + 3.3 << " click MidleTryAgain\n";
        const fs::path trace = tmp.path / "trace.jsonl";
        const std::vector<std::string> args = {"--headless",
                                               "--seed",
                                               std::to_string(seed),
                                               "--data-dir",
                                               data.string(),
                                               "--seconds",
                                               std::to_string(dead + 3.6),
                                               "--input",
                                               (tmp.path / "in.txt").string(),
                                               "--trace",
                                               trace.string()};

        // The same run on a copy of the store, to the end: which writes it makes, and when.
        fs::remove_all(tmp.path / "copy");
        if (fs::exists(data)) fs::copy(data, tmp.path / "copy", fs::copy_options::recursive);
        std::vector<std::string> copyArgs = args;
        copyArgs[4] = (tmp.path / "copy").string();
        const KilledRun whole = RunGameKilledAtStoreWrite(copyArgs, tmp.path, trace, 0);
        if (!whole.started) GTEST_SKIP() << "this system does not allow tracing";
        ASSERT_EQ(whole.exitCode, 0) << ReadFile(tmp.path / "stderr.txt");
        const std::string wholeTrace = ReadFile(trace);
        const auto deathLine = static_cast<long long>(wholeTrace.find("\"DEAD POINT\""));
        ASSERT_GE(deathLine, 0);
        fewestWrites = std::min(fewestWrites, whole.storeWrites);
        mostWrites = std::max(mostWrites, whole.storeWrites);
        int firstOfGameOver = 0;
        while (firstOfGameOver < whole.storeWrites && whole.traceSizeAtWrite[firstOfGameOver] <= deathLine)
            ++firstOfGameOver;

        // A moment from a little before the game over's first write to past the last write.
        const int from = std::max(1, firstOfGameOver - 2);
        const int killAt =
            from + static_cast<int>(random() % static_cast<uint32_t>(whole.storeWrites + 2 - from));
        const KilledRun run = RunGameKilledAtStoreWrite(args, tmp.path, trace, killAt);
        ASSERT_TRUE(run.started);
        if (run.killed) {
            ++kills;
            (killAt <= firstOfGameOver ? beforeGameOver : duringGameOver)++;
        } else {
            ++ranThrough;
            EXPECT_EQ(run.exitCode, 0) << ReadFile(tmp.path / "stderr.txt");
        }

        const Records after = CheckStore(data);
        EXPECT_GE(after.best, before.best);
        EXPECT_GE(after.gems, before.gems);
        bestRaised += after.best > before.best;
        before = after;
    }
    std::cout << "[ figures  ] " << kIterations << " runs of " << fewestWrites << " to " << mostWrites
              << " store writes: " << kills << " killed (" << beforeGameOver
              << " before the game over's writes, " << duringGameOver << " during them), " << ranThrough
              << " ran through; the best rose " << bestRaised << " times to " << before.best << ", gems "
              << before.gems << "\n";
    EXPECT_GT(kills, kIterations / 2);
}

} // namespace

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <iostream>
#include <random>
#include <sstream>

#include "platform/store/Prefs.h"
#include "tests/support/GameRun.h"
#include "tests/support/KilledRun.h"
#include "tests/support/StoreIntegrity.h"
#include "tests/support/Wallet.h"

namespace fs = std::filesystem;

namespace {

struct Records {
    // The two records a game over touches.
    int best = 0;
    int gems = 0;
};

// Opens the store as the next start would: it must pass SQLite's full check, open as it is (not
// recovered), and give back the records.
Records CheckStore(const fs::path& data) {
    Records records;
    ExpectIntegrityOk(data / "prefs.db");

    std::string message;
    EXPECT_EQ(Prefs::Open(data / "prefs.db", &message), Prefs::OpenResult::Ok) << message;
    records.best = Prefs::GetInt("best");
    records.gems = StoredGems();
    Prefs::Close();
    return records;
}

// A run that only starts playing, to learn when its first death comes and what it scores.
struct Probe {
    double deathTime = -1.0;
    int score = 0;
};

// A first start of the game on data: past the welcome, so every later run starts the same way.
void Install(const fs::path& work, const fs::path& data) {
    std::ofstream(work / "welcome.txt") << kPastTheWelcome;
    std::vector<std::string> args = {"--headless",
                                     "--data-dir",
                                     data.string(),
                                     "--seconds",
                                     "2",
                                     "--input",
                                     (work / "welcome.txt").string()};
    args.insert(args.end(), kNoAds.begin(), kNoAds.end());
    const GameRun r = RunGame(args, work);
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

Probe ProbeRun(const fs::path& work, uint32_t seed) {
    std::ofstream(work / "start.txt") << "1.5 click TapToPlay\n";
    const fs::path trace = work / "probe.jsonl";
    std::vector<std::string> args = {"--headless",
                                     "--seed",
                                     std::to_string(seed),
                                     "--data-dir",
                                     (work / "probe").string(),
                                     "--seconds",
                                     "90",
                                     "--input",
                                     (work / "start.txt").string(),
                                     "--trace",
                                     trace.string()};
    args.insert(args.end(), kNoAds.begin(), kNoAds.end());
    const GameRun r = RunGame(args, work);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    Probe probe;
    for (const auto& e : JsonLines(ReadFile(trace))) {
        if (e["event"] == "stretch" && e["score"].is_number()) probe.score = e["score"].get<int>();
        if (e["event"] == "log" && e["text"] == "DEAD POINT") {
            probe.deathTime = e["time"].get<double>();
            break;
        }
    }
    return probe;
}

void SetBest(const fs::path& data, int best) {
    fs::create_directories(data);
    ASSERT_NE(Prefs::Open(data / "prefs.db"), Prefs::OpenResult::Unwritable);
    Prefs::SetInt("best", best);
    Prefs::Close();
}

// Runs that end in a game over with a new best are killed at random writes around the game over;
// after each kill the store must be sound and no record may have gone backwards.
TEST(KillTest, AKillAtAnyWriteAroundAGameOverLeavesASoundStoreAndNoRecordGoesBackwards) {
    if (!TracingSupported()) GTEST_SKIP() << "system calls are traced on x86-64 only";
    TempDir tmp;
    const fs::path data = tmp.path() / "data";
    std::mt19937 random(20241224);
    int kills = 0, oldBestKept = 0, newBestSaved = 0, ranThrough = 0;
    int fewestWrites = 1 << 30, mostWrites = 0, windowWrites = 0;
    constexpr int kIterations = 20;
    Install(tmp.path(), data);
    Install(tmp.path(), tmp.path() / "probe");
    for (int i = 0; i < kIterations; ++i) {
        SCOPED_TRACE("iteration " + std::to_string(i));
        // A road whose first run scores, so its game over writes a new best.
        uint32_t seed = 0;
        Probe probe;
        for (int tries = 0; probe.score < 1 && tries < 50; ++tries) {
            seed = 1 + random() % 100000;
            probe = ProbeRun(tmp.path(), seed);
        }
        ASSERT_GT(probe.score, 0);
        ASSERT_GT(probe.deathTime, 0.0);
        SetBest(data, probe.score - 1);
        const Records before = CheckStore(data);

        std::ofstream(tmp.path() / "in.txt") << "1.5 click TapToPlay\n"
                                             << probe.deathTime + 0.3 << " click Revive_Out\n"
                                             << probe.deathTime + 3.3 << " click MidleTryAgain\n";
        const fs::path trace = tmp.path() / "trace.jsonl";
        std::vector<std::string> args = {"--headless",
                                         "--seed",
                                         std::to_string(seed),
                                         "--data-dir",
                                         data.string(),
                                         "--seconds",
                                         std::to_string(probe.deathTime + 3.6),
                                         "--input",
                                         (tmp.path() / "in.txt").string(),
                                         "--trace",
                                         trace.string()};
        args.insert(args.end(), kNoAds.begin(), kNoAds.end());

        // The same run on a copy of the store, to the end: which writes it makes, and when.
        fs::remove_all(tmp.path() / "copy");
        fs::copy(data, tmp.path() / "copy", fs::copy_options::recursive);
        std::vector<std::string> copyArgs = args;
        copyArgs[4] = (tmp.path() / "copy").string();
        const KilledRun whole = RunGameKilledAtStoreWrite(copyArgs, tmp.path(), trace, 0);
        if (!whole.started) GTEST_SKIP() << "this system does not allow tracing";
        ASSERT_EQ(whole.exitCode, 0) << ReadFile(tmp.path() / "stderr.txt");
        fewestWrites = std::min(fewestWrites, whole.storeWrites);
        mostWrites = std::max(mostWrites, whole.storeWrites);
        // The game over's writes: from the death to the game-over state, where the best is saved.
        const std::string wholeTrace = ReadFile(trace);
        const auto death = static_cast<long long>(wholeTrace.find("\"DEAD POINT\""));
        const auto gameOver = static_cast<long long>(wholeTrace.find("\"to\":\"GameOver\""));
        ASSERT_GE(death, 0);
        ASSERT_GT(gameOver, death);
        int first = 0, last = 0;
        for (int w = 0; w < whole.storeWrites; ++w) {
            if (whole.traceSizeAtWrite[w] <= death) first = w + 1;
            if (whole.traceSizeAtWrite[w] <= gameOver) last = w + 1;
        }
        windowWrites += last - first;

        // A moment from two writes before the first of the game over to two past its last.
        const int from = std::max(1, first - 1);
        const int to = std::min(whole.storeWrites + 1, last + 3);
        const int killAt = from + static_cast<int>(random() % static_cast<uint32_t>(to - from + 1));
        const KilledRun run = RunGameKilledAtStoreWrite(args, tmp.path(), trace, killAt);
        ASSERT_TRUE(run.started);
        if (run.killed) {
            ++kills;
        } else {
            ++ranThrough;
            EXPECT_EQ(run.exitCode, 0) << ReadFile(tmp.path() / "stderr.txt");
        }

        Prefs::Open(data / "prefs.db");
        const bool hasBest = Prefs::HasKey("best"), hasGems = HasStoredGems();
        Prefs::Close();
        const Records after = CheckStore(data);
        EXPECT_TRUE(hasBest && hasGems);
        EXPECT_GE(after.best, before.best);
        EXPECT_LE(after.best, probe.score);
        EXPECT_GE(after.gems, before.gems);
        if (run.killed) (after.best == probe.score ? newBestSaved : oldBestKept)++;
    }
    std::cout << "[ figures  ] " << kIterations << " runs of " << fewestWrites << " to " << mostWrites
              << " store writes (" << windowWrites << " in the game overs): " << kills << " killed, "
              << ranThrough << " ran through; of the killed, " << oldBestKept << " kept the old best and "
              << newBestSaved << " had saved the new one\n";
    EXPECT_GT(kills, kIterations / 2);
}

} // namespace

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/store/Prefs.h"
#include "tests/support/GameRun.h"

namespace fs = std::filesystem;

namespace {

// A signal from the system (a logout, a service stop, Ctrl+C) closes the game as its window's
// close button does: saves flushed, the store checkpointed, the log's exit line, exit code 0.
TEST(CloseSignal, TermIntAndHupCloseTheGameAsItsWindowDoes) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        TempDir tmp;
        const fs::path data = tmp.path() / "data";
        std::ofstream(tmp.path() / "in.txt") << kPastTheWelcome;
        // A run far longer than the test: only the signal ends it. A helper beside the game sends
        // it once the game is well into its frames.
        const GameRun r = RunGame({"--headless", "--data-dir", data.string(), "--seconds", "100000",
                                   "--input", (tmp.path() / "in.txt").string()},
                                  tmp.path(), [signal] {
                                      const pid_t game = ::getpid();
                                      if (::fork() == 0) {
                                          std::this_thread::sleep_for(std::chrono::milliseconds(700));
                                          ::kill(game, signal);
                                          ::_exit(0);
                                      }
                                  });
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("The game was closed by SIG"), std::string::npos) << r.err;

        const std::string log = ReadFile(data / "veldrano.log");
        EXPECT_NE(log.find("Session ended with exit code 0"), std::string::npos) << log;
        // Checkpointed: everything is in the file itself, no journal is left to replay.
        std::error_code ec;
        EXPECT_EQ(fs::exists(data / "prefs.db-wal") ? fs::file_size(data / "prefs.db-wal", ec) : 0u, 0u);
        ASSERT_EQ(Prefs::Open(data / "prefs.db"), Prefs::OpenResult::Ok);
        EXPECT_EQ(Prefs::GetString("WelcomeBonus"), "Off");
        EXPECT_EQ(Prefs::GetInt("TotalGems"), 10);
        Prefs::Close();
    }
}

} // namespace

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <thread>

#include "tests/support/GameRun.h"

namespace fs = std::filesystem;

namespace {

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The disk is full in the middle of a run: no file of the game may reach past its first page and a
// journal header, so the store opens but takes no gem.
TEST(SaveFailure, ARunWhoseSavesFailTellsThePlayerOnceAndEndsWithOneSayingProgressIsLost) {
    TempDir tmp;
    const fs::path data = tmp.path() / "data";
    std::ofstream(tmp.path() / "welcome.txt") << kPastTheWelcome;
    const GameRun first = RunGame({"--headless", "--data-dir", data.string(), "--seconds", "3", "--input",
                                   (tmp.path() / "welcome.txt").string(), "--dump",
                                   (tmp.path() / "before.json").string(), kNoAds[0], kNoAds[1]},
                                  tmp.path());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto before = nlohmann::json::parse(ReadFile(tmp.path() / "before.json"))["prefs"];
    fs::remove(data / "veldrano.log");
    std::ofstream(tmp.path() / "in.txt") << "1.5 click TapToPlay\n";

    constexpr rlim_t fileLimit = 4096 + 200;
    // The trace goes through a pipe, which no file-size bound stops.
    int trace[2];
    ASSERT_EQ(::pipe(trace), 0);
    std::string traced;
    std::thread reader([&] {
        char buffer[4096];
        for (ssize_t n; (n = ::read(trace[0], buffer, sizeof buffer)) > 0;)
            traced.append(buffer, static_cast<size_t>(n));
    });
    const GameRun full =
        RunGame({"--headless", "--data-dir", data.string(), "--seconds", "120", "--autoplay", "--input",
                 (tmp.path() / "in.txt").string(), "--trace", "/dev/fd/3", kNoAds[0], kNoAds[1]},
                tmp.path(), [&trace] {
                    ::dup2(trace[1], 3);
                    ::signal(SIGXFSZ, SIG_IGN);
                    const rlimit limit{fileLimit, fileLimit};
                    ::setrlimit(RLIMIT_FSIZE, &limit);
                });
    ::close(trace[1]);
    reader.join();
    ::close(trace[0]);
    EXPECT_EQ(Count(traced, R"({"event":"toast","text":"Progress cannot be saved")"), 1u);
    EXPECT_EQ(full.exitCode, 1) << full.err;
    EXPECT_EQ(Count(full.err, "Progress cannot be saved"), 1u) << full.err;
    EXPECT_NE(full.err.find("unsaved changes"), std::string::npos) << full.err;
    const std::string last = full.err.substr(full.err.rfind('\n', full.err.size() - 2) + 1);
    EXPECT_EQ(last.rfind("veldrano: progress could not be saved", 0), 0u) << full.err;

    // The file is sound and holds what was saved before the disk filled up.
    const fs::path dump = tmp.path() / "dump.json";
    const GameRun next = RunGame(
        {"--headless", "--data-dir", data.string(), "--frames", "2", "--dump", dump.string()}, tmp.path());
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(next.err.find("damaged"), std::string::npos) << next.err;
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dump))["prefs"], before);
}

} // namespace

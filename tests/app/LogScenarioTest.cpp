// The log a maintainer reads, from the real program: a fresh install that reaches its home screen
// logs its start, its configuration's source and its exit, while the step-by-step lines go to the
// trace always and to stderr and the file only with --verbose.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/app/TempDir.h"
#include "tests/support/GameRun.h"

namespace {

std::vector<std::string> LinesOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

size_t CountWith(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

struct LoggedRun {
    GameRun process;
    std::vector<std::string> file;   // veldrano.log
    std::vector<std::string> errors; // the process's stderr
    std::vector<std::string> traced; // the trace's log lines
};

LoggedRun HomeScreenVisit(const TempDir& tmp, const std::string& name, std::vector<std::string> args) {
    std::vector<std::string> all = {"--seconds", "3", "--offline"};
    all.insert(all.end(), kNoAds.begin(), kNoAds.end());
    all.insert(all.end(), args.begin(), args.end());
    const HeadlessRun run = RunHeadless(tmp.path(), kPastTheWelcome, all, name, name + "-data");
    LoggedRun out;
    out.process = run.process;
    out.file = LinesOf(ReadFile(tmp.path() / (name + "-data") / "veldrano.log"));
    out.errors = LinesOf(run.process.err);
    for (const auto& e : TraceEvents(run.trace, "log"))
        out.traced.push_back(e["text"].get<std::string>());
    return out;
}

TEST(MaintainersLog, AHomeScreenVisitLogsStartConfigurationAndExitAndKeepsTheStepsForTheTrace) {
    TempDir tmp;
    const LoggedRun run = HomeScreenVisit(tmp, "quiet", {});
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;

    EXPECT_EQ(CountWith(run.file, "started: data folder"), 1u)
        << ReadFile(tmp.path() / "quiet-data" / "veldrano.log");
    EXPECT_EQ(CountWith(run.file, "document read from the built-in copy"), 2u);
    EXPECT_EQ(CountWith(run.file, "Session ended with exit code 0"), 1u);
    for (const auto* lines : {&run.file, &run.errors}) {
        EXPECT_EQ(CountWith(*lines, "[debug]"), 0u);
        EXPECT_EQ(CountWith(*lines, "Else----Locked"), 0u);
        EXPECT_EQ(CountWith(*lines, "CameToMenuCount : "), 0u);
    }
    // A handful of lines, not a page of them.
    EXPECT_LE(run.file.size(), 12u) << ReadFile(tmp.path() / "quiet-data" / "veldrano.log");

    // The trace has every line, exactly as logged.
    EXPECT_GE(CountWith(run.traced, "Else----Locked0"), 1u);
    EXPECT_EQ(CountWith(run.traced, "CameToMenuCount : 1"), 1u);
    EXPECT_GE(CountWith(run.traced, "Config: main document read from the built-in copy"), 1u);
}

TEST(MaintainersLog, VerboseAddsTheDebugLinesToStderrAndTheFile) {
    TempDir tmp;
    const LoggedRun quiet = HomeScreenVisit(tmp, "quiet", {});
    const LoggedRun verbose = HomeScreenVisit(tmp, "verbose", {"--verbose"});
    ASSERT_EQ(verbose.process.exitCode, 0) << verbose.process.err;
    for (const auto* lines : {&verbose.file, &verbose.errors}) {
        EXPECT_GE(CountWith(*lines, "[debug] Else----Locked0"), 1u);
        EXPECT_EQ(CountWith(*lines, "[debug] CameToMenuCount : 1"), 1u);
        EXPECT_EQ(CountWith(*lines, "[info] Config: main document read from the built-in copy"), 1u);
    }
    // Verbose or not, the trace is the same.
    EXPECT_EQ(verbose.traced, quiet.traced);
}

} // namespace

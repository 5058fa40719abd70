#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

#include "tests/app/RunGame.h"

namespace {
TEST(Automation, SameSeedAndInputGiveTheSameDumpAndTrace) {
    TempDir tmp;
    std::ofstream(tmp.path() / "in.txt") << "# taps\n0.2 tap\n0.5 tap 0.1 0.9\n0.75 key R\n1.0 back\n";
    std::string dumps[2], traces[2];
    for (int i = 0; i < 2; ++i) {
        // Separate data folders keep the second run from picking up preferences stored by the
        // first and differing for that reason.
        const auto data = tmp.path() / ("data" + std::to_string(i));
        const auto dump = tmp.path() / ("dump" + std::to_string(i) + ".json");
        const auto trace = tmp.path() / ("trace" + std::to_string(i) + ".jsonl");
        const GameRun r =
            RunGame({"--headless", "--seed", "7", "--data-dir", data.string(), "--seconds", "2", "--input",
                     (tmp.path() / "in.txt").string(), "--dump", dump.string(), "--trace", trace.string()},
                    tmp.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        dumps[i] = ReadFile(dump);
        traces[i] = ReadFile(trace);
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_EQ(traces[0], traces[1]);
    const auto d = nlohmann::json::parse(dumps[0]);
    // Two simulated seconds at the default step of 1/60 s make 2 * 60 = 120 frames.
    EXPECT_EQ(d["frame"], 120);
    EXPECT_DOUBLE_EQ(d["time"].get<double>(), 2.0);
    EXPECT_EQ(d["scene"], "Game");
    EXPECT_TRUE(d["state"].is_string());
    for (const char* key : {"timeScale", "score", "prefs", "road", "arrow", "ball", "camera", "objects"})
        EXPECT_TRUE(d.contains(key)) << key;
    // The start-up scene comes first, then the menu scene.
    std::istringstream lines(traces[0]);
    std::vector<std::string> scenes;
    for (std::string line; std::getline(lines, line);) {
        const auto e = nlohmann::json::parse(line);
        EXPECT_TRUE(e.contains("frame") && e.contains("time")) << line;
        if (e["event"] == "scene") scenes.push_back(e["name"]);
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Startup", "Game"}));
}

TEST(Automation, BadArgumentsAndScriptsExitWithTwoAndNameTheProblem) {
    TempDir tmp;
    struct Case {
        std::string script;
        std::vector<std::string> extra;
        std::string mentions;
    };
    const Case cases[] = {
        {"0.1 tap\n\n2 fly\n", {}, "in.txt:3"},
        {"soon tap\n", {}, "in.txt:1"},
        {"1 tap 2 2\n", {}, "in.txt:1"},
        {"1 key NotAKey\n", {}, "NotAKey"},
        {"0.1 click NoSuchButton\n", {}, "NoSuchButton"},
        {"", {"--frobnicate"}, "--frobnicate"},
        {"", {"--dt", "0"}, "--dt"},
        {"", {"--screenshot", "x.png"}, "--screenshot"},
        {"", {"--dt", "nan"}, "--dt"},
        {"", {"--dt", "inf"}, "--dt"},
        {"\xEF\xBB\xBF"
         "0.1 tap\n0.2 \x1b[31m" +
             std::string(3000, 'q') + "\n",
         {},
         "in.txt:2"},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the script is on disk
        // before the game starts.
        std::ofstream(tmp.path() / "in.txt") << c.script;
        std::vector<std::string> args = {
            "--headless", "--data-dir", (tmp.path() / "data").string(),  "--seconds",
            "1",          "--input",    (tmp.path() / "in.txt").string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const GameRun r = RunGame(args, tmp.path());
        EXPECT_EQ(r.exitCode, 2) << c.mentions << ": " << r.err;
        // Log lines may come first; the run ends on one line that names the problem.
        std::string last = r.err.substr(0, r.err.size() - 1);
        // With no earlier line break, rfind gives npos and npos + 1 wraps to 0, which keeps the
        // whole text.
        last = last.substr(last.rfind('\n') + 1);
        EXPECT_EQ(last.rfind("veldrano: ", 0), 0u) << r.err;
        EXPECT_NE(last.find(c.mentions), std::string::npos) << r.err;
        // Short, and printable whatever the argument or the line held.
        EXPECT_LT(last.size(), 200u) << last;
        // Both bounds matter because the signedness of char varies: bytes from 0x80 up are
        // negative, so below 0x20, where char is signed, and are caught by the second bound where
        // it is not.
        EXPECT_EQ(std::count_if(last.begin(), last.end(), [](char ch) { return ch < 0x20 || ch >= 0x7f; }), 0)
            << last;
    }
}

TEST(Automation, RunLengthsThatAreNotFiniteOrOutOfRangeExitWithTwo) {
    TempDir tmp;
    // 1e19 is finite but above the largest signed 64-bit value, about 9.22e18. 1e-300 is positive,
    // so a mere sign check on the step would let it through.
    const std::vector<std::string> cases[] = {
        {"--seconds", "nan"}, {"--seconds", "1e19"}, {"--seconds", "-1"}, {"--seconds", "inf"},
        {"--frames", "1e19"}, {"--frames", "-5"},    {"--dt", "nan"},     {"--dt", "1e-300"},
    };
    for (const auto& c : cases) {
        const GameRun r =
            RunGame({"--headless", "--data-dir", (tmp.path() / "data").string(), c[0], c[1]}, tmp.path());
        EXPECT_EQ(r.exitCode, 2) << c[0] << " " << c[1] << ": " << r.err;
        EXPECT_NE(r.err.find(c[0]), std::string::npos) << r.err;
        EXPECT_LT(r.err.size(), 200u) << r.err;
    }
}

TEST(Automation, AnInputScriptThatIsNotAFileExitsWithTwo) {
    TempDir tmp;
    std::filesystem::create_directories(tmp.path() / "folder");
    // Neither input is a regular file. /dev/zero has no end, so reading it to the end before
    // judging it would not return.
    for (const std::string& input : {(tmp.path() / "folder").string(), std::string("/dev/zero")}) {
        const GameRun r = RunGame(
            {"--headless", "--data-dir", (tmp.path() / "data").string(), "--frames", "1", "--input", input},
            tmp.path());
        EXPECT_EQ(r.exitCode, 2) << input << ": " << r.err;
        EXPECT_NE(r.err.find(input), std::string::npos) << r.err;
    }
}

TEST(Automation, ATraceOrDumpThatCannotBeWrittenExitsWithOneAndTheReason) {
    TempDir tmp;
    // /dev/full opens normally and fails once data reaches it, while a path in a missing folder
    // fails at the open. Both stages have to be checked, for the trace and the dump alike.
    const std::vector<std::string> outputs[] = {
        {"--trace", "/dev/full"},
        {"--dump", "/dev/full"},
        {"--trace", (tmp.path() / "missing" / "trace.jsonl").string()},
        {"--dump", (tmp.path() / "missing" / "dump.json").string()},
    };
    for (const auto& output : outputs) {
        std::vector<std::string> args = {"--headless", "--data-dir", (tmp.path() / "data").string(),
                                         "--frames", "30"};
        args.insert(args.end(), output.begin(), output.end());
        const GameRun r = RunGame(args, tmp.path());
        EXPECT_EQ(r.exitCode, 1) << output[0] << " " << output[1] << ": " << r.err;
        const bool reason = r.err.find("No space left") != std::string::npos ||
                            r.err.find("No such file") != std::string::npos;
        EXPECT_TRUE(reason) << r.err;
        EXPECT_NE(r.err.find(output[1]), std::string::npos) << r.err;
    }
}

TEST(Automation, LinksPlantedInTheDataFolderAreNotFollowed) {
    TempDir tmp;
    const auto data = tmp.path() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(tmp.path() / "target") << "precious";
    for (const char* name : {"prefs.db", "prefs.db-wal", "veldrano.log"})
        std::filesystem::create_symlink(tmp.path() / "target", data / name);
    const GameRun r = RunGame({"--headless", "--data-dir", data.string(), "--frames", "30"}, tmp.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(tmp.path() / "target"), "precious");
    EXPECT_NE(r.err.find("veldrano.log cannot be opened"), std::string::npos) << r.err;
    // symlink_status looks at the entry itself. Following the link would find the target, also a
    // regular file, and pass even with the link still in place.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(data / "prefs.db")));
}

TEST(Automation, UnwritableDataFolderEndsWithAClearMessage) {
    TempDir tmp;
    // A plain file in the middle of the path makes creating the folder fail whatever the user's
    // permissions, so the test also holds for root.
    std::ofstream(tmp.path() / "file") << "x";
    const GameRun r = RunGame(
        {"--headless", "--data-dir", (tmp.path() / "file" / "sub").string(), "--frames", "1"}, tmp.path());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.exitCode, 2);
    EXPECT_NE(r.err.find("file/sub"), std::string::npos) << r.err;
}

TEST(Automation, DataFolderHoldsTheStoreAndTheLog) {
    TempDir tmp;
    const auto data = tmp.path() / "data";
    ASSERT_EQ(RunGame({"--headless", "--data-dir", data.string(), "--frames", "1"}, tmp.path()).exitCode, 0);
    ASSERT_TRUE(std::filesystem::exists(data / "prefs.db"));
    ASSERT_TRUE(std::filesystem::exists(data / "veldrano.log"));
}
} // namespace

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunGame.h"

namespace {
TEST(Automation, SameSeedAndInputGiveTheSameDumpAndTrace) {
    TempDir tmp("same");
    std::ofstream(tmp.path / "in.txt") << "# taps\n0.2 tap\n0.5 tap 0.1 0.9\n0.75 key R\n1.0 back\n";
    std::string dumps[2], traces[2];
    for (int i = 0; i < 2; ++i) {
        const auto data = tmp.path / ("data" + std::to_string(i));
        const auto dump = tmp.path / ("dump" + std::to_string(i) + ".json");
        const auto trace = tmp.path / ("trace" + std::to_string(i) + ".jsonl");
        const GameRun r =
            RunGame({"--headless", "--seed", "7", "--data-dir", data.string(), "--seconds", "2", "--input",
                     (tmp.path / "in.txt").string(), "--dump", dump.string(), "--trace", trace.string()},
                    tmp.path);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        dumps[i] = ReadFile(dump);
        traces[i] = ReadFile(trace);
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_EQ(traces[0], traces[1]);
    const auto d = nlohmann::json::parse(dumps[0]);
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
    TempDir tmp("bad");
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
    };
    for (const auto& c : cases) {
        std::ofstream(tmp.path / "in.txt") << c.script;
        std::vector<std::string> args = {
            "--headless", "--data-dir", (tmp.path / "data").string(),  "--seconds",
            "1",          "--input",    (tmp.path / "in.txt").string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const GameRun r = RunGame(args, tmp.path);
        EXPECT_EQ(r.exitCode, 2) << c.mentions << ": " << r.err;
        // Log lines may come first; the run ends on one line that names the problem.
        std::string last = r.err.substr(0, r.err.size() - 1);
        last = last.substr(last.rfind('\n') + 1);
        EXPECT_EQ(last.rfind("veldrano: ", 0), 0u) << r.err;
        EXPECT_NE(last.find(c.mentions), std::string::npos) << r.err;
    }
}

TEST(Automation, UnwritableDataFolderEndsWithAClearMessage) {
    TempDir tmp("unwritable");
    std::ofstream(tmp.path / "file") << "x";
    const GameRun r = RunGame(
        {"--headless", "--data-dir", (tmp.path / "file" / "sub").string(), "--frames", "1"}, tmp.path);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.exitCode, 2);
    EXPECT_NE(r.err.find("file/sub"), std::string::npos) << r.err;
}

TEST(Automation, DataFolderHoldsTheStoreAndTheLog) {
    TempDir tmp("persist");
    const auto data = tmp.path / "data";
    ASSERT_EQ(RunGame({"--headless", "--data-dir", data.string(), "--frames", "1"}, tmp.path).exitCode, 0);
    ASSERT_TRUE(std::filesystem::exists(data / "prefs.db"));
    ASSERT_TRUE(std::filesystem::exists(data / "veldrano.log"));
}
} // namespace

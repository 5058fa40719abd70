#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>

#include "platform/app/Resources.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/support/GameRun.h"

namespace {
// The sample server folder of the packaged resources.
std::string SampleServerFolder() {
    return Resources::Find("sample-server/main.xml").value_or("main.xml").parent_path().string();
}
// One second of a headless run, which should exit with 0; `tag` names its files and data folder.
HeadlessRun Start(const TempDir& tmp, const std::vector<std::string>& extra, const std::string& tag = "run") {
    std::vector<std::string> args = {"--seconds", "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    HeadlessRun run = RunHeadless(tmp.path(), std::nullopt, args, tag, "data-" + tag);
    EXPECT_EQ(run.process.exitCode, 0) << run.process.err;
    return run;
}

double SceneTime(const std::string& trace, const std::string& scene) {
    for (const auto& e : TraceEvents(trace, "scene"))
        if (e["name"] == scene) return e["time"].get<double>();
    return -1.0;
}
double LogTime(const std::string& trace, const std::string& text) {
    for (const auto& e : TraceEvents(trace, "log"))
        if (e["text"].get<std::string>().find(text) != std::string::npos) return e["time"].get<double>();
    return -1.0;
}

TEST(StartupScenario, OfflineTheMenuLoadsAQuarterSecondAfterTheMainDocumentFromTheBuiltInCopies) {
    TempDir tmp;
    const HeadlessRun run = Start(tmp, {"--offline", "--config-url", "http://127.0.0.1:9/", "--lang", "JA"});
    for (const char* doc : {"game", "main"}) {
        EXPECT_EQ(run.dump["config"][doc]["source"], "builtin") << doc;
        EXPECT_EQ(run.dump["config"][doc]["fetchNote"], "offline") << doc;
    }
    EXPECT_EQ(run.dump["config"]["game"]["interstitialOrder"], nlohmann::json::array({0, 1, 2}));
    EXPECT_EQ(run.dump["config"]["game"]["liveVersion"], "0.1.0");
    EXPECT_EQ(run.dump["language"], "JA");
    EXPECT_EQ(run.dump["scene"], "Game");
    EXPECT_TRUE(TraceEvents(run.trace, "fetch").empty());
    const double read = LogTime(run.trace, "Config: main document read");
    ASSERT_GT(read, 0.0);
    EXPECT_NEAR(SceneTime(run.trace, "Game") - read, 0.25, 0.5 / 60.0);
    EXPECT_EQ(SceneTime(run.trace, "Startup"), 0.0);
    // The language of one run is not stored.
    EXPECT_FALSE(run.dump["prefs"].contains("currentLangCode"));
}

// The sample server folder, served with a delay that changes between runs.
class ServedStartup : public ::testing::Test {
  protected:
    void SetUp() override {
        server.routes().set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            server.Pause(delay.load());
            return httplib::Server::HandlerResponse::Unhandled;
        });
        ASSERT_TRUE(server.routes().set_mount_point("/", SampleServerFolder()));
        ASSERT_TRUE(server.Start());
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(server.port()) + "/"; }

    // Atomic because the server's threads read it while the test changes it between runs. Declared
    // before the server, so it is destroyed after it and the handler does not outlive it.
    std::atomic<double> delay{0.0};
    LoopbackServer<> server;
};

TEST_F(ServedStartup, ARunWithAServerRepeatsItselfWhateverTheServersSpeed) {
    TempDir tmp;
    // The sample server's menu ad waits for the player: it is closed at 0.5 s. The wall clock
    // starts at one moment, as the reminders' times are in the dump.
    const auto input = tmp.path() / "close-menu-ad.txt";
    std::ofstream(input) << "0.5 click CloseMenuAd\n";
    const std::vector<std::string> args = {"--config-url", Url(),   "--input",
                                           input.string(), "--now", "2026-03-01T10:00:00"};
    const HeadlessRun fast = Start(tmp, args, "fast");
    delay = 0.4;
    const HeadlessRun slow = Start(tmp, args, "slow");
    EXPECT_EQ(fast.dump, slow.dump);
    for (const char* doc : {"game", "main"}) {
        EXPECT_EQ(fast.dump["config"][doc]["source"], "remote") << doc;
        EXPECT_EQ(fast.dump["config"][doc]["url"],
                  Url() + (std::string(doc) == "game" ? "veldrano.xml" : "main.xml"));
    }
    // The two documents first; the cross-promotion's pictures follow them.
    auto fetches = TraceEvents(slow.trace, "fetch");
    ASSERT_GE(fetches.size(), 2u);
    EXPECT_TRUE(fetches[0]["url"].get<std::string>().ends_with("veldrano.xml"));
    EXPECT_TRUE(fetches[1]["url"].get<std::string>().ends_with("main.xml"));
    for (const auto& f : fetches) {
        EXPECT_EQ(f["result"], "ok");
        EXPECT_GT(f["bytes"].get<int>(), 500);
        EXPECT_EQ(f["status"], 200);
        EXPECT_GE(f["milliseconds"].get<int>(), 350); // the wait happened, in wall time only
    }
    // Apart from how long the fetches took, the traces are the same line for line.
    const auto strip = [](const std::string& trace) {
        std::string out;
        for (auto& e : JsonLines(trace)) {
            e.erase("milliseconds");
            out += e.dump() + "\n";
        }
        return out;
    };
    EXPECT_EQ(strip(fast.trace), strip(slow.trace));
    // The menu follows the closed menu ad a quarter second later: the click lands on frame 30 and
    // acts after its 0.05 s press.
    EXPECT_NEAR(SceneTime(fast.trace, "Game"), 33.0 / 60.0 + 0.25, 1e-9);
}

TEST(StartupScenario, AServerThatNeverAnswersCostsItsLimitInWallTimeNotInGameTime) {
    TempDir tmp;
    SilentListener silent;
    const HeadlessRun run =
        Start(tmp, {"--config-url", "http://127.0.0.1:" + std::to_string(silent.port()) + "/"});
    EXPECT_EQ(run.dump["config"]["game"]["source"], "builtin");
    EXPECT_EQ(run.dump["config"]["main"]["source"], "builtin");
    EXPECT_NEAR(SceneTime(run.trace, "Game"), 3.0 / 60.0 + 0.25, 1e-9);
    const auto fetches = TraceEvents(run.trace, "fetch");
    ASSERT_EQ(fetches.size(), 2u);
    EXPECT_NE(fetches[0]["result"].get<std::string>().find("timed out"), std::string::npos);
    EXPECT_NE(LogTime(run.trace, "could not be fetched"), -1.0);
}
} // namespace

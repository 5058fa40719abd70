#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"

namespace {
using json = nlohmann::json;

// A headless run of the real game with a script, the ads settings given and the seed 7; `name`
// names its files and data folder.
HeadlessRun Play(const TempDir& tmp, const std::string& name, const std::string& script, double seconds,
                 const std::string& ads) {
    return RunHeadless(tmp.path(), script,
                       {"--seed", "7", "--seconds", std::to_string(seconds), "--ads", ads}, name,
                       "data-" + name);
}

double LogTime(const std::string& trace, const std::string& text) {
    for (const auto& e : TraceEvents(trace, "log"))
        if (e["text"] == text) return e["time"].get<double>();
    return -1.0;
}

// Ad reports of one network and kind, as "what" in order, with their times.
std::vector<std::pair<std::string, double>> AdReports(const std::string& trace, int network,
                                                      const char* kind) {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& e : TraceEvents(trace, "ad"))
        if (e["network"] == network && e["kind"] == kind)
            out.emplace_back(e["what"].get<std::string>(), e["time"].get<double>());
    return out;
}

bool Has(const std::vector<std::pair<std::string, double>>& reports, const std::string& what) {
    for (const auto& r : reports)
        if (r.first == what) return true;
    return false;
}

double When(const std::vector<std::pair<std::string, double>>& reports, const std::string& what) {
    for (const auto& r : reports)
        if (r.first == what) return r.second;
    return -1.0;
}

// Network 1 never fills, so no menu interstitial stands in the way; the rewarded rotation starts
// on network 2, which keeps a video ready.
constexpr const char* kNoVideoNetwork = "1:fill=0";

class AdsScenario : public ::testing::Test {
  protected:
    // Where this seed's first run dies, and the score it has then.
    void Probe() {
        const HeadlessRun probe = Play(tmp, "probe", "0.5 click TapToPlay\n", 60, kNoVideoNetwork);
        ASSERT_EQ(probe.process.exitCode, 0) << probe.process.err;
        dead = LogTime(probe.trace, "DEAD POINT");
        ASSERT_GT(dead, 1.5);
        score = probe.dump["score"].get<int>();
        ASSERT_GT(score, 0);
    }
    TempDir tmp;
    double dead = -1.0;
    int score = 0;
};

TEST_F(AdsScenario, AReviveVideoWatchedToTheEndResumesTheRunWithItsScoreAfterTheCountdown) {
    ASSERT_NO_FATAL_FAILURE(Probe());
    std::ostringstream script;
    script << "0.5 click TapToPlay\n" << dead + 0.3 << " click BtnAct_CallRewardVideo\n";
    // Video 5 s and its end card 1 s, the rebuild, then the 4 s countdown.
    const HeadlessRun run = Play(tmp, "revive", script.str(), dead + 0.3 + 6.0 + 4.5, kNoVideoNetwork);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    const auto video = AdReports(run.trace, 2, "rewarded");
    ASSERT_TRUE(Has(video, "shown"));
    ASSERT_TRUE(Has(video, "rewarded"));
    EXPECT_FALSE(Has(video, "skipped"));
    EXPECT_NEAR(When(video, "closed") - When(video, "shown"), 6.0, 0.05);
    for (const auto& e : TraceEvents(run.trace, "ad")) {
        if (e["what"] == "rewarded") {
            EXPECT_EQ(e["reward"], "GameResume");
        }
    }
    EXPECT_GT(LogTime(run.trace, "ADS : REWARD VIDEO SUCCESS : GAME RESUME"), When(video, "closed") - 1e-9);
    // The countdown ran after the rebuild and handed the run back with the kept score.
    const double countdown = LogTime(run.trace, "ResetFromRevive");
    ASSERT_GT(countdown, When(video, "closed"));
    EXPECT_EQ(run.dump["state"], "Ingame");
    EXPECT_FALSE(run.dump["ball"]["dead"].get<bool>());
    EXPECT_GE(run.dump["score"].get<int>(), score);
    int firstScoreAfter = -1;
    for (const auto& e : TraceEvents(run.trace, "stretch"))
        if (firstScoreAfter < 0 && e["time"].get<double>() > countdown)
            firstScoreAfter = e["score"].get<int>();
    EXPECT_EQ(firstScoreAfter, score);
    bool counting = true;
    for (const auto& o : run.dump["objects"])
        if (o["path"] == "UiRoot/CountingObj") counting = o["active"].get<bool>();
    EXPECT_FALSE(counting);
    const auto states = TraceEvents(run.trace, "state");
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back()["to"], "Ingame");
    EXPECT_NEAR(states.back()["time"].get<double>(), countdown + 4.0, 0.05);
    // While the video was up nothing of the game moved.
    for (const auto& s : TraceEvents(run.trace, "stretch")) {
        const double t = s["time"].get<double>();
        EXPECT_FALSE(t > When(video, "shown") && t < When(video, "closed")) << t;
    }
    EXPECT_EQ(run.dump["ads"]["showing"], nullptr);
    EXPECT_EQ(run.dump["timeScale"], 1.0);
}

TEST_F(AdsScenario, AReviveVideoClosedEarlyGrantsNothingAndTheDeclinedRunEndsOnTheGameOverScreen) {
    ASSERT_NO_FATAL_FAILURE(Probe());
    std::ostringstream script;
    script << "0.5 click TapToPlay\n"
           << dead + 0.3 << " click BtnAct_CallRewardVideo\n"
           << dead + 2.3 << " click AdClose\n"
           << dead + 2.8 << " click Revive_Out\n";
    const HeadlessRun run = Play(tmp, "early", script.str(), dead + 8.0, kNoVideoNetwork);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    const auto video = AdReports(run.trace, 2, "rewarded");
    EXPECT_TRUE(Has(video, "skipped"));
    EXPECT_FALSE(Has(video, "rewarded"));
    EXPECT_LT(LogTime(run.trace, "ADS : REWARD VIDEO SUCCESS : GAME RESUME"), 0.0);
    EXPECT_EQ(run.dump["state"], "GameOver");
    EXPECT_TRUE(run.dump["ball"]["dead"].get<bool>());
    EXPECT_EQ(run.dump["prefs"]["best"], score);
    // The game over asked for an interstitial at page LC: network 0's, the rotation's first turn,
    // 1.5 + 1 s later, over the game-over screen.
    double gameOver = -1.0;
    for (const auto& e : TraceEvents(run.trace, "state"))
        if (e["to"] == "Waiting") gameOver = e["time"].get<double>();
    ASSERT_GT(gameOver, dead + 2.8);
    const auto interstitial = AdReports(run.trace, 0, "interstitial");
    EXPECT_NEAR(When(interstitial, "shown"), gameOver + 2.5, 0.05);
    EXPECT_EQ(run.dump["ads"]["showing"]["network"], 0);
    EXPECT_EQ(run.dump["ads"]["showing"]["kind"], "interstitial");
}

TEST_F(AdsScenario, AMenuInterstitialOverARunHoldsItAndTakesEveryInputUntilClosed) {
    // With every network filling, network 1's skippable video is the menu's interstitial.
    const HeadlessRun blocked = Play(tmp, "blocked", "0.5 click TapToPlay\n2.0 click Pause\n", 4.0, "");
    EXPECT_EQ(blocked.process.exitCode, 2);
    EXPECT_NE(blocked.process.err.find("Pause"), std::string::npos) << blocked.process.err;

    const HeadlessRun run = Play(tmp, "menu", "0.5 click TapToPlay\n3.0 click AdClose\n", 5.0, "");
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    const auto ad = AdReports(run.trace, 1, "interstitial");
    const double shown = When(ad, "shown"), closed = When(ad, "closed");
    ASSERT_GT(shown, 1.0);
    ASSERT_GT(closed, 3.0 - 1e-9);
    for (const auto& s : TraceEvents(run.trace, "stretch")) {
        const double t = s["time"].get<double>();
        EXPECT_FALSE(t > shown + 0.05 && t < closed) << t;
    }
    EXPECT_EQ(run.dump["state"], "Ingame");
    EXPECT_EQ(run.dump["timeScale"], 1.0);
    EXPECT_EQ(run.dump["ads"]["gates"]["network1"], false);
    // Network 0's turn fell back to network 1; its show moved the rotation on to the next turn.
    EXPECT_EQ(run.dump["ads"]["interstitial"]["turn"], 1);
    // The banner belongs to the home screen: the run goes without it.
    EXPECT_TRUE(run.dump["ads"]["banner"]["view"].get<bool>());
    EXPECT_FALSE(run.dump["ads"]["banner"]["visible"].get<bool>());

    const HeadlessRun home = Play(tmp, "home", "3.0 click AdClose\n", 4.0, "");
    ASSERT_EQ(home.process.exitCode, 0) << home.process.err;
    EXPECT_EQ(home.dump["state"], "Home");
    EXPECT_TRUE(home.dump["ads"]["banner"]["visible"].get<bool>());
    EXPECT_TRUE(Has(AdReports(home.trace, 0, "banner"), "loaded"));
}
} // namespace

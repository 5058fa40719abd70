#include <gtest/gtest.h>

#include <iomanip>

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

// A fresh install's start sequence, then PLAY.
const std::string kStartAndPlay = std::string(kPastTheWelcome) + "1.5 click TapToPlay\n";

double StateTime(const std::string& trace, const std::string& to, int nth = 1) {
    for (const auto& e : TraceEvents(trace, "state"))
        if (e["to"] == to && --nth == 0) return e["time"].get<double>();
    return -1.0;
}

// Every interstitial of any network as [shown, closed) (closed past the end when still up), and
// the state the game was in as each came up or as the state changed under it.
struct InterstitialsAndStates {
    std::vector<std::pair<double, double>> shown;
    std::vector<std::pair<double, std::string>> states; // ("Home" at 0, then each change)

    explicit InterstitialsAndStates(const std::string& trace) {
        for (const auto& e : TraceEvents(trace, "ad")) {
            if (e["kind"] != "interstitial") continue;
            if (e["what"] == "shown") shown.emplace_back(e["time"].get<double>(), 1e9);
            if (e["what"] == "closed" && !shown.empty()) shown.back().second = e["time"].get<double>();
        }
        states.emplace_back(0.0, "Home");
        for (const auto& e : TraceEvents(trace, "state"))
            states.emplace_back(e["time"].get<double>(), e["to"].get<std::string>());
    }
    std::string StateAt(double t) const {
        std::string at = "Home";
        for (const auto& [when, to] : states)
            if (when <= t) at = to;
        return at;
    }
    // No interstitial came up during a run, and no run began under one.
    void ExpectNoneWhileIngame() const {
        for (const auto& [from, to] : shown) {
            EXPECT_NE(StateAt(from), "Ingame") << "an interstitial came up at " << from;
            for (const auto& [when, state] : states)
                EXPECT_FALSE(state == "Ingame" && when >= from && when < to) << "a run began at " << when;
        }
    }
};

// Network 1 never fills, so no menu interstitial stands in the way; the rewarded rotation starts
// on network 2, which keeps a video ready.
constexpr const char* kNoVideoNetwork = "1:fill=0";

class AdsScenario : public ::testing::Test {
  protected:
    // Where this seed's first run dies, and the score it has then.
    void Probe() {
        const HeadlessRun probe = Play(tmp, "probe", kStartAndPlay, 60, kNoVideoNetwork);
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
    script << kStartAndPlay << dead + 0.3 << " click BtnAct_CallRewardVideo\n";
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
    script << kStartAndPlay << dead + 0.3 << " click BtnAct_CallRewardVideo\n"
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

TEST_F(AdsScenario, AFreshInstallMeetsItsFirstInterstitialAfterItsFirstRunAndNeverOneOverARun) {
    ASSERT_NO_FATAL_FAILURE(Probe());
    // Default ads. The first run ends on the game-over screen; Try Again comes after its control
    // wakes and before the game over's interstitial is due (1.5 + 1 s after the screen came in).
    std::ostringstream declined;
    declined << kStartAndPlay << dead + 0.3 << " click Revive_Out\n";
    const HeadlessRun first = Play(tmp, "first", declined.str(), dead + 8.0, "");
    ASSERT_EQ(first.process.exitCode, 0) << first.process.err;
    const double gameOver = StateTime(first.trace, "Waiting");
    const double tappable = StateTime(first.trace, "GameOver");
    ASSERT_GT(gameOver, dead);
    ASSERT_LT(tappable, gameOver + 2.5 - 0.4);
    // Untouched, the game over's interstitial is the first full-screen ad, over the game-over screen.
    const InterstitialsAndStates alone(first.trace);
    ASSERT_EQ(alone.shown.size(), 1u);
    EXPECT_NEAR(alone.shown[0].first, gameOver + 2.5, 0.05);
    EXPECT_EQ(alone.StateAt(alone.shown[0].first), "GameOver");
    EXPECT_GT(LogTime(first.trace, "Interstitial skipped: no run finished yet"), 0.0);
    EXPECT_EQ(first.dump["prefs"]["runFinished"], 1);

    // Try Again a little after its control wakes, and in the very frame the ad comes due (the
    // scene is rebuilt at the end of that frame: the ad waits for it, then goes with the run).
    // (The network's report of the show comes a frame after it.)
    const double due = LogTime(first.trace, "AdMob : Show Ad Here");
    ASSERT_NEAR(due, alone.shown[0].first, 0.02);
    for (const double tryAgain : {tappable + 0.3, due - 0.001}) {
        SCOPED_TRACE(tryAgain);
        std::ostringstream again;
        again << std::setprecision(17) << declined.str() << tryAgain << " click MidleTryAgain\n";
        const HeadlessRun run = Play(tmp, "again" + std::to_string(static_cast<int>(tryAgain * 1000)),
                                     again.str(), gameOver + 12.0, "");
        ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
        const InterstitialsAndStates seen(run.trace);
        ASSERT_GT(StateTime(run.trace, "Ingame", 2), tappable);
        // A press acts once its feedback (0.05 s) is over.
        EXPECT_LT(StateTime(run.trace, "Ingame", 2), due + 0.1);
        seen.ExpectNoneWhileIngame();
        // The game over's ad and the new run's menu call came due in the run and were dropped.
        EXPECT_NEAR(LogTime(run.trace, "Interstitial dropped: a run is in progress"), due, 0.1);
        // Nothing was shown, so nothing moved: network 0 keeps its open gate and its turn, and
        // the next game over shows it.
        ASSERT_FALSE(seen.shown.empty());
        EXPECT_EQ(seen.StateAt(seen.shown[0].first), "GameOver");
        EXPECT_GT(seen.shown[0].first, StateTime(run.trace, "Waiting", 2));
        EXPECT_EQ(AdReports(run.trace, 0, "interstitial").front().first, "requested");
        EXPECT_EQ(run.dump["ads"]["gates"]["network0"], false); // shut by that later show
    }
}

TEST_F(AdsScenario, AMenuInterstitialWaitsForTheHomeScreenWithoutPopupsAndGoesWhenARunStarts) {
    // A player who has finished a run comes back: the menu's interstitial (network 1's video, as
    // network 0's first turn has nothing yet) comes due a second after the home screen.
    const auto launch = [&](const std::string& name, const std::string& script, double seconds) {
        return RunHeadless(tmp.path(), script, {"--seed", "7", "--seconds", std::to_string(seconds)}, name,
                           "data-returning");
    };
    ASSERT_NO_FATAL_FAILURE(Probe());
    std::ostringstream firstRun;
    firstRun << kStartAndPlay << dead + 0.3 << " click Revive_Out\n";
    ASSERT_EQ(launch("setup", firstRun.str(), dead + 5.0).process.exitCode, 0);

    // The daily bonus opens the second launch: the ad waits until it is claimed and gone.
    const HeadlessRun daily = launch("daily", "3.0 click ClaimButtonClick\n", 5.0);
    ASSERT_EQ(daily.process.exitCode, 0) << daily.process.err;
    ASSERT_EQ(daily.dump["prefs"]["runFinished"], 1);
    const double due = LogTime(daily.trace, "Interstitial waits for a natural break");
    EXPECT_NEAR(due, 1.28, 0.05);
    const InterstitialsAndStates waited(daily.trace);
    ASSERT_EQ(waited.shown.size(), 1u);
    EXPECT_NEAR(waited.shown[0].first, 3.0, 0.1);
    EXPECT_EQ(waited.StateAt(waited.shown[0].first), "Home");
    EXPECT_TRUE(Has(AdReports(daily.trace, 1, "interstitial"), "shown"));
    EXPECT_EQ(daily.dump["ads"]["interstitial"]["turn"], 1); // the show moved the rotation on
    EXPECT_EQ(daily.dump["ads"]["gates"]["network1"], false);
    EXPECT_TRUE(Has(AdReports(daily.trace, 0, "banner"), "loaded"));

    // Once up, it takes every input until it is closed: PLAY under it is not there to press.
    const HeadlessRun blocked = launch("blocked", "2.0 click TapToPlay\n", 3.0);
    EXPECT_EQ(blocked.process.exitCode, 2);
    EXPECT_NE(blocked.process.err.find("TapToPlay"), std::string::npos) << blocked.process.err;

    // PLAY before the next one is due: the run goes on without it, and nothing has moved.
    const HeadlessRun run = launch("run", "0.5 click TapToPlay\n", 5.0);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    ASSERT_EQ(run.dump["state"], "Ingame");
    EXPECT_TRUE(InterstitialsAndStates(run.trace).shown.empty());
    EXPECT_NEAR(LogTime(run.trace, "Interstitial dropped: a run is in progress"), 1.28, 0.05);
    EXPECT_EQ(run.dump["ads"]["interstitial"]["turn"], 0);
    EXPECT_EQ(run.dump["ads"]["gates"]["network1"], true);
    EXPECT_EQ(run.dump["timeScale"], 1.0);
    // The banner belongs to the home screen: the run goes without it.
    EXPECT_TRUE(run.dump["ads"]["banner"]["view"].get<bool>());
    EXPECT_FALSE(run.dump["ads"]["banner"]["visible"].get<bool>());
}
} // namespace

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"

namespace {
// A headless run with no ads in the way, which should exit with 0.
HeadlessRun Play(const TempDir& tmp, const std::string& script, std::vector<std::string> extra) {
    extra.insert(extra.end(), kNoAds.begin(), kNoAds.end());
    HeadlessRun run = RunHeadless(tmp.path(), script, extra);
    EXPECT_EQ(run.process.exitCode, 0) << run.process.err;
    return run;
}

TEST(GameScenario, AutoplayRunsTenMinutesWithoutDyingAndScoresEveryCornerPassed) {
    TempDir tmp;
    const HeadlessRun run = Play(tmp, std::string(kPastTheWelcome) + "1.5 click TapToPlay\n",
                                 {"--seconds", "600", "--autoplay", "--seed", "11"});
    EXPECT_FALSE(run.dump["ball"]["dead"].get<bool>());
    EXPECT_EQ(run.dump["state"], "Ingame");
    const auto stretches = TraceEvents(run.trace, "stretch");
    ASSERT_GT(stretches.size(), 200u);
    // A stretch starts at every corner; the first starts at the first point, which scores nothing.
    for (size_t i = 0; i < stretches.size(); ++i)
        EXPECT_EQ(stretches[i]["score"], static_cast<int>(i));
    EXPECT_EQ(run.dump["score"], static_cast<int>(stretches.size()) - 1);
    EXPECT_EQ(run.dump["road"]["points"].size(), 3u);
    EXPECT_EQ(run.trace.find("DEAD POINT"), std::string::npos);
}

// The real program on a fresh install, by keys alone: Enter takes the welcome gift, Escape
// declines the doubling, Enter closes the help and Enter plays. Four presses, one a popup.
TEST(GameScenario, KeysAloneTakeAFreshInstallToARollingBall) {
    TempDir tmp;
    const HeadlessRun run =
        Play(tmp, "1.0 key Return\n1.8 back\n2.6 key Return\n3.4 key Return\n", {"--seconds", "5"});
    EXPECT_EQ(run.dump["state"], "Ingame");
    EXPECT_EQ(run.dump["prefs"]["WelcomeBonus"], "Off");
    const auto states = TraceEvents(run.trace, "state");
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front()["to"], "Ingame");
    EXPECT_LT(states.front()["time"].get<double>(), 3.6);
}

TEST(GameScenario, RunWithoutTapsDiesAtTheFirstWrongCorner) {
    TempDir tmp;
    const HeadlessRun run = Play(tmp, std::string(kPastTheWelcome) + "1.5 click TapToPlay\n",
                                 {"--seconds", "120", "--seed", "5"});
    EXPECT_TRUE(run.dump["ball"]["dead"].get<bool>());
    // The first death of the process offers a revive; the ball waits at the corner.
    bool offerShown = false;
    for (const auto& o : run.dump["objects"])
        offerShown |= o["path"] == "UiRoot/RevivePopUp" && o["active"] == true;
    EXPECT_TRUE(offerShown);
    const auto stretches = TraceEvents(run.trace, "stretch");
    ASSERT_FALSE(stretches.empty());
    // Every corner reached before the death scored; the death came at the next one.
    EXPECT_EQ(run.dump["score"], static_cast<int>(stretches.size()) - 1);
    size_t deaths = 0;
    for (const auto& e : TraceEvents(run.trace, "log"))
        deaths += e["text"] == "DEAD POINT";
    EXPECT_EQ(deaths, 1u);
    EXPECT_EQ(run.dump["state"], "Ingame");
}

double DeathTime(const std::string& trace) {
    for (const auto& e : TraceEvents(trace, "log"))
        if (e["text"] == "DEAD POINT") return e["time"].get<double>();
    return -1.0;
}

TEST(GameScenario, DeclinedOfferFallsThenTryAgainAndTheBestPersistsIntoTheNextProcess) {
    TempDir probe;
    const HeadlessRun first = Play(probe, std::string(kPastTheWelcome) + "1.5 click TapToPlay\n",
                                   {"--seconds", "60", "--seed", "7"});
    const double dead = DeathTime(first.trace);
    ASSERT_GT(dead, 0.0);
    const int score = first.dump["score"].get<int>();
    ASSERT_GT(score, 0); // this seed passes corners before its first death

    // Declining falls; the restart control is not there until the animation is over.
    TempDir early;
    {
        std::ofstream(early.path() / "in.txt") << kPastTheWelcome << "1.5 click TapToPlay\n"
                                               << dead + 0.3 << " click Revive_Out\n"
                                               << dead + 0.3 + 1.2 << " click MidleTryAgain\n";
        const GameRun r =
            RunGame({"--headless", "--seed", "7", "--data-dir", (early.path() / "data").string(), "--seconds",
                     "30", "--input", (early.path() / "in.txt").string(), kNoAds[0], kNoAds[1]},
                    early.path());
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find("MidleTryAgain"), std::string::npos);
    }

    TempDir tmp;
    std::ostringstream script;
    script << kPastTheWelcome << "1.5 click TapToPlay\n"
           << dead + 0.3 << " click Revive_Out\n"
           << dead + 0.3 + 3.0 << " click MidleTryAgain\n";
    const HeadlessRun run = Play(tmp, script.str(), {"--seconds", std::to_string(dead + 3.6), "--seed", "7"});
    const auto states = TraceEvents(run.trace, "state");
    std::vector<std::string> seen;
    for (const auto& e : states)
        seen.push_back(e["to"]);
    const std::vector<std::string> expected = {"Ingame", "Waiting", "GameOver", "Home", "Ingame"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(run.dump["score"], 0); // try again: a new run from zero
    EXPECT_EQ(run.dump["prefs"]["best"], score);
    for (const auto& o : run.dump["objects"]) {
        if (o["path"] == "UiRoot/CountingObj") {
            EXPECT_FALSE(o["active"].get<bool>());
        }
    }

    // The next process reads the stored best.
    const GameRun next = RunGame({"--headless", "--data-dir", (tmp.path() / "data").string(), "--frames", "2",
                                  "--dump", (tmp.path() / "next.json").string()},
                                 tmp.path());
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(nlohmann::json::parse(ReadFile(tmp.path() / "next.json"))["prefs"]["best"], score);
}

TEST(GameScenario, TheRKeyActsOnlyWithTheDeveloperOption) {
    for (const bool dev : {false, true}) {
        TempDir tmp;
        std::vector<std::string> extra = {"--seconds", "2"};
        if (dev) extra.push_back("--dev");
        const HeadlessRun run = Play(tmp, "0.5 key R\n", extra);
        size_t restarts = 0;
        for (const auto& e : TraceEvents(run.trace, "log"))
            restarts += e["text"] == "Resume Check";
        EXPECT_EQ(restarts, dev ? 1u : 0u) << (dev ? "--dev" : "no option");
        EXPECT_EQ(run.dump["state"], "Home"); // R starts no run either way
    }
}
} // namespace

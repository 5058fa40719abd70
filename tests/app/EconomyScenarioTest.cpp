#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/app/WallClock.h"
#include "tests/support/GameRun.h"

namespace {
using namespace std::chrono;

// One launch of the game over the data folder of tmp, at a wall-clock start, for three seconds,
// with no ads in the way unless told otherwise.
nlohmann::json Launch(const TempDir& tmp, const std::string& now, const std::string& script,
                      const std::vector<std::string>& ads = kNoAds, const char* seconds = "3") {
    std::vector<std::string> args = {"--now", now, "--seconds", seconds};
    args.insert(args.end(), ads.begin(), ads.end());
    HeadlessRun run = RunHeadless(tmp.path(), script, args);
    EXPECT_EQ(run.process.exitCode, 0) << now << ": " << run.process.err;
    return run.dump["economy"];
}

WallClock::TimePoint Local(const std::string& text) {
    return *WallClock::ParseLocal(text);
}

TEST(EconomyScenario, WelcomeThenADailyBonusAtTheFirstChanceAndTheNextOnlyAfterADay) {
    TempDir tmp;
    // First launch: the welcome bonus, claimed and not doubled; no daily bonus that day.
    nlohmann::json e = Launch(tmp, "2026-03-01T09:00:00", kPastTheWelcome);
    EXPECT_EQ(e["balance"], 10);
    EXPECT_EQ(e["welcomeBonus"], "Off");
    EXPECT_TRUE(e["lastClaim"].is_null());
    EXPECT_EQ(e["dayCounter"], 0);
    EXPECT_EQ(e["popup"], "Menu_Popup"); // the help popup was closed over the menu
    EXPECT_EQ(e["isDoneBonus"], true);
    EXPECT_EQ(e["ownedThemes"], nlohmann::json::array({0}));
    EXPECT_EQ(e["selectedTheme"], 0);

    // Second launch, half an hour later: day 0, claimed 2 s into the run.
    e = Launch(tmp, "2026-03-01T09:30:00", "2.0 click ClaimButtonClick\n");
    EXPECT_EQ(e["balance"], 20);
    EXPECT_EQ(e["dayCounter"], 1);
    ASSERT_TRUE(e["lastClaim"].is_string());
    const auto claimed = WallClock::ParseIso(e["lastClaim"].get<std::string>());
    ASSERT_TRUE(claimed.has_value()) << e["lastClaim"];
    const auto intoRun = *claimed - Local("2026-03-01T09:30:00");
    EXPECT_GE(intoRun, seconds(2));
    EXPECT_LE(intoRun, seconds(3));
    EXPECT_EQ(e["popup"], "Menu_Popup");

    // 23 hours after the claim: nothing is offered.
    e = Launch(tmp, "2026-03-02T08:30:00", "");
    EXPECT_TRUE(e["dayOffered"].is_null());
    EXPECT_EQ(e["openPopups"], nlohmann::json::array({"Menu_Popup"}));
    EXPECT_EQ(e["balance"], 20);
    EXPECT_EQ(e["dayCounter"], 1);

    // 25 hours after it: the second day, 20 gems.
    e = Launch(tmp, "2026-03-02T10:30:00", "2.0 click ClaimButtonClick\n");
    EXPECT_EQ(e["balance"], 40);
    EXPECT_EQ(e["dayCounter"], 2);
    EXPECT_EQ(e["popup"], "Menu_Popup");
}

TEST(EconomyScenario, WelcomeBonusDoubledByARewardedVideoWatchedToItsEnd) {
    TempDir tmp;
    const std::vector<std::string> ads = {"--ads", "0:fill=1,delay=0.2,video=1;1:fill=1,delay=0.2,video=1;"
                                                   "2:fill=1,delay=0.2,video=1"};
    const nlohmann::json e = Launch(tmp, "2026-03-01T09:00:00",
                                    "0.5 click Btn_WellCome_Claim\n1.2 click Yes_Double_Claim\n", ads, "6");
    EXPECT_EQ(e["balance"], 20);
    EXPECT_EQ(e["openPopups"], nlohmann::json::array({"Menu_Popup", "Help_Popup"}));
    EXPECT_EQ(e["isDoneBonus"], true);
}

TEST(EconomyScenario, NowMustBeALocalDateAndTime) {
    TempDir tmp;
    for (const char* now : {"2026-03-01", "2026-03-01 09:00:00", "2026-02-30T09:00:00", "noon",
                            "9999-12-31T23:59:59", "0000-01-01T00:00:00", "1969-12-31T23:59:59"}) {
        const GameRun r = RunGame(
            {"--headless", "--data-dir", (tmp.path() / "data").string(), "--now", now, "--frames", "1"},
            tmp.path());
        EXPECT_EQ(r.exitCode, 2) << now;
        EXPECT_NE(r.err.find("--now"), std::string::npos) << r.err;
    }
}
} // namespace

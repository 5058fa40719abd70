#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/platform/net/LoopbackServer.h"
#include "tests/support/GameRun.h"

namespace {
using json = nlohmann::json;

// The real game against the sample server folder on loopback, launched at chosen times over one
// data folder.
class EngagementScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.routes().set_mount_point("/", VELDRANO_SOURCE_ASSETS "/sample-server"));
        ASSERT_TRUE(server.Start());
    }
    using Run = HeadlessRun;
    Run Launch(const std::string& now, const std::string& script, double seconds) {
        std::vector<std::string> args = {
            "--now",        now,
            "--seconds",    std::to_string(seconds),
            "--config-url", "http://127.0.0.1:" + std::to_string(server.port()) + "/"};
        args.insert(args.end(), kNoAds.begin(), kNoAds.end());
        Run run = RunHeadless(tmp.path(), script, args);
        EXPECT_EQ(run.process.exitCode, 0) << run.process.err;
        return run;
    }
    static std::vector<std::string> Whats(const std::string& trace) {
        std::vector<std::string> out;
        for (const auto& e : TraceEvents(trace, "notification"))
            out.push_back(e["what"]);
        return out;
    }
    TempDir tmp;
    LoopbackServer<> server;
};

TEST_F(EngagementScenario, MenuAdStripGamesServiceAndAReminderAcrossTwoLaunches) {
    // First launch: the menu ad waits; a tap on it opens the promoted game, then the menu comes
    // with the strip and the welcome bonus.
    Run first = Launch("2026-03-01T10:00:00",
                       "0.5 click OpenMenuAdGame\n1.5 click Btn_WellCome_Claim\n2.2 click No_Double_Claim\n"
                       "2.6 click Help_Close\n",
                       4.0);
    const json& s = first.dump["services"];
    EXPECT_EQ(s["crossPromotion"]["menuAd"]["state"], "closed");
    EXPECT_EQ(s["crossPromotion"]["menuAd"]["file"], "orbithop.jpg");
    EXPECT_EQ(s["crossPromotion"]["strip"]["tilesFilled"], 3);
    EXPECT_EQ(s["crossPromotion"]["strip"]["games"][1]["name"], "Tile Drift");
    EXPECT_EQ(s["games"]["signedIn"], true);
    const auto opens = TraceEvents(first.trace, "open");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0]["url"], "https://games.veldrano.example/details?id=com.veldrano.orbithop");
    EXPECT_EQ(Whats(first.trace), std::vector<std::string>{"posted"});
    ASSERT_EQ(s["push"]["notifications"].size(), 1u);
    EXPECT_EQ(s["push"]["notifications"][0]["due"],
              "2026-03-03T10:00:00" +
                  first.dump["services"]["push"]["notifications"][0]["due"].get<std::string>().substr(19));
    EXPECT_EQ(s["push"]["notifications"][0]["state"], "scheduled");

    // 49 hours later: the reminder is delivered at start-up and opened; the next one is posted.
    // The cached pictures of the same versions are not fetched again.
    // The menu's leaderboard button, there once the day's bonus is claimed, opens the service's own
    // screen.
    Run second = Launch("2026-03-03T11:00:00",
                        "0.5 click CloseMenuAd\n1.6 click ClaimButtonClick\n2.2 click Notification_Open\n"
                        "2.7 click BtnAct_LB\n",
                        3.2);
    EXPECT_EQ(Whats(second.trace), (std::vector<std::string>{"delivered", "posted", "opened"}));
    const json& n = second.dump["services"]["push"]["notifications"];
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n[0]["state"], "opened");
    EXPECT_EQ(n[1]["data"], json({{"coins", "25"}}));
    for (const auto& f : TraceEvents(second.trace, "fetch"))
        EXPECT_TRUE(f["url"].get<std::string>().ends_with(".xml")) << f["url"];
    EXPECT_EQ(second.dump["services"]["crossPromotion"]["menuAd"]["state"], "closed");
    EXPECT_EQ(second.dump["services"]["games"]["screen"], "leaderboard");
}

TEST_F(EngagementScenario, ASharedScoreGoesToTheClipboardAndTheStorePageOpens) {
    // This launch gets the welcome bonus and help popups of a new data folder out of the way. Its
    // result is replaced by that of the second.
    Run run = Launch("2026-03-01T10:00:00",
                     "0.5 click CloseMenuAd\n1.5 click Btn_WellCome_Claim\n2.2 click No_Double_Claim\n"
                     "2.6 click Help_Close\n",
                     3.0);
    // Second launch: the menu is up; share from its share popup, rate from its rate popup.
    run = Launch("2026-03-01T10:30:00",
                 "0.5 click CloseMenuAd\n1.5 click ClaimButtonClick\n4.0 click SharePopup_Open\n"
                 "5.0 click ShareClick\n5.5 click Close_SharePopup\n6.0 click RatePopup_Open\n"
                 "7.0 click Call_RateGame\n",
                 8.0);
    const auto shares = TraceEvents(run.trace, "share");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["subject"], "VELDRANO");
    EXPECT_NE(shares[0]["text"].get<std::string>().find(" My Best Score is "), std::string::npos);
    EXPECT_EQ(run.dump["services"]["clipboard"], shares[0]["text"]);
    const auto opens = TraceEvents(run.trace, "open");
    // back() on an empty vector is undefined, so this has to stop the test. Checking the last
    // entry leaves room for earlier page openings.
    ASSERT_FALSE(opens.empty());
    EXPECT_EQ(opens.back()["url"], "https://store.veldrano.example/store/apps/details?id=com.veldrano.game");
}
} // namespace

#include <gtest/gtest.h>

#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/services/GamesServiceScreens.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/ServiceBanner.h"
#include "tests/platform/app/TempDir.h"

namespace {
class GamesStandIn : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        WallClock::StartAt(*WallClock::ParseLocal("2026-03-01T10:00:00"));
        Open();
    }
    void TearDown() override { ResetProcessState(); }
    void Open() {
        ASSERT_TRUE(S().Open(tmp.path()));
        S().Define({{"a", "Alpha", "first", 0}, {"b", "Bravo", "second", 0}, {"steps", "Steps", "three", 3}},
                   {{"board", "Best"}});
        S().SetDefaultLeaderboard("board");
    }
    static LocalGamesService& S() { return LocalGamesService::Current(); }
    // Runs the hand-off queue over real seconds, as frames would.
    static void Wait(double seconds) {
        const double until = Time::realtimeSinceStartup() + seconds;
        while (Time::realtimeSinceStartup() < until) {
            Time::Advance(1.0 / 60.0, Time::realtimeSinceStartup() + 1.0 / 60.0);
            MainThreadQueue::Drain();
        }
    }
    bool SignIn() {
        std::optional<bool> answer;
        S().Authenticate([&](bool ok) { answer = ok; });
        Wait(S().signInSeconds + 0.1);
        return answer.value_or(false);
    }
    std::vector<bool> Results(std::function<void(LocalGamesService::Result)> call) {
        std::vector<bool> out;
        call([&](bool ok) { out.push_back(ok); });
        MainThreadQueue::Drain();
        return out;
    }
    TempDir tmp;
};

TEST_F(GamesStandIn, SignInAnswersAfterItsDelayOrFailsWhenSetTo) {
    std::optional<bool> answer;
    S().Authenticate([&](bool ok) { answer = ok; });
    EXPECT_TRUE(S().authenticating());
    // The two waits close in on the delay: no answer 0.1 s before it, an answer 0.1 s after it.
    Wait(S().signInSeconds - 0.1);
    EXPECT_FALSE(answer.has_value());
    Wait(0.2);
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(S().authenticated());
    S().SignOut();
    S().failSignIn = true;
    EXPECT_FALSE(SignIn());
    EXPECT_FALSE(S().authenticated());
}

TEST_F(GamesStandIn, ASignOutDuringASignInDropsItsAnswer) {
    std::optional<bool> answer;
    S().Authenticate([&](bool ok) { answer = ok; });
    S().SignOut();
    // Waits past the moment when the answer would have come, so a late one would be caught.
    Wait(S().signInSeconds + 0.2);
    EXPECT_FALSE(answer.has_value());
    EXPECT_FALSE(S().authenticated());
}

TEST_F(GamesStandIn, ReportsNeedASignedInPlayerAndAKnownId) {
    // Both ids are defined, so the missing sign-in is what refuses these two.
    EXPECT_EQ(Results([](auto r) { S().ReportProgress("a", 100, r); }), std::vector<bool>{false});
    EXPECT_EQ(Results([](auto r) { S().ReportScore(10, "board", r); }), std::vector<bool>{false});
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(Results([](auto r) { S().ReportProgress("nope", 100, r); }), std::vector<bool>{false});
    EXPECT_EQ(Results([](auto r) { S().ReportScore(10, "other", r); }), std::vector<bool>{false});
    // "a" is known but has no step goal, so it cannot be incremented.
    EXPECT_EQ(Results([](auto r) { S().IncrementAchievement("a", 1, r); }), std::vector<bool>{false});
    // Progress below 100 is accepted and still does not unlock.
    EXPECT_EQ(Results([](auto r) { S().ReportProgress("a", 50, r); }), std::vector<bool>{true});
    EXPECT_FALSE(S().Achievements()[0].unlocked);
}

TEST_F(GamesStandIn, UnlocksAndScoresAreKeptAcrossLaunchesWithTheirDates) {
    ASSERT_TRUE(SignIn());
    S().ReportProgress("a", 100, {});
    S().ReportProgress("a", 100, {}); // the banner shows at the unlock only
    EXPECT_EQ(ServiceBanner::Showing(), "Achievement unlocked: Alpha");
    EXPECT_EQ(ServiceBanner::WaitingCount(), 0u);
    // 2 + 2 goes past the goal of 3, which must unlock just as reaching it exactly would.
    S().IncrementAchievement("steps", 2, {});
    S().IncrementAchievement("steps", 2, {});
    for (const int score : {12, 40, 7, 40})
        S().ReportScore(score, "board", {});
    S().Close();
    Open();
    const auto achievements = S().Achievements();
    EXPECT_TRUE(achievements[0].unlocked);
    EXPECT_FALSE(achievements[1].unlocked);
    EXPECT_TRUE(achievements[2].unlocked);
    // The wall clock has moved on by the wait in SignIn, cut to whole seconds: a delay of 1.5 s
    // would give 1.6, so 10:00:01. The date must be that of the unlock, not of the second launch.
    EXPECT_EQ(achievements[0].unlockedAt,
              *WallClock::ParseLocal("2026-03-01T10:00:00") +
                  std::chrono::seconds(static_cast<int>(S().signInSeconds + 0.1)));
    // Of 12, 40, 7 and 40 the best three are 40, 40 and 12: equal scores are kept side by side,
    // and 7 falls out.
    const auto top = S().TopScores("board", 3);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].score, 40);
    EXPECT_EQ(top[1].score, 40);
    EXPECT_EQ(top[2].score, 12);
    EXPECT_FALSE(S().playerName().empty());
}

TEST_F(GamesStandIn, OnlyTheBestScoresAreKept) {
    ASSERT_TRUE(SignIn());
    // The scores run from 0 to kKeptScores + 19. Dropping the lowest 20 leaves 20 as the smallest
    // one kept; the newest are the best here.
    for (int i = 0; i < LocalGamesService::kKeptScores + 20; ++i)
        S().ReportScore(i, "board", {});
    const auto top = S().TopScores("board", 1000);
    ASSERT_EQ(top.size(), static_cast<size_t>(LocalGamesService::kKeptScores));
    EXPECT_EQ(top.back().score, 20);
}

TEST_F(GamesStandIn, TheScreensShowOnlyWhileSignedIn) {
    S().ShowLeaderboardUI();
    EXPECT_TRUE(GamesServiceScreens::Showing().empty());
    ASSERT_TRUE(SignIn());
    S().ShowLeaderboardUI();
    EXPECT_EQ(GamesServiceScreens::Showing(), "leaderboard");
    S().ShowAchievementsUI();
    EXPECT_EQ(GamesServiceScreens::Showing(), "achievements");
    // Signing out also closes a screen that is already open.
    S().SignOut();
    EXPECT_TRUE(GamesServiceScreens::Showing().empty());
}
} // namespace

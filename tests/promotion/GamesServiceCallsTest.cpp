#include "promotion/GamesServiceCalls.h"

#include "platform/services/LocalGamesService.h"
#include "services/GamesService.h"
#include "tests/promotion/EngagementOnMenu.h"

namespace {
TEST_F(Engagement, PushLeaderboardPostsOnlyScoresAboveTheStoredOne) {
    ASSERT_TRUE(GamesService::Current()->Authenticated());
    for (const int score : {5, 3, 7})
        Games().PushLeaderboard(score);
    Frames(2);
    EXPECT_EQ(Prefs::GetInt("LeaderBoardScore"), 7);
    EXPECT_EQ(LocalGamesService::Current().acceptedScorePosts(), 2);
    const auto top = LocalGamesService::Current().TopScores("veldrano.best", 5);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].score, 7);
    EXPECT_EQ(top[1].score, 5);
}

TEST_F(Engagement, AScorePushedWhileSignedOutIsNotRecordedAsPosted) {
    GamesService::Current()->SignOut();
    Games().PushLeaderboard(12);
    EXPECT_EQ(Prefs::GetInt("LeaderBoardScore"), 0);
    EXPECT_TRUE(log.Contains("warning", "Not reporting score, auth = False 12 <= 0"));
    GamesService::Current()->Authenticate();
    Seconds(1.0);
    Games().PushLeaderboard(12);
    Frames(2);
    EXPECT_EQ(Prefs::GetInt("LeaderBoardScore"), 12);
    EXPECT_EQ(LocalGamesService::Current().acceptedScorePosts(), 1);
}
} // namespace

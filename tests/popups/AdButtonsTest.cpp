#include "popups/AdButtons.h"

#include "tests/promotion/EngagementOnMenu.h"

namespace {
TEST(AdButtonsWithoutHub, EachPageButtonSaysTheHubIsMissing) {
    ResetProcessState();
    LogCapture log;
    const std::pair<void (*)(), const char*> cases[] = {
        {AdButtons::MoreGames, "MoreGamesClicked:MyAdsManagerNotAvailable"},
        {AdButtons::FbLike, "FBLikeClicked:MyAdsManagerNotAvailable"},
        {AdButtons::InstaFollow, "InstaFollowClicked:MyAdsManagerNotAvailable"},
        {AdButtons::TwitterFollow, "TwitterFollowClicked:MyAdsManagerNotAvailable"},
        {AdButtons::YoutubeSubscribe, "YoutubeSubscribeClicked:MyAdsManagerNotAvailable"},
        {AdButtons::RateGame, "RateGameClicked:MyAdsManagerNotAvailable"},
        {AdButtons::FBShareGame, "ShareGameClicked:MyAdsManagerNotAvailable"},
    };
    for (const auto& [press, line] : cases) {
        log.Clear();
        press();
        ASSERT_EQ(log.lines().size(), 1u) << line;
        EXPECT_EQ(log.lines()[0].text, line);
    }
    // The banner switch and the videos need the hub and do nothing without it.
    AdButtons::CallBannerView();
    EXPECT_FALSE(AdButtons::bannerShowing);
}

TEST_F(Engagement, TheBannerControlSwitchesTheBannerOnAndOff) {
    EXPECT_FALSE(AdButtons::bannerShowing);
    AdButtons::CallBannerView();
    EXPECT_TRUE(AdButtons::bannerShowing);
    AdButtons::CallBannerView();
    EXPECT_FALSE(AdButtons::bannerShowing);
}
} // namespace

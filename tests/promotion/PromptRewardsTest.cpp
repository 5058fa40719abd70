#include "promotion/PromptRewards.h"

#include "screens/ScreenEvents.h"
#include "screens/UiRoot.h"
#include "services/AttributionEvents.h"
#include "tests/promotion/EngagementOnMenu.h"

namespace {
TEST_F(Engagement, TheRatePromptOpensAQuarterPastASecondAfterAListedGameOverAndNeverAfterRating) {
    Config().rateLevels = {3, 8};
    struct Case {
        int played;
        bool opens;
    };
    for (const Case c : {Case{8, true}, Case{9, false}, Case{3, true}}) {
        SCOPED_TRACE(c.played);
        if (UiRoot* canvas = UiRoot::Current()) canvas->CloseRatePopup();
        Frames(30);
        ScreenEvents::ratePromptMoment(c.played, 1.25f);
        Seconds(1.2);
        EXPECT_FALSE(RatePopupOpen());
        Seconds(0.1);
        EXPECT_EQ(RatePopupOpen(), c.opens);
    }
    EXPECT_TRUE(log.Contains("debug", "Am Here : 9"));
    EXPECT_TRUE(log.Contains("debug", "Call Rate Is Here : 8"));
    // Once the player has pressed rate, the prompt is done for good.
    Prompts().RateSuccess();
    UiRoot::Current()->CloseRatePopup();
    log.Clear();
    ScreenEvents::ratePromptMoment(8, 1.25f);
    Seconds(2.0);
    EXPECT_FALSE(RatePopupOpen());
    EXPECT_FALSE(log.Contains("debug", "Am Here : 8"));
}

TEST_F(Engagement, RatingOpensTheStorePageAndPaysTheRewardTwoSecondsLaterWithItsToast) {
    for (const int reward : {25, 0}) {
        SCOPED_TRACE(reward);
        Prefs::DeleteKey("IsRateA");
        Config().rateReward = reward;
        opened.clear();
        const int before = Gems();
        const int events = AttributionEvents::SentCount();
        Seconds(3.0); // earlier toasts have gone
        Prompts().RateSuccess();
        EXPECT_EQ(opened, std::vector<std::string>{kShareLink});
        EXPECT_EQ(Prefs::GetString("IsRateA"), "Yes");
        EXPECT_EQ(AttributionEvents::SentCount(), events + 1);
        EXPECT_EQ(AttributionEvents::Current()->lastEvent()->type, AttributionType::ClickRate);
        Seconds(1.9);
        EXPECT_EQ(Gems(), before);
        Seconds(0.2);
        EXPECT_EQ(Gems(), before + reward);
        if (reward > 0)
            EXPECT_EQ(Toasts(), std::vector<std::string>{"25 Gems are Successfully Added"});
        else
            EXPECT_TRUE(Toasts().empty());
    }
}

TEST_F(Engagement, SharingTheGameSharesItsTextAndLinkAndPaysTheShareReward) {
    Config().shareReward = 15;
    const int before = Gems();
    Prompts().ShareSuccess();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].subject, "VELDRANO");
    EXPECT_EQ(shares[0].body, "Here is a Best Game to Play, Get it for Free!!! : \n" + kShareLink);
    EXPECT_EQ(Prefs::GetString("IsShareA"), "Yes");
    EXPECT_TRUE(log.Contains("debug", "NATIVE SHARE :  : \n" + kShareLink));
    Seconds(2.1);
    EXPECT_EQ(Gems(), before + 15);
}
TEST_F(Engagement, ARewardPressedTwiceIsOwedOnce) {
    Config().rateReward = 25;
    const int before = Gems();
    Prompts().RateSuccess();
    Prompts().RateSuccess();
    Seconds(2.5);
    EXPECT_EQ(Gems(), before + 25);
    EXPECT_FALSE(Prefs::HasKey(PromptRewards::kRateOwedKey));
}

// A session that ended within the reward's delay (killed, or closed at once).
TEST_F(EngagementTest, ARewardStillOwedAtTheStartIsPaidOnceAndTheFlagStays) {
    Prefs::SetInt("TotalGems", 40);
    Prefs::SetString(PromptRewards::kRatedKey, "Yes");
    Prefs::SetInt(PromptRewards::kRateOwedKey, 25);
    Prefs::SetString(PromptRewards::kSharedKey, "Yes");
    Prefs::SetInt(PromptRewards::kShareOwedKey, 15);
    ASSERT_TRUE(StartUntilMenu());
    Seconds(2.5);
    EXPECT_EQ(Prefs::GetInt("TotalGems"), 80);
    EXPECT_FALSE(Prefs::HasKey(PromptRewards::kRateOwedKey));
    EXPECT_FALSE(Prefs::HasKey(PromptRewards::kShareOwedKey));
    EXPECT_EQ(Prefs::GetString(PromptRewards::kRatedKey), "Yes");
    Seconds(3.0);
    EXPECT_EQ(Prefs::GetInt("TotalGems"), 80);
}
} // namespace

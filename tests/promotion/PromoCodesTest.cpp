#include "promotion/PromoCodes.h"

#include "services/AttributionEvents.h"
#include "tests/promotion/EngagementOnMenu.h"

namespace {
TEST_F(Engagement, PromoCodesPayOnceHoweverTheyAreTyped) {
    Config().promoCodes = {"first", "second"};
    Config().promoRewards = {"50", "100"};
    struct Step {
        const char* typed;
        int gems;          // paid by this step
        const char* toast; // the toast it shows
    };
    const Step steps[] = {
        {"SECOND", 100, "100 Gems are added Successfully"},
        {"second", 0, "PromoCode Used Already"},
        {"SeCoNd", 0, "PromoCode Used Already"},
        {"nothing", 0, "PromoCode Entered Incorrect"},
        {"also wrong", 0, "PromoCode Entered Incorrect"},
        {"First", 50, "50 Gems are added Successfully"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        Seconds(3.0);
        const int before = Gems();
        const int events = AttributionEvents::SentCount();
        Codes().CheckForPromoCode(s.typed);
        EXPECT_EQ(Gems(), before + s.gems);
        EXPECT_EQ(Toasts(), std::vector<std::string>{s.toast});
        // An accepted code sends no attribution event.
        EXPECT_EQ(AttributionEvents::SentCount(), events);
    }
    EXPECT_EQ(Prefs::GetString("PROMOCODEsecond"), "PROMOCODEsecondSUCCESS");
    EXPECT_FALSE(Prefs::HasKey("PROMOCODESECOND"));
    EXPECT_TRUE(log.Contains("debug", "Promo Success : SECOND Reward : 100"));
}

TEST_F(Engagement, APromoRewardOutsideItsRangePaysNothingAndLeavesTheCodeUnredeemed) {
    Config().promoCodes = {"minus", "huge", "half", "most"};
    Config().promoRewards = {"-5", "999999999", "3.5", "10000"};
    const int before = Gems();
    for (const char* code : {"minus", "huge", "half"}) {
        Codes().CheckForPromoCode(code);
        EXPECT_FALSE(Prefs::HasKey(std::string("PROMOCODE") + code)) << code;
    }
    EXPECT_EQ(Gems(), before);
    EXPECT_EQ(log.Count("warning"), 3);
    Codes().CheckForPromoCode("most");
    EXPECT_EQ(Gems(), before + 10000);
}

TEST_F(Engagement, ListedCodesInCapitalsCanBeRedeemedToo) {
    Config().promoCodes = {"ROLLON"};
    Config().promoRewards = {"25"};
    const int before = Gems();
    Codes().CheckForPromoCode("rollon");
    EXPECT_EQ(Gems(), before + 25);
}

TEST_F(Engagement, ARewardThatIsNotAWholeNumberPaysNothingAndLeavesTheCodeToRedeemLater) {
    Config().promoCodes = {"gift"};
    for (const char* bad : {"lots", "", "-40", "12.5"}) {
        Config().promoRewards = {bad};
        const int before = Gems();
        Codes().CheckForPromoCode("gift");
        EXPECT_EQ(Gems(), before) << bad;
        EXPECT_FALSE(Prefs::HasKey("PROMOCODEgift")) << bad;
    }
    Config().promoRewards = {"30"};
    const int before = Gems();
    Codes().CheckForPromoCode("gift");
    EXPECT_EQ(Gems(), before + 30);
    EXPECT_TRUE(Prefs::HasKey("PROMOCODEgift"));
}

TEST_F(Engagement, WithNoListedCodesNothingIsShown) {
    Config().promoCodes.clear();
    Seconds(3.0);
    Codes().CheckForPromoCode("anything");
    EXPECT_TRUE(Toasts().empty());
}
} // namespace

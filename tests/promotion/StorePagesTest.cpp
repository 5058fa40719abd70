#include "promotion/StorePages.h"
#include "platform/services/ServiceSlot.h"
#include "platform/services/ShareSheet.h"

#include "gameplay/Records.h"
#include "platform/app/Clipboard.h"
#include "popups/AdButtons.h"
#include "promotion/ScoreShare.h"
#include "tests/promotion/EngagementOnMenu.h"

namespace {
TEST_F(Engagement, AScoreShareSaysTheScoreThenTheLink) {
    Pages().CallNativeShareGameScore(42);
    ScoreShare::Current()->ShareText(); // the share popup's: the stored best
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].subject, "VELDRANO");
    EXPECT_EQ(shares[0].body, "Beat My Score : 42 ! : \n" + kShareLink);
    EXPECT_EQ(shares[1].body, " My Best Score is " + std::to_string(Records::GetBest()) + "\n" + kShareLink);
}

TEST_F(Engagement, OnTheDesktopAShareGoesToTheClipboardAndAToastSaysSo) {
    ServiceSlot<ShareSheet>::RestoreBuild();
    Seconds(3.0);
    Pages().CallNativeShareGameScore(7);
    EXPECT_EQ(Clipboard::LastText(), "Beat My Score : 7 ! : \n" + kShareLink);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Copied to the clipboard"});
}

TEST_F(Engagement, TheButtonsOpenTheirPagesThroughTheOpenerOnly) {
    AdButtons::MoreGames();
    AdButtons::FbLike();
    AdButtons::InstaFollow();
    AdButtons::TwitterFollow();
    AdButtons::YoutubeSubscribe();
    AdButtons::RateGame();
    AdButtons::FBShareGame();
    const std::vector<std::string> expected = {
        "https://store.veldrano.example/store/apps/developer?id=Veldrano+Games",
        "https://social.veldrano.example/facebook",
        "https://social.veldrano.example/instagram",
        "https://social.veldrano.example/twitter",
        "https://social.veldrano.example/youtube",
        kShareLink,
        kShareLink};
    EXPECT_EQ(opened, expected);
    // A page that is not a web address is never handed over.
    opened.clear();
    Pages().OpenAddress("file:///etc/passwd");
    Pages().OpenAddress("market://details?id=com.example.other");
    EXPECT_EQ(opened, std::vector<std::string>{
                          "https://store.veldrano.example/store/apps/details?id=com.example.other"});
    EXPECT_TRUE(log.Contains("warning", "only http and https addresses are opened"));
}
} // namespace

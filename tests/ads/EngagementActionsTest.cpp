#include "EngagementTestSupport.h"

#include "ads/AdButtons.h"
#include "ads/EngagementActions.h"
#include "ads/ScoreShare.h"
#include "ads/UpdatePrompt.h"
#include "ads/VersionOrder.h"
#include "economy/EngagementHooks.h"
#include "effects/Toast.h"
#include "gameplay/Records.h"
#include "platform/app/Clipboard.h"
#include "platform/services/LocalGamesService.h"
#include "screens/ScreenHooks.h"
#include "screens/UiRoot.h"
#include "services/AttributionEvents.h"
#include "services/GamesService.h"

namespace {
const std::string kShareLink = "https://store.veldrano.example/store/apps/details?id=com.veldrano.game";

// The game on its menu, from the built-in documents (no server).
class Engagement : public EngagementTest {
  protected:
    void SetUp() override {
        EngagementTest::SetUp();
        ASSERT_TRUE(StartUntilMenu());
        Seconds(1.0); // the games service's sign-in has answered
        toasts.clear();
        toastWatch = Log::AddListener([this](std::string_view, std::string_view) {});
    }
    void TearDown() override {
        // The listener captures this fixture, which is destroyed after the test, so it must not
        // stay registered.
        Log::RemoveListener(toastWatch);
        EngagementTest::TearDown();
    }
    static EngagementActions& Actions() { return *EngagementActions::Get(); }
    static RemoteConfig& Config() { return *RemoteConfig::Get(); }
    static int Gems() { return Prefs::GetInt("TotalGems", 0); }
    // Without a canvas or a popup the answer is false, not a crash. activeInHierarchy also counts
    // a popup as closed when one of its parents is hidden.
    static bool RatePopupOpen() {
        const UiRoot* canvas = UiRoot::Current();
        return canvas && canvas->ratePopup && canvas->ratePopup->activeInHierarchy();
    }
    // Every toast asked for so far: the one showing and those waiting.
    static std::vector<std::string> Toasts() {
        // The showing toast goes first, so the result is in the order of asking. Toasts that have
        // run out are not in it.
        std::vector<std::string> all;
        if (!Toast::Showing().empty()) all.push_back(Toast::Showing());
        for (const std::string& t : Toast::Waiting())
            all.push_back(t);
        return all;
    }
    std::vector<std::string> toasts;
    int toastWatch = 0;
};

TEST_F(Engagement, TheRatePromptOpensAQuarterPastASecondAfterAListedGameOverAndNeverAfterRating) {
    Config().rateLevels = {3, 8};
    struct Case {
        int played;
        bool opens;
    };
    // The listed counts are tried out of order, with an unlisted one between them, so opening
    // depends on the number itself and not on passing a threshold.
    for (const Case c : {Case{8, true}, Case{9, false}, Case{3, true}}) {
        SCOPED_TRACE(c.played);
        // A popup left open by the case before would make the unlisted 9 look as if it had opened
        // one.
        if (UiRoot* canvas = UiRoot::Current()) canvas->CloseRatePopup();
        Frames(30);
        ScreenHooks::checkForRate(c.played, 1.25f);
        // The two waits bracket the delay of 1.25 seconds: still closed at 1.2, decided at 1.3.
        Seconds(1.2);
        EXPECT_FALSE(RatePopupOpen());
        Seconds(0.1);
        EXPECT_EQ(RatePopupOpen(), c.opens);
    }
    EXPECT_TRUE(log.Contains("info", "Am Here : 9"));
    EXPECT_TRUE(log.Contains("info", "Call Rate Is Here : 8"));
    // Once the player has pressed rate, the prompt is done for good.
    EngagementHooks::RateSuccess();
    UiRoot::Current()->CloseRatePopup();
    // Drops the lines of the earlier rounds, one of which also used 8, so that the last check sees
    // only this call.
    log.Clear();
    ScreenHooks::checkForRate(8, 1.25f);
    Seconds(2.0);
    EXPECT_FALSE(RatePopupOpen());
    // The missing line shows that a player who has rated is turned away before the count is even
    // logged.
    EXPECT_FALSE(log.Contains("info", "Am Here : 8"));
}

TEST_F(Engagement, RatingOpensTheStorePageAndPaysTheRewardTwoSecondsLaterWithItsToast) {
    // The zero reward runs through the same steps, but must leave the gems alone and show no
    // toast.
    for (const int reward : {25, 0}) {
        SCOPED_TRACE(reward);
        // The first round stores "Yes"; removing it lets the second start as if the player had
        // never rated.
        Prefs::DeleteKey("IsRateA");
        Config().rateReward = reward;
        opened.clear();
        const int before = Gems();
        const int events = AttributionEvents::SentCount();
        Seconds(3.0); // earlier toasts have gone
        Actions().RateSuccess();
        EXPECT_EQ(opened, std::vector<std::string>{kShareLink});
        EXPECT_EQ(Prefs::GetString("IsRateA"), "Yes");
        EXPECT_EQ(AttributionEvents::SentCount(), events + 1);
        EXPECT_EQ(AttributionEvents::Get()->lastEvent()->type, AttributionType::ClickRate);
        // The reward is due at two seconds: unpaid at 1.9, paid at 2.1.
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
    Actions().ShareSuccess();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].subject, "VELDRANO");
    EXPECT_EQ(shares[0].body, "Here is a Best Game to Play, Get it for Free!!! : \n" + kShareLink);
    EXPECT_EQ(Prefs::GetString("IsShareA"), "Yes");
    EXPECT_TRUE(log.Contains("info", "NATIVE SHARE :  : \n" + kShareLink));
    Seconds(2.1);
    EXPECT_EQ(Gems(), before + 15);
}

TEST_F(Engagement, ARewardPressedTwiceIsOwedOnce) {
    Config().rateReward = 25;
    const int before = Gems();
    Actions().RateSuccess();
    Actions().RateSuccess();
    Seconds(2.5);
    EXPECT_EQ(Gems(), before + 25);
    EXPECT_FALSE(Prefs::HasKey(EngagementActions::kRateOwedKey));
}

// A session that ended within the reward's delay (killed, or closed at once).
TEST_F(EngagementTest, ARewardStillOwedAtTheStartIsPaidOnceAndTheFlagStays) {
    Prefs::SetInt("TotalGems", 40);
    Prefs::SetString(EngagementActions::kRatedKey, "Yes");
    Prefs::SetInt(EngagementActions::kRateOwedKey, 25);
    Prefs::SetString(EngagementActions::kSharedKey, "Yes");
    Prefs::SetInt(EngagementActions::kShareOwedKey, 15);
    ASSERT_TRUE(StartUntilMenu());
    Seconds(2.5);
    EXPECT_EQ(Prefs::GetInt("TotalGems"), 80);
    EXPECT_FALSE(Prefs::HasKey(EngagementActions::kRateOwedKey));
    EXPECT_FALSE(Prefs::HasKey(EngagementActions::kShareOwedKey));
    EXPECT_EQ(Prefs::GetString(EngagementActions::kRatedKey), "Yes");
    Seconds(3.0);
    EXPECT_EQ(Prefs::GetInt("TotalGems"), 80);
}

TEST_F(Engagement, AScoreShareSaysTheScoreThenTheLink) {
    EngagementHooks::ShareScore(42);
    ScoreShare::Instance->ShareText(); // the share popup's: the stored best
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].subject, "VELDRANO");
    EXPECT_EQ(shares[0].body, "Beat My Score : 42 ! : \n" + kShareLink);
    // The popup's text uses the stored best, not the 42 just shared. Reading it from Records keeps
    // the expectation right whatever that best is.
    EXPECT_EQ(shares[1].body, " My Best Score is " + std::to_string(Records::GetBest()) + "\n" + kShareLink);
}

TEST_F(Engagement, OnTheDesktopAShareGoesToTheClipboardAndAToastSaysSo) {
    // Clearing the override stops the shares from being recorded and lets the desktop's own way of
    // sharing run.
    Sharing::shareOverride = {};
    Seconds(3.0);
    Actions().CallNativeShareGameScore(7);
    EXPECT_EQ(Clipboard::LastText(), "Beat My Score : 7 ! : \n" + kShareLink);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Copied to the clipboard"});
}

TEST_F(Engagement, PromoCodesPayOnceHoweverTheyAreTyped) {
    // Codes and rewards are matched by position, so "second" pays 100.
    Config().promoCodes = {"first", "second"};
    Config().promoRewards = {"50", "100"};
    struct Step {
        const char* typed;
        int gems;          // paid by this step
        const char* toast; // the toast it shows
    };
    // The order matters: "SECOND" redeems the code, the next two spellings must find it used, and
    // "First" must still pay after the wrong entries.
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
        EngagementHooks::CheckForPromoCode(s.typed);
        EXPECT_EQ(Gems(), before + s.gems);
        EXPECT_EQ(Toasts(), std::vector<std::string>{s.toast});
        // An accepted code sends no attribution event.
        EXPECT_EQ(AttributionEvents::SentCount(), events);
    }
    // The mark is stored under the listed spelling, not the typed one. That is why "second" and
    // "SeCoNd" are refused after "SECOND"; a key made from the typed text would let each spelling
    // pay once.
    EXPECT_EQ(Prefs::GetString("PROMOCODEsecond"), "PROMOCODEsecondSUCCESS");
    EXPECT_FALSE(Prefs::HasKey("PROMOCODESECOND"));
    EXPECT_TRUE(log.Contains("info", "Promo Success : SECOND Reward : 100"));
}

TEST_F(Engagement, APromoRewardOutsideItsRangePaysNothingAndLeavesTheCodeUnredeemed) {
    Config().promoCodes = {"minus", "huge", "half", "most"};
    Config().promoRewards = {"-5", "999999999", "3.5", "10000"};
    const int before = Gems();
    for (const char* code : {"minus", "huge", "half"}) {
        EngagementHooks::CheckForPromoCode(code);
        EXPECT_FALSE(Prefs::HasKey(std::string("PROMOCODE") + code)) << code;
    }
    EXPECT_EQ(Gems(), before);
    EXPECT_EQ(log.Count("warning"), 3);
    EngagementHooks::CheckForPromoCode("most");
    EXPECT_EQ(Gems(), before + 10000);
}

TEST_F(Engagement, ListedCodesInCapitalsCanBeRedeemedToo) {
    // Here the listed code is in capitals and the typed one is not, so lowering only the typed
    // text would never match.
    Config().promoCodes = {"ROLLON"};
    Config().promoRewards = {"25"};
    const int before = Gems();
    EngagementHooks::CheckForPromoCode("rollon");
    EXPECT_EQ(Gems(), before + 25);
}

TEST_F(Engagement, ARewardThatIsNotAWholeNumberPaysNothingAndLeavesTheCodeToRedeemLater) {
    Config().promoCodes = {"gift"};
    // The reward must be a whole number from start to end: "12.5" does not pay 12, and "-40" takes
    // no gems away. The used mark is not set either, since it would lock the player out of a
    // reward never paid.
    for (const char* bad : {"lots", "", "-40", "12.5"}) {
        Config().promoRewards = {bad};
        const int before = Gems();
        EngagementHooks::CheckForPromoCode("gift");
        EXPECT_EQ(Gems(), before) << bad;
        EXPECT_FALSE(Prefs::HasKey("PROMOCODEgift")) << bad;
    }
    // With a readable reward the same code pays, which proves that the refused tries did not use
    // it up.
    Config().promoRewards = {"30"};
    const int before = Gems();
    EngagementHooks::CheckForPromoCode("gift");
    EXPECT_EQ(Gems(), before + 30);
    EXPECT_TRUE(Prefs::HasKey("PROMOCODEgift"));
}

TEST_F(Engagement, WithNoListedCodesNothingIsShown) {
    // An empty list means that there is no promotion, so even the toast for a wrong code stays
    // away.
    Config().promoCodes.clear();
    Seconds(3.0);
    EngagementHooks::CheckForPromoCode("anything");
    EXPECT_TRUE(Toasts().empty());
}

TEST(VersionOrderTest, DottedVersionsCompareAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        std::optional<int> order;
    };
    // Parts compare as numbers, so 1.10 is above 1.9 although it sorts before it as text. Missing
    // parts count as zero, which makes 1.2 equal to 1.2.0. A part that is empty or not a number
    // leaves no order at all.
    const Case cases[] = {
        {"1.2", "1.3", -1},
        {"1.3", "1.2", 1},
        {"1.10", "1.9", 1},
        {"1.2", "1.2.0", 0},
        {"2.0.1", "2.0", 1},
        {"0.1.0", "0.1.0", 0},
        {"1.2-beta", "1.2", std::nullopt},
        {"", "1", std::nullopt},
        {"1..2", "1.2", std::nullopt},
        {"v1.2", "1.2", std::nullopt},
        {"1.2.", "1.2", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionOrder::Compare(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

TEST_F(Engagement, TheUpdatePromptShowsOnlyWhenTheStoreHasANewerVersion) {
    struct Case {
        const char* live;
        bool prompt;
    };
    // This build is version 0.1.0.
    const Case cases[] = {{"0.1.0", false},  {"0.2.0", true},     {"0.0.9", false}, {"0.1", false},
                          {"0.1.0.1", true}, {"0.1.0-rc1", true}, {"", true}};
    // The prompt stays away only when the live version is readable and not newer; "0.1" equals
    // 0.1.0 and shows nothing. "0.1.0-rc1" and the empty string cannot be ordered, and for those
    // the prompt does show.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.live);
        // Set before the scene loads, because the prompt decides when its screen is built.
        RemoteConfig::liveVersion = c.live;
        SceneManager::LoadScene("Game"); // the screen that holds the prompt is built anew
        Frames(2);
        ASSERT_NE(UpdatePrompt::Get(), nullptr);
        EXPECT_EQ(UpdatePrompt::Get()->gameObject().activeSelf(), c.prompt);
    }
    EXPECT_TRUE(log.Contains("info", "APK VERSION : 0.1.0 : LIVE VERSION : 0.2.0"));
    // Its update control opens the store app's page, as the store's web page on the desktop.
    opened.clear();
    // The last case of the loop leaves the prompt showing, which gives the check that it closes
    // its meaning. Keep a case that prompts at the end of the list.
    UpdatePrompt::Get()->OpenGame();
    EXPECT_EQ(opened, std::vector<std::string>{kShareLink});
    EXPECT_FALSE(UpdatePrompt::Get()->gameObject().activeSelf());
}

TEST_F(Engagement, PushLeaderboardPostsOnlyScoresAboveTheStoredOne) {
    ASSERT_TRUE(GamesService::Get()->Authenticated());
    // 5 beats the stored 0 and is posted, 3 is below 5 and is not, 7 beats 5 and is posted: two
    // posts, with 7 stored.
    for (const int score : {5, 3, 7})
        Actions().PushLeaderboard(score);
    Frames(2);
    EXPECT_EQ(Prefs::GetInt("LeaderBoardScore"), 7);
    EXPECT_EQ(LocalGamesService::Get().acceptedScorePosts(), 2);
    const auto top = LocalGamesService::Get().TopScores("veldrano.best", 5);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].score, 7);
    EXPECT_EQ(top[1].score, 5);
}

TEST_F(Engagement, AScorePushedWhileSignedOutIsNotRecordedAsPosted) {
    GamesService::Get()->SignOut();
    Actions().PushLeaderboard(12);
    // The stored score must stay at 0 here. Had it become 12, the second push below would not be
    // above it, and the score would never reach the leaderboard.
    EXPECT_EQ(Prefs::GetInt("LeaderBoardScore"), 0);
    // The line gives both values even though 12 is above 0; being signed out is what stops the
    // post.
    EXPECT_TRUE(log.Contains("warning", "Not reporting score, auth = False 12 <= 0"));
    GamesService::Get()->Authenticate();
    // Signing in is answered later, so the second push has to wait for it.
    Seconds(1.0);
    Actions().PushLeaderboard(12);
    Frames(2);
    EXPECT_EQ(Prefs::GetInt("LeaderBoardScore"), 12);
    EXPECT_EQ(LocalGamesService::Get().acceptedScorePosts(), 1);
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
    // The file address is dropped with a warning, while the store app's address is turned into the
    // matching web page, so two calls leave one opened page.
    Actions().OpenAddress("file:///etc/passwd");
    Actions().OpenAddress("market://details?id=com.example.other");
    EXPECT_EQ(opened, std::vector<std::string>{
                          "https://store.veldrano.example/store/apps/details?id=com.example.other"});
    EXPECT_TRUE(log.Contains("warning", "only http and https addresses are opened"));
}

TEST(AdButtonsWithoutHub, EachPageButtonSaysTheHubIsMissing) {
    // Clears what earlier tests left in the process, so that no hub exists when the buttons are
    // pressed.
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
        // Cleared before each press, so the count of one proves that a button logs its own line
        // and nothing more.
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
    // The flag is static and outlives a scene, so its starting value is checked before the two
    // presses switch it on and off.
    EXPECT_FALSE(AdButtons::bannerShowing);
    AdButtons::CallBannerView();
    EXPECT_TRUE(AdButtons::bannerShowing);
    AdButtons::CallBannerView();
    EXPECT_FALSE(AdButtons::bannerShowing);
}
} // namespace

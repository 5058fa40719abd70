#include "ads/AdEvents.h"
#include "app/scenes/Scenes.h"
#include "economy/GemWallet.h"
#include "gameplay/BallRunner.h"
#include "platform/engine/Time.h"
#include "platform/services/Toast.h"
#include "screens/UiRoot.h"
#include "tests/ads/AdsHubTestSupport.h"
#include "tests/support/Wallet.h"

namespace {
using Lines = std::vector<std::string>;

class RewardVideos : public AdsHubTest {
  protected:
    void SetUp() override {
        AdsHubTest::SetUp();
        BallRunner::cameFromRevive = false;
    }
    static int Gems() { return StoredGems(); }
    // A wallet in the scene, as the game scene has one.
    static GemWallet& Wallet(int balance) { return MakeWallet(balance); }
    // Lets the clip on screen play to its end and close by itself, then delivers the reports.
    void WatchToTheEnd() {
        ASSERT_TRUE(AdOverlay::Showing());
        for (int i = 0; i < 600 && AdOverlay::Showing(); ++i)
            Frames(1);
        ASSERT_FALSE(AdOverlay::Showing());
        Frames(1);
    }
    std::vector<TrackingEvent> tracked;
    void Track() {
        Tracking::SetReceiver([this](TrackingEvent e, int level) {
            EXPECT_EQ(level, 0);
            tracked.push_back(e);
        });
    }
};

TEST_F(RewardVideos, EachTurnTriesItsNetworkThenTheOthersInItsOwnOrder) {
    struct Case {
        int network;
        Lines expected;
    };
    const Case cases[] = {
        {0,
         {"Reward based video ad is not ready yet",
          "VIDKIT VIDEO ADS: RETURNED : REWARDED VIDEO IS NOT READY",
          "vidkit-script: ShowRewardedVideoButtonClicked", "vidkit-script: IsRewardedVideoAvailable - False",
          "Reward Video Count : 0", "ADS : ALL VIDEOS ARE NOT AVAILABLE : CASE 0"}},
        // Network 1's turn falls back to network 2 first, unlike an interstitial's; network 2
        // having nothing moves the rotation on.
        {1,
         {"VIDKIT VIDEO ADS: RETURNED : REWARDED VIDEO IS NOT READY",
          "vidkit-script: ShowRewardedVideoButtonClicked", "vidkit-script: IsRewardedVideoAvailable - False",
          "Reward Video Count : 0", "VIDKIT REWARD VIDEO : Requseted",
          "Reward based video ad is not ready yet", "ADS : ALL VIDEOS ARE NOT AVAILABLE : CASE 1"}},
        {2,
         {"vidkit-script: ShowRewardedVideoButtonClicked", "vidkit-script: IsRewardedVideoAvailable - False",
          "Reward Video Count : 0", "IRON SOURCE : Requseted", "Reward based video ad is not ready yet",
          "VIDKIT VIDEO ADS: RETURNED : REWARDED VIDEO IS NOT READY",
          "ADS : ALL VIDEOS ARE NOT AVAILABLE :  CASE 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        Restart();
        SetNetworks(0.0f, 0.5f);
        AdsHub& hub = Build(10.0f, {0}, {c.network});
        hub.rewardVideos.Request();
        const size_t mark = lines.size();
        hub.rewardVideos.Call(RewardVideoKind::FreeGems);
        EXPECT_EQ(Since(mark), c.expected);
        EXPECT_FALSE(AdOverlay::Showing());
    }
}

TEST_F(RewardVideos, AOneNetworkRotationRequestsFromItEveryTime) {
    AdsHub& hub = Build(10.0f, {0}, {1});
    for (int i = 0; i < 3; ++i)
        hub.rewardVideos.Request();
    EXPECT_EQ(Count("VIDKIT REWARD VIDEO : Requseted"), 3);
    EXPECT_EQ(Count("Reward Video Count : 0"), 3);
}

TEST_F(RewardVideos, AWatchedVideoGrantsTheKindItsControlAskedFor) {
    struct Case {
        int controlValue;
        const char* success; // "" when nothing is granted
        int gems;
        const char* toast;
        std::vector<TrackingEvent> events;
        int doubled;
    };
    const Case cases[] = {
        {0,
         "ADS : REWARD VIDEO SUCCESS : FREE COINS",
         125,
         "Reward Video Success, 25 Gems are added Successfully",
         {TrackingEvent::RewardVideoCoins},
         0},
        {1, "ADS : REWARD VIDEO SUCCESS : UPGRADE UNLOCK", 100, "", {TrackingEvent::RewardVideoUpgrade}, 0},
        // No UI root here: the log line and the event only.
        {2, "ADS : REWARD VIDEO SUCCESS : GAME RESUME", 100, "", {TrackingEvent::RewardVideoRevive}, 0},
        {3, "ADS : REWARD VIDEO SUCCESS : DOUBLE REWARD", 100, "", {TrackingEvent::RewardVideoDouble}, 0},
        {4,
         "ADS : REWARD VIDEO SUCCESS : DAILY DOUBLE REWARD",
         100,
         "",
         {TrackingEvent::RewardVideoDouble},
         1},
        // An unknown value asks for no kind: the video still plays, and grants nothing.
        {7, "", 100, "", {}, 0},
        {-1, "", 100, "", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controlValue);
        Restart();
        tracked.clear();
        Track();
        int doubled = 0;
        const int counting = AdEvents::dailyBonusDoubled.Connect([&doubled] { ++doubled; });
        Wallet(100);
        AdsHub& hub = Build(10.0f, {0}, {2});
        hub.rewardVideos.Request();
        Seconds(1.0);
        hub.rewardVideos.Call(RewardVideoKindFromControl(c.controlValue));
        WatchToTheEnd();
        EXPECT_EQ(Gems(), c.gems);
        EXPECT_EQ(Toast::Showing(), c.toast);
        EXPECT_EQ(tracked, c.events);
        EXPECT_EQ(doubled, c.doubled);
        AdEvents::dailyBonusDoubled.Disconnect(counting);
        int successes = 0;
        for (const std::string& l : lines)
            successes += l.rfind("ADS : REWARD VIDEO SUCCESS", 0) == 0;
        EXPECT_EQ(successes, *c.success ? 1 : 0);
        if (*c.success) {
            EXPECT_TRUE(Logged(c.success));
        }
        EXPECT_TRUE(Logged("vidkit-script: I got RewardedVideoAdRewardedEvent, amount = 1 name = Reward"));
    }
}

TEST_F(RewardVideos, AVideoClosedEarlyGrantsNothingOnAnyNetwork) {
    for (int network = 0; network < 3; ++network) {
        SCOPED_TRACE(network);
        Restart();
        Wallet(100);
        AdsHub& hub = Build(10.0f, {0}, {network});
        hub.rewardVideos.Request();
        Seconds(1.0);
        hub.rewardVideos.Call(RewardVideoKind::FreeGems);
        ASSERT_EQ(AdOverlay::ShowingNetwork(), network);
        Seconds(1.9); // the clip is 2 s
        ASSERT_TRUE(UiEvents::ClickByName("AdClose"));
        Seconds(0.5);
        EXPECT_EQ(Gems(), 100);
        EXPECT_FALSE(Logged("ADS : REWARD VIDEO SUCCESS : FREE COINS"));
        EXPECT_EQ(Toast::Showing(), "");
        if (network == 1) {
            EXPECT_EQ(warnings, Lines{"Video was skipped - Do NOT reward the player"});
        }
    }
}

TEST_F(RewardVideos, AReviveThroughAFinishedVideoClosesTheOfferAndRebuildsTheRun) {
    static int rebuilds;
    rebuilds = 0;
    World::Get().RegisterScene("Game", [] { ++rebuilds; });
    GameObject& ui = GameObject::Create("UiRoot");
    UiRoot& root = ui.AddComponent<UiRoot>();
    GameObject& offer = GameObject::Create("RevivePopUp", &ui.transform());
    root.reviveOffer = &offer;
    AdsHub& hub = Build(10.0f, {0}, {1, 2});
    hub.rewardVideos.Request();
    Seconds(1.0);
    root.OpenReviveOffer();
    hub.rewardVideos.Call(RewardVideoKind::GameResume);
    EXPECT_EQ(hub.rewardVideos.kind, RewardVideoKind::GameResume);
    ASSERT_EQ(AdOverlay::ShowingNetwork(), 1);
    // The rotation moved on as the video started.
    EXPECT_EQ(RewardVideoRotation::Turn(), 1);
    EXPECT_TRUE(offer.activeSelf());
    WatchToTheEnd();
    EXPECT_TRUE(Logged("ADS : REWARD VIDEO SUCCESS : GAME RESUME"));
    EXPECT_FALSE(offer.activeSelf());
    EXPECT_EQ(rebuilds, 0); // the rebuild waits a frame, outside the network's report
    Frames(2);
    EXPECT_TRUE(BallRunner::cameFromRevive);
    EXPECT_EQ(rebuilds, 1);
    RegisterScenes(); // the real game scene again, for whoever loads it next
}

TEST_F(RewardVideos, AFailedLoadOnNetwork0LetsALaterTurnOfNetwork0AskAgain) {
    SetNetwork(0, 0.0f);
    AdsHub& hub = Build(10.0f, {0}, {0, 1});
    hub.rewardVideos.Request();
    EXPECT_TRUE(AdGates::Of(0).rewardVideoRequested);
    Seconds(0.6);
    ASSERT_TRUE(Logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    EXPECT_FALSE(AdGates::Of(0).rewardVideoRequested);
    // The failure moves the rotation on, after the shortest wait.
    EXPECT_EQ(RewardVideoRotation::NetworkInTurn(), 0);
    Seconds(2.0);
    EXPECT_EQ(RewardVideoRotation::NetworkInTurn(), 1);
    EXPECT_TRUE(Logged("VIDKIT REWARD VIDEO : Requseted"));

    SetNetwork(0, 1.0f);
    hub.rewardVideos.Request(); // network 0's turn again: it is asked again
    EXPECT_EQ(Count("AdMob : Reward Video Requseted"), 2);
    Seconds(0.6);
    ASSERT_TRUE(Network(0).IsReady("unit0-rewarded"));
    hub.rewardVideos.Call(RewardVideoKind::FreeGems);
    EXPECT_EQ(AdOverlay::ShowingNetwork(), 0);
    EXPECT_FALSE(AdGates::Of(0).rewardVideoRequested);
}

TEST_F(RewardVideos, ANetworkThatNeverFillsIsAskedAgainAfterLongerAndLongerWaitsUntilAFill) {
    // One network in the order: each failure would ask it again at once.
    SetNetwork(0, 0.0f, 0.5f);
    AdsHub& hub = Build(10.0f, {0}, {0});
    hub.rewardVideos.Request();
    const std::string asked = "AdMob : Reward Video Requseted";
    std::vector<double> askedAt{Time::time()};
    for (int i = 0; i < static_cast<int>(200.0 / kStep); ++i) {
        Frames(1);
        if (Count(asked) > static_cast<int>(askedAt.size())) askedAt.push_back(Time::time());
    }
    // Each ask is answered 0.5 s later; the next waits 2, 4, 8, 16, 32, 60 ... s after that.
    const double waits[] = {2, 4, 8, 16, 32, 60};
    ASSERT_GE(askedAt.size(), std::size(waits) + 1);
    for (size_t i = 0; i < std::size(waits); ++i)
        EXPECT_NEAR(askedAt[i + 1] - askedAt[i], 0.5 + waits[i], 2 * kStep) << i;

    // A fill starts the waits again from the shortest.
    SetNetwork(0, 1.0f, 0.5f);
    Seconds(61.0);
    ASSERT_TRUE(Network(0).IsReady("unit0-rewarded"));
    SetNetwork(0, 0.0f, 0.5f);
    hub.rewardVideos.Call(RewardVideoKind::FreeGems);
    CloseAdWhenAllowed(); // the close asks again, and that load does not fill
    Seconds(0.3);
    const int before = Count(asked);
    Seconds(0.2 + 2.0 + 0.1);
    EXPECT_EQ(Count(asked), before + 1);
}

TEST_F(RewardVideos, GrantGemsAddsWithOrWithoutItsToastAndTakesNegativeAmountsAsTheyAre) {
    Build(10.0f, {0});
    StoreGems(40);
    // Without a wallet in the scene the gems still reach the store.
    GemWallet::GrantGems(10);
    EXPECT_EQ(Gems(), 50);
    EXPECT_EQ(Toast::Showing(), "");
    GemWallet& wallet = Wallet(50);
    Frames(1);
    GemWallet::GrantGems(-70, true);
    EXPECT_EQ(Gems(), -20);
    EXPECT_EQ(wallet.totalGems, -20);
    EXPECT_EQ(Toast::Showing(), "-70 Gems are added Successfully");
}
} // namespace

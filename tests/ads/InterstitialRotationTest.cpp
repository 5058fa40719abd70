#include "tests/ads/AdsHubTestSupport.h"

namespace {
using Lines = std::vector<std::string>;

class InterstitialRotation : public AdsHubTest {};

TEST_F(InterstitialRotation, ACycleRequestsAtHalfTheDelayChecksAtItOver1Point3AndOpensTheGateAtIt) {
    struct Case {
        int network;
        const char* requested; // logged when the request goes out ("" when the network has none)
        const char* ready;
        int gate; // the network whose gate the cycle opens; -1 for none
    };
    const Case cases[] = {
        {0, "AdMob : Requseted", "ADMOB INTERTESTIALL IS READY SHOW", 0},
        {1, "", "VIDKIT INTERTESTIALL IS READY SHOW", -1},
        {2, "IRON SOURCE : Requseted", "IRON INTERTESTIALL IS READY SHOW", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        Restart();
        AdsHub& hub = Build(10.0f, {c.network});
        if (c.gate >= 0) AdGates::Of(c.gate).open = false;
        hub.interstitials.Request();
        EXPECT_EQ(lines.front(), "Intesrtitial Count : 0");
        if (c.network == 0) {
            EXPECT_TRUE(Logged("AdMob : Called AdCanShow True with Ad Delay10"));
        }
        if (c.network == 1) {
            EXPECT_TRUE(Logged("VIDKIT SKIPPABLE AD : Requseted"));
        }
        if (c.network == 2) {
            EXPECT_TRUE(Logged("IRON SOURCE : Called AdCanShow True with Ad Delay : 10"));
        }
        Seconds(5.0 - 0.05);
        if (*c.requested) {
            EXPECT_FALSE(Logged(c.requested));
        }
        Seconds(0.1);
        if (*c.requested) {
            EXPECT_TRUE(Logged(c.requested));
        }
        Seconds(7.6923 - 5.05 - 0.05);
        EXPECT_FALSE(Logged(c.ready));
        Seconds(0.1);
        EXPECT_TRUE(Logged(c.ready));
        if (c.gate >= 0) {
            Seconds(10.0 - 7.7423 - 0.05);
            EXPECT_FALSE(AdGates::Of(c.gate).open);
            Seconds(0.1);
            EXPECT_TRUE(AdGates::Of(c.gate).open);
        }
    }
}

TEST_F(InterstitialRotation, GameOversShowNetwork0ThenNetwork1AsTheRotationMovesOnAtEveryShow) {
    AdsHub& hub = Build(2.0f, {0, 1, 2});
    hub.interstitials.Request();
    Seconds(2.1); // requested at 1 s, loaded at 1.5 s, ready at 1.54 s, gate open at 2 s
    ASSERT_TRUE(Logged("ADMOB INTERTESTIALL IS READY SHOW"));

    hub.interstitials.Call(InterstitialPage::LevelComplete, 1.0f);
    Seconds(2.5 - 0.05); // the page's own delay plus the screen's
    EXPECT_FALSE(AdOverlay::Showing());
    Seconds(0.1);
    ASSERT_TRUE(AdOverlay::Showing());
    EXPECT_EQ(AdOverlay::ShowingNetwork(), 0);
    EXPECT_TRUE(Logged("AdMob : Show Ad Here"));
    // The show started the next cycle at once: the turn is network 1's.
    EXPECT_EQ(::InterstitialRotation::Turn(), 1);
    EXPECT_FALSE(AdGates::Of(0).open);
    EXPECT_FALSE(AdGates::Of(0).interstitialRequested);
    CloseAdWhenAllowed();

    hub.interstitials.Call(InterstitialPage::LevelComplete, 1.0f);
    Seconds(2.6);
    ASSERT_TRUE(AdOverlay::Showing());
    EXPECT_EQ(AdOverlay::ShowingNetwork(), 1);
    EXPECT_FALSE(AdGates::Of(1).open);
    EXPECT_EQ(::InterstitialRotation::Turn(), 2);
    CloseAdWhenAllowed();
    // Network 1's gate opens one delay after its own show.
    Seconds(2.1);
    EXPECT_TRUE(AdGates::Of(1).open);
}

TEST_F(InterstitialRotation, ASecondGameOverFallsBackOnlyToNetworksWithAnOpenGateAndAFreshRequest) {
    SetNetwork(1, 0.0f); // network 1 has nothing
    AdsHub& hub = Build(20.0f, {0, 1, 2});
    hub.interstitials.Request();
    Seconds(20.1);
    hub.interstitials.Call(InterstitialPage::LevelComplete, 1.0f);
    Seconds(2.6);
    ASSERT_EQ(AdOverlay::ShowingNetwork(), 0);
    CloseAdWhenAllowed();
    Frames(1); // the network's report of the close
    // Soon after: network 1 is empty, network 0's gate is shut, network 2 was never asked for one.
    const size_t mark = lines.size();
    hub.interstitials.Call(InterstitialPage::LevelComplete, 1.0f);
    Seconds(2.6);
    EXPECT_FALSE(AdOverlay::Showing());
    const Lines expected = {"VIDKIT VIDEO ADS: RETURNED : NORMAL VIDEO IS NOT READY",
                            "vidkit-script: ShowInterstitialButtonClicked",
                            "ADS : ALL INTERESTITALS ARE NOT AVAILABLE : CASE 1",
                            " ADMOB REQUEST STATE : False", " IORN REQUEST STATE : False"};
    EXPECT_EQ(Since(mark), expected);
}

TEST_F(InterstitialRotation, ANetworkThatFailsToLoadHandsTheTurnOnAtOnce) {
    struct Case {
        std::vector<int> order;
        int fallbackNetwork;
    };
    const Case cases[] = {{{0, 1}, 1}, {{0, 2}, 2}, {{0}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fallbackNetwork);
        Restart();
        SetNetwork(0, 0.0f);
        AdsHub& hub = Build(10.0f, c.order);
        AdGates::Of(2).open = false;
        hub.interstitials.Request();
        Seconds(7.6);
        ASSERT_TRUE(
            FramesUntilLogged("ADMOB INTERTESTIALL IS NOT READY FOUND AT " + D(10.0f / 1.3f) + " SEC", 0.5));
        EXPECT_FALSE(AdGates::Of(0).interstitialRequested); // the fallback clears both request flags
        EXPECT_EQ(::InterstitialRotation::NetworkInTurn(), c.fallbackNetwork);
        const size_t mark = lines.size();
        AdGates::Of(0).open = false;
        Frames(1);
        // Network 0 or 2: requested, and its gate open, on the next frame; network 1: a log line.
        const Lines after = Since(mark);
        switch (c.fallbackNetwork) {
        case 0:
            EXPECT_EQ(after, (Lines{"AdMob : Requseted", "AdMob : Requseted is Done"}));
            EXPECT_TRUE(AdGates::Of(0).open);
            break;
        case 1:
            EXPECT_TRUE(after.empty());
            EXPECT_TRUE(Logged("VIDKIT SKIPPABLE AD : Requseted"));
            break;
        case 2:
            EXPECT_EQ(after, Lines{"IRON SOURCE : Requseted"});
            EXPECT_TRUE(AdGates::Of(2).open);
            EXPECT_TRUE(AdGates::Of(2).interstitialRequested);
            break;
        }
        // The fallback checks nothing again: the rotation stays put until the next cycle.
        const int turn = ::InterstitialRotation::Turn();
        Seconds(30.0);
        EXPECT_EQ(::InterstitialRotation::Turn(), turn);
    }
}

TEST_F(InterstitialRotation, ASingleDigitRotationStaysOnItsNetworkThroughCyclesAndFallbacks) {
    SetNetwork(2, 0.0f);
    AdsHub& hub = Build(4.0f, {2});
    for (int cycle = 0; cycle < 3; ++cycle) {
        hub.interstitials.Request();
        EXPECT_EQ(::InterstitialRotation::NetworkInTurn(), 2);
        Seconds(4.1); // check fails, fallback lands on 2 again
        EXPECT_EQ(::InterstitialRotation::NetworkInTurn(), 2);
    }
    EXPECT_EQ(Count("IRON INTERTESTIALL IS NOT READY FOUND AT " + D(4.0f / 1.3f) + " SEC"), 3);
    EXPECT_EQ(Count("Intesrtitial Count : 0"), 6);
    // The first cycle's request, then one after each fallback (which clears the request flag).
    EXPECT_EQ(Count("IRON SOURCE : Requseted"), 4);
}

TEST_F(InterstitialRotation, WithNoDelayTheRequestTheCheckAndTheGateAllRunOnTheNextFrame) {
    AdsHub& hub = Build(0.0f, {0});
    AdGates::Of(0).open = false;
    hub.interstitials.Request();
    EXPECT_FALSE(AdGates::Of(0).interstitialRequested);
    EXPECT_FALSE(Logged("AdMob : Requseted"));
    Frames(1);
    EXPECT_TRUE(Logged("AdMob : Requseted"));
    EXPECT_TRUE(Logged("ADMOB INTERTESTIALL IS NOT READY FOUND AT 0 SEC")); // loads take longer
    EXPECT_TRUE(AdGates::Of(0).open);
}

TEST_F(InterstitialRotation, WithEveryNetworkEmptyACallEndsInTheThreeLinesAndNoAd) {
    SetNetworks(0.0f, 0.5f);
    AdsHub& hub = Build(100.0f, {0, 1, 2});
    hub.interstitials.Request();
    Seconds(1.0);
    const size_t mark = lines.size();
    hub.interstitials.Call(InterstitialPage::Menu, 0.0f);
    EXPECT_EQ(Since(mark), Lines{"Ad @ MENU"});
    Frames(1);
    const Lines tail(lines.end() - 3, lines.end());
    EXPECT_EQ(tail, (Lines{"ADS : ALL INTERESTITALS ARE NOT AVAILABLE : CASE 0 ",
                           " ADMOB REQUEST STATE : False", " IRON REQUEST STATE : False"}));
    EXPECT_FALSE(AdOverlay::Showing());
}

TEST_F(InterstitialRotation, OnlyThePagesTheDocumentListsAskAndLCWaitsForItsOwnDelay) {
    // The document may list numbers that name no page: they ask for nothing either.
    AdsHub& hub = Build(1.0f, {1}, {0, 1, 2}, /*pages=*/{4, 0, 9});
    Seconds(1.0); // network 1's video is ready
    hub.interstitials.Request();
    hub.interstitials.Call(InterstitialPage::Menu, 1.0f);
    hub.interstitials.Call(InterstitialPage::None, 0.0f);
    hub.interstitials.Call(static_cast<InterstitialPage>(9), 0.0f);
    Seconds(5.0);
    EXPECT_FALSE(AdOverlay::Showing());
    EXPECT_FALSE(Logged("Ad @ MENU"));
    hub.interstitials.Call(InterstitialPage::LevelComplete, 1.0f);
    Seconds(2.45);
    EXPECT_FALSE(AdOverlay::Showing());
    Seconds(0.1);
    EXPECT_EQ(AdOverlay::ShowingNetwork(), 1);
}

TEST_F(InterstitialRotation, AFullScreenAdHoldsTheGameClockAndTheHubsStepsAndGivesThemBack) {
    AdsHub& hub = Build(2.0f, {1});
    hub.interstitials.Request();
    Seconds(1.0);
    for (const float before : {1.0f, 0.0f}) { // playing, then paused
        SCOPED_TRACE(before);
        Time::SetTimeScale(before);
        hub.interstitials.Call(InterstitialPage::Menu, 0.0f);
        Frames(2);
        ASSERT_TRUE(AdOverlay::Showing());
        EXPECT_EQ(Time::timeScale(), 0.0f);
        // The gate's delayed opening waits on the game clock while the ad is up.
        const double clock = Time::time();
        Seconds(5.0);
        EXPECT_EQ(Time::time(), clock);
        EXPECT_FALSE(AdGates::Of(1).open);
        CloseAdWhenAllowed();
        EXPECT_EQ(Time::timeScale(), before);
        Time::SetTimeScale(1.0f);
        Seconds(2.1);
        EXPECT_TRUE(AdGates::Of(1).open);
    }
}

TEST_F(InterstitialRotation, TheHubsPendingStepsSurviveASceneLoad) {
    World::Get().RegisterScene("AdsTestScene", [] { GameObject::Create("SceneObject"); });
    AdsHub& hub = Build(2.0f, {0});
    AdGates::Of(0).open = false;
    hub.interstitials.Request();
    World::Get().LoadScene("AdsTestScene");
    Frames(1);
    ASSERT_NE(GameObject::Find("SceneObject"), nullptr);
    Seconds(2.1);
    EXPECT_TRUE(Logged("AdMob : Requseted"));
    EXPECT_TRUE(Logged("ADMOB INTERTESTIALL IS READY SHOW"));
    EXPECT_TRUE(AdGates::Of(0).open);
}

TEST_F(InterstitialRotation, TheBannerRefreshesAtItsPeriodAndIsRemovedOnRequest) {
    AdsHub& hub = Build(10.0f, {0});
    hub.banner.Show(true);
    EXPECT_TRUE(Logged("Requesting Banner"));
    EXPECT_FALSE(BannerSlot::MayRequest());
    hub.banner.Show(true); // within the period: nothing
    EXPECT_EQ(Count("Requesting Banner"), 1);
    Seconds(1.0);
    EXPECT_TRUE(Network(0).BannerShown("unit0-banner"));
    EXPECT_TRUE(Logged("HandleAdLoaded event received"));
    // The screen's rule hides it without removing it.
    AdEvents::bannerMayShow.Set([] { return false; });
    Frames(1);
    EXPECT_FALSE(Network(0).BannerShown("unit0-banner"));
    AdEvents::bannerMayShow.Clear();
    hub.banner.Show(false);
    EXPECT_TRUE(Logged("Destroying Banner"));
    hub.banner.Show(false);
    EXPECT_EQ(Count("Destroying Banner"), 1);
    // Auto refresh requests a new one every period, also after a removal.
    Seconds(43.0);
    EXPECT_EQ(Count("Requesting Banner"), 1);
    Seconds(1.1);
    EXPECT_EQ(Count("Requesting Banner"), 2);
    Seconds(45.0);
    EXPECT_EQ(Count("Requesting Banner"), 3);
    hub.setup.bannerAutoRefresh = false;
    Seconds(45.0);
    EXPECT_EQ(Count("Requesting Banner"), 3);
    EXPECT_TRUE(BannerSlot::MayRequest());
}
} // namespace

namespace {
class InterstitialMoments : public AdsHubTest {
  protected:
    // Network 0 holds a requested interstitial, its gate open, and the game is where `moment` says.
    AdsHub& Ready() {
        AdsHub& hub = Build(2.0f, {0, 1, 2});
        AdEvents::interstitialMoment.Set([this] { return moment; });
        hub.interstitials.Request();
        Seconds(2.1);
        return hub;
    }
    AdMoment moment = AdMoment::NaturalBreak;
};

TEST_F(InterstitialMoments, ADueAdWaitsWhileBusyShowsAtTheNextBreakAndIsDroppedOnceARunIsInProgress) {
    struct Case {
        const char* name;
        std::vector<AdMoment> after; // the moments the game passes through, 1 s each, once due
        bool shown;
    };
    using M = AdMoment;
    const Case cases[] = {
        {"at a break", {M::NaturalBreak}, true},
        {"a popup, then the home screen", {M::Busy, M::Busy, M::NaturalBreak}, true},
        {"a run", {M::RunInProgress, M::NaturalBreak}, false},
        {"a popup, then a run, then a break", {M::Busy, M::RunInProgress, M::NaturalBreak}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        moment = AdMoment::Busy;
        AdsHub& hub = Ready();
        hub.interstitials.Call(InterstitialPage::LevelComplete, 1.0f);
        Seconds(2.45);
        EXPECT_FALSE(hub.interstitials.Waiting());
        const size_t mark = lines.size();
        for (const AdMoment m : c.after) {
            moment = m;
            Seconds(1.0);
            if (m == AdMoment::Busy) {
                EXPECT_TRUE(hub.interstitials.Waiting());
                EXPECT_FALSE(AdOverlay::Showing());
            }
        }
        EXPECT_FALSE(hub.interstitials.Waiting());
        EXPECT_EQ(AdOverlay::Showing(), c.shown);
        const Lines since = Since(mark);
        if (c.shown) {
            EXPECT_EQ(AdOverlay::ShowingNetwork(), 0);
            EXPECT_EQ(::InterstitialRotation::Turn(), 1);
            continue;
        }
        // Dropped: nothing shown and nothing moved, and no line says no network had one.
        EXPECT_EQ(std::count(since.begin(), since.end(), "Interstitial dropped: a run is in progress"), 1);
        EXPECT_EQ(::InterstitialRotation::Turn(), 0);
        EXPECT_TRUE(AdGates::Of(0).open);
        EXPECT_TRUE(AdGates::Of(0).interstitialRequested);
        EXPECT_FALSE(Logged("ADS : ALL INTERESTITALS ARE NOT AVAILABLE : CASE 0 "));
        // The next call at a break shows network 0's, still in turn.
        moment = AdMoment::NaturalBreak;
        hub.interstitials.Call(InterstitialPage::Menu, 1.0f);
        Seconds(1.1);
        EXPECT_EQ(AdOverlay::ShowingNetwork(), 0);
    }
}

TEST_F(InterstitialMoments, TwoAdsDueWhileBusyShowOnceAtTheBreak) {
    moment = AdMoment::Busy;
    AdsHub& hub = Ready();
    hub.interstitials.Call(InterstitialPage::Menu, 0.5f);
    hub.interstitials.Call(InterstitialPage::Menu, 1.0f);
    Seconds(1.5);
    EXPECT_EQ(Count("Interstitial waits for a natural break"), 1);
    moment = AdMoment::NaturalBreak;
    Seconds(0.1);
    ASSERT_TRUE(AdOverlay::Showing());
    EXPECT_EQ(Count("AdMob : Show Ad Here"), 1);
    EXPECT_FALSE(Logged("ADS : ALL INTERESTITALS ARE NOT AVAILABLE : CASE 1"));
}

TEST_F(InterstitialMoments, BeforeThePlayersFirstFinishedRunNoPageAsksForAnAd) {
    bool finished = false;
    AdEvents::runFinished.Set([&finished] { return finished; });
    AdsHub& hub = Ready();
    for (const InterstitialPage page : {InterstitialPage::Menu, InterstitialPage::LevelComplete}) {
        hub.interstitials.Call(page, 1.0f);
        Seconds(3.0);
        EXPECT_FALSE(AdOverlay::Showing());
    }
    EXPECT_EQ(Count("Interstitial skipped: no run finished yet"), 2);
    EXPECT_FALSE(Logged("Ad @ MENU"));
    // The first game over marks the run finished before it asks: its ad shows, gates and delays
    // as for every later one.
    finished = true;
    hub.interstitials.Call(InterstitialPage::LevelComplete, 1.0f);
    Seconds(2.45);
    EXPECT_FALSE(AdOverlay::Showing());
    Seconds(0.1);
    EXPECT_EQ(AdOverlay::ShowingNetwork(), 0);
}
} // namespace

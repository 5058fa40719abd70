#include <gtest/gtest.h>

#include "platform/ads/AdBannerStrip.h"
#include "platform/ads/AdOverlay.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Random.h"
#include "tests/platform/ads/AdNetworkTestSupport.h"

namespace {
using Strings = std::vector<std::string>;

TEST(AdNetworkSettings, OptionTextSetsTheNamedNetworksAndRefusesWhatDoesNotParse) {
    // The numbers are what the table should hold after an accepted option; refused rows leave them
    // at 0 and they are not read.
    struct Case {
        const char* option;
        bool ok;
        float fill0 = 0, delay0 = 0, fill1 = 0, delay1 = 0, video2 = 0;
    };
    const AdNetworkSettings d;
    // Accepted text may have spaces around its parts and a trailing semicolon, and a repeated key
    // takes its last value: fill=0.25,fill=0.75 gives 0.75. Networks are 0 to 2; a fill above 1, a
    // negative delay, an unknown key or a missing value is refused.
    const Case cases[] = {
        {"", true, d.fill, d.delay, d.fill, d.delay, d.videoSeconds},
        {"0:fill=1,delay=0.5;1:fill=0", true, 1.0f, 0.5f, 0.0f, d.delay, d.videoSeconds},
        {" 1 : delay = 2 ; 2:video=1.5;", true, d.fill, d.delay, d.fill, 2.0f, 1.5f},
        {"0:fill=0.25,fill=0.75", true, 0.75f, d.delay, d.fill, d.delay, d.videoSeconds},
        {"3:fill=1", false},
        {"x:fill=1", false},
        {"0:fill=1.5", false},
        {"0:delay=-1", false},
        {"0:fill", false},
        {"0:fill=abc", false},
        {"0:speed=2", false},
        {"fill=1", false},
        // A bad group anywhere leaves every network as it was, the good groups included.
        {"0:fill=0;1:bogus=1", false},
    };
    for (const Case& c : cases) {
        // A new table for each case, so that no row sees values set by an earlier one.
        AdNetworkSettingsTable table{};
        std::string error;
        EXPECT_EQ(ApplyAdNetworkOption(c.option, table, &error), c.ok) << c.option;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.option;
            // Network 0 is the one to look at: in the last case its group is valid and comes
            // first, so a parser that applied groups as it read them would leave its fill at 0.
            EXPECT_EQ(table[0].fill, d.fill) << c.option;
            continue;
        }
        EXPECT_EQ(table[0].fill, c.fill0) << c.option;
        EXPECT_EQ(table[0].delay, c.delay0) << c.option;
        EXPECT_EQ(table[1].fill, c.fill1) << c.option;
        EXPECT_EQ(table[1].delay, c.delay1) << c.option;
        EXPECT_EQ(table[2].videoSeconds, c.video2) << c.option;
    }
}

class SimulatedNetwork : public AdNetworkTest {
  protected:
    // Starts from the current table and replaces one row, so networks configured earlier in a test
    // keep their settings. It can be called again for a running network to change how its later
    // loads turn out.
    SimulatedAdNetwork& Network(int index, float fill, float delay, float video = 5.0f) {
        AdNetworkSettingsTable table = SimulatedAdNetwork::settingsTable();
        table[static_cast<size_t>(index)] = {fill, delay, video};
        SimulatedAdNetwork::Configure(table);
        return SimulatedAdNetwork::Get(index);
    }
};

TEST_F(SimulatedNetwork, ALoadAnswersAfterItsDelayOnTheRealClockAndANewerLoadReplacesIt) {
    SimulatedAdNetwork& n = Network(0, 1.0f, 0.5f);
    n.AddPlacement("inter", AdFormat::Interstitial);
    n.Initialise("app");
    Time::SetTimeScale(0.0f); // a paused game does not hold the network up
    n.Load("inter");
    EXPECT_TRUE(n.IsLoading("inter"));
    Seconds(0.25);
    n.Load("inter"); // the first answer is dropped; this one comes 0.5 s from now
    // 29 frames, one short of the 30 that make half a second. The first load would have answered
    // 15 frames after the second began, so this also shows that its answer was dropped.
    Seconds(0.5 - kStep);
    EXPECT_FALSE(n.IsReady("inter"));
    EXPECT_TRUE(reports.empty());
    Frames(1);
    EXPECT_TRUE(n.IsReady("inter"));
    // Long enough for a stray second answer to turn up, so the single report below proves there is
    // none.
    Seconds(1.0);
    EXPECT_EQ(reports, Strings{"0:interstitial:inter:loaded"});
}

TEST_F(SimulatedNetwork, FillRateDecidesAndTheSameSeedGivesTheSameAnswers) {
    // The seed is set after the reset, so each call starts from the same random state with no
    // placements left over. With no delay, one frame is enough for each load to answer, giving one
    // character per load.
    const auto answers = [this](uint64_t seed) {
        Reset();
        Random::InitState(seed);
        SimulatedAdNetwork& n = Network(2, 0.5f, 0.0f);
        n.AddPlacement("inter", AdFormat::Interstitial);
        n.Initialise("");
        std::string out;
        for (int i = 0; i < 40; ++i) {
            n.Load("inter");
            Frames(1);
            out += n.IsReady("inter") ? '1' : '0';
        }
        return out;
    };
    const std::string a = answers(7);
    EXPECT_EQ(a, answers(7));
    EXPECT_NE(a, answers(8));
    // A rate of one half must give both outcomes; without these two checks, a network that ignored
    // its rate could still pass the comparison of equal seeds.
    EXPECT_NE(a.find('1'), std::string::npos);
    EXPECT_NE(a.find('0'), std::string::npos);

    Reset();
    SimulatedAdNetwork& never = Network(1, 0.0f, 0.1f);
    never.AddPlacement("video", AdFormat::Interstitial);
    never.Initialise("");
    never.Load("video");
    Seconds(0.2);
    EXPECT_FALSE(never.IsReady("video"));
    EXPECT_EQ(Reports("failed"), Strings{"1:interstitial:video:failed"});
}

TEST_F(SimulatedNetwork, ASelfLoadingPlacementLoadsWhenStartedBacksOffWhileUnfilledAndReloadsAfterItsShow) {
    SimulatedAdNetwork& n = Network(1, 0.0f, 0.2f, 0.5f);
    n.AddPlacement("rewardedVideo", AdFormat::RewardedVideo, /*keepsLoaded=*/true);
    Seconds(1.0);
    EXPECT_TRUE(reports.empty()); // nothing before the SDK is started
    n.Initialise("game");
    // A network that never fills is asked again after 2, 4, 8 ... s, at most 60 s, each load 0.2 s.
    std::vector<double> failedAt;
    for (int i = 0; i < static_cast<int>(330.0 / kStep); ++i) {
        Frames(1);
        if (Reports("failed").size() > failedAt.size()) failedAt.push_back(Time::realtimeSinceStartup());
    }
    const double waits[] = {2, 4, 8, 16, 32, 60, 60, 60, 60};
    ASSERT_GE(failedAt.size(), std::size(waits) + 1);
    for (size_t i = 0; i < std::size(waits); ++i)
        EXPECT_NEAR(failedAt[i + 1] - failedAt[i], waits[i] + 0.2, 2 * kStep) << i;

    // A fill ends the wait's growth: after the show a reload that does not fill waits 2 s again.
    Network(1, 1.0f, 0.2f, 0.5f);
    Seconds(60.5);
    ASSERT_TRUE(n.IsReady("rewardedVideo"));
    EXPECT_EQ(Reports("availability").size(), 1u);
    ASSERT_TRUE(n.Show("rewardedVideo"));
    EXPECT_FALSE(n.IsReady("rewardedVideo"));
    Seconds(0.5 + AdOverlay::kEndCardSeconds + 0.1);
    EXPECT_FALSE(AdOverlay::Showing());
    Seconds(0.25);
    EXPECT_TRUE(n.IsReady("rewardedVideo")); // loaded again after the show
    Network(1, 0.0f, 0.2f, 0.5f);
    ASSERT_TRUE(n.Show("rewardedVideo"));
    Seconds(0.5 + AdOverlay::kEndCardSeconds + 0.1 + 0.25);
    const size_t failures = Reports("failed").size();
    Seconds(1.8);
    EXPECT_EQ(Reports("failed").size(), failures);
    Seconds(0.4);
    EXPECT_EQ(Reports("failed").size(), failures + 1);
}

TEST_F(SimulatedNetwork, AClipWatchedToItsEndRewardsOnceAndGivesTheGameBackAsItWas) {
    SimulatedAdNetwork& n = Network(0, 1.0f, 0.1f, 2.0f);
    n.AddPlacement("reward", AdFormat::RewardedVideo, false, 5, "Gems");
    n.Initialise("");
    n.Load("reward");
    Seconds(0.2);
    int rewarded = 0, amount = 0;
    n.onEvent = [&](const AdEvent& e) {
        // The comma joins both assignments into the one statement under the if, so the amount is
        // taken from the reward event alone.
        if (e.kind == AdEventKind::Rewarded) ++rewarded, amount = e.rewardAmount;
    };
    // The game was paused before the ad; it is paused after it too.
    Time::SetTimeScale(0.0f);
    ASSERT_TRUE(n.Show("reward"));
    EXPECT_FALSE(n.Show("reward")); // nothing left to show
    EXPECT_TRUE(AdOverlay::Showing());
    EXPECT_EQ(n.showingPlacement(), "reward");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(AudioListener::paused());
    EXPECT_TRUE(Input::captured());
    EXPECT_EQ(UiEvents::ActiveControlNames(), Strings{"AdClose"});
    // One frame beyond the clip's two seconds: the clip has ended, but its end card is still up.
    Seconds(2.0 + kStep);
    EXPECT_TRUE(AdOverlay::Finished());
    EXPECT_EQ(rewarded, 0); // the reward comes once the clip has closed
    Seconds(AdOverlay::kEndCardSeconds + kStep);
    EXPECT_FALSE(AdOverlay::Showing());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(AudioListener::paused());
    // The reward and the release of the input are looked for a frame after the overlay has gone,
    // not at once.
    Frames(1);
    EXPECT_FALSE(Input::captured());
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(amount, 5);
    // The showFailed in the middle comes from the second Show above, refused while the clip was
    // playing. The colon in "reward:" makes the search match the placement and not the format name
    // "rewarded".
    EXPECT_EQ(Reports("reward:"),
              (Strings{"0:rewarded:reward:loaded", "0:rewarded:reward:shown", "0:rewarded:reward:started",
                       "0:rewarded:reward:showFailed", "0:rewarded:reward:completed",
                       "0:rewarded:reward:rewarded", "0:rewarded:reward:closed"}));
}

TEST_F(SimulatedNetwork, AReportNamesItsPlacementByTextThatOutlivesTheNetworksPlacements) {
    SimulatedAdNetwork& n = Network(0, 1.0f, 0.1f);
    n.AddPlacement("inter", AdFormat::Interstitial);
    n.Initialise("");
    std::string_view named;
    n.onEvent = [&](const AdEvent& e) { named = e.placement; };
    n.Load("inter");
    Seconds(0.2);
    ASSERT_EQ(named, "inter");
    // The network starts again with other placements in the same places: a report already
    // delivered (or waiting in the queue) still reads as it was.
    SimulatedAdNetwork::ResetAll();
    for (const char* other : {"video", "banner", "rewardedVideo"})
        n.AddPlacement(other, AdFormat::Interstitial);
    EXPECT_EQ(named, "inter");
}

TEST_F(SimulatedNetwork, AClipClosedEarlyIsSkippedAndRewardsNothing) {
    SimulatedAdNetwork& n = Network(2, 1.0f, 0.0f, 5.0f);
    n.AddPlacement("DefaultRewardedVideo", AdFormat::RewardedVideo, true);
    n.Initialise("");
    // No Load is called: the placement keeps itself loaded, and with no delay it is ready after
    // one frame.
    Frames(1);
    Time::SetTimeScale(1.0f);
    AudioListener::SetPaused(false);
    ASSERT_TRUE(n.Show("DefaultRewardedVideo"));
    // A tenth of a second short of the five-second clip, so even a nearly complete view counts as
    // skipped.
    Seconds(4.9);
    ASSERT_TRUE(UiEvents::ClickByName("AdClose"));
    EXPECT_FALSE(AdOverlay::Showing());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioListener::paused());
    Frames(2);
    // The search needs the placement name in it, since the format is called "rewarded" too and
    // would match every report of this clip.
    EXPECT_TRUE(Reports(":rewarded:DefaultRewardedVideo:rewarded").empty());
    EXPECT_EQ(Reports("skipped"), Strings{"2:rewarded:DefaultRewardedVideo:skipped"});
    EXPECT_EQ(Reports("closed").size(), 1u);
}

TEST_F(SimulatedNetwork, AnInterstitialClosesOnlyOnceItsCloseControlIsAwakeByTapOrBack) {
    SimulatedAdNetwork& n = Network(0, 1.0f, 0.0f);
    n.AddPlacement("inter", AdFormat::Interstitial);
    n.Initialise("");
    n.Load("inter");
    Frames(1);
    ASSERT_TRUE(n.Show("inter"));
    // Right after the show, neither a tap nor the back key may close the ad.
    EXPECT_FALSE(UiEvents::ClickByName("AdClose"));
    Key(KeyCode::Escape);
    EXPECT_TRUE(AdOverlay::Showing());
    Seconds(AdOverlay::kCloseDelaySeconds);
    Key(KeyCode::Escape);
    EXPECT_FALSE(AdOverlay::Showing());
    Frames(1);
    EXPECT_EQ(Reports("inter:"), (Strings{"0:interstitial:inter:loaded", "0:interstitial:inter:shown",
                                          "0:interstitial:inter:closed"}));
    // One full-screen ad at a time, across the networks.
    SimulatedAdNetwork& other = Network(1, 1.0f, 0.0f);
    other.AddPlacement("video", AdFormat::Interstitial, true);
    other.Initialise("");
    n.Load("inter");
    Frames(1);
    ASSERT_TRUE(n.Show("inter"));
    EXPECT_FALSE(other.Show("video"));
    // The refused show has not used up the other network's ad.
    EXPECT_TRUE(other.IsReady("video"));
}

TEST_F(SimulatedNetwork, ABannerShowsOnceFilledUntilDestroyedAndCanBeHidden) {
    SimulatedAdNetwork& n = Network(0, 1.0f, 0.3f);
    n.AddPlacement("banner", AdFormat::Banner);
    n.Initialise("");
    n.Load("banner");
    // 0.2 s is short of the 0.3 s delay; the second wait brings it to 0.4 s, and the banner
    // appears without a call to Show.
    Seconds(0.2);
    EXPECT_FALSE(AdBannerStrip::Visible());
    Seconds(0.2);
    EXPECT_TRUE(n.BannerShown("banner"));
    EXPECT_EQ(AdBannerStrip::VisibleNetwork(), 0);
    n.SetBannerHidden("banner", true);
    EXPECT_FALSE(AdBannerStrip::Visible());
    n.SetBannerHidden("banner", false);
    EXPECT_TRUE(AdBannerStrip::Visible());
    // A destroy also drops a load under way.
    n.Load("banner");
    n.Destroy("banner");
    Seconds(0.5);
    EXPECT_FALSE(AdBannerStrip::Visible());
    // Only the first load was reported; the one under way at the destroy never answered.
    EXPECT_EQ(Reports("banner:loaded").size(), 1u);
}
} // namespace

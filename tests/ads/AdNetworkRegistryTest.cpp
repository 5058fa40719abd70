#include "ads/AdNetworkRegistry.h"
#include "ads/AdNetwork.h"
#include "tests/ads/AdsHubTestSupport.h"

namespace {
using Lines = std::vector<std::string>;

// A fourth network as a new one would be added: one class over the interface, one registration.
// It loads on request, is ready when the test says so, and writes what it is asked to do.
class FakeNetwork : public AdNetwork {
  public:
    static constexpr int kIndex = 3;
    bool interstitialReady = true;
    bool rewardVideoReady = true;
    std::vector<std::string> calls;
    std::string LastCall() const { return calls.empty() ? std::string() : calls.back(); }

    const char* LogName() const override { return "FAKE"; }
    bool LoadsInterstitialOnRequest() const override { return true; }
    std::string InterstitialTurnLine(float adDelay) const override {
        return "FAKE : turn with delay " + AdLogText::Number(adDelay);
    }
    void RequestInterstitial() override { calls.emplace_back("request interstitial"); }
    bool IsInterstitialReady() const override { return interstitialReady; }
    bool ShowInterstitial() override {
        if (!interstitialReady || !AdGates::Of(kIndex).open) return false;
        calls.emplace_back("show interstitial");
        AdGates::Of(kIndex).open = false;
        ReportInterstitialShown();
        return true;
    }
    void RequestRewardVideo() override { calls.emplace_back("request reward video"); }
    bool IsRewardVideoReady() const override { return rewardVideoReady; }
    bool ShowRewardVideo() override {
        if (!rewardVideoReady) return false;
        calls.emplace_back("show reward video");
        ReportRewardEarned();
        ReportRewardVideoOver();
        return true;
    }
    void RequestBanner(BannerPosition) override { banner_ = true; }
    bool HasBanner() const override { return banner_; }
    bool DestroyBanner() override { return std::exchange(banner_, false); }

  private:
    bool banner_ = false;
};

// The ads layer as the start-up builds it, with a fourth network the test registers.
class AdNetworkRegistryTest : public AdsHubTest {
  protected:
    // The layer with the three simulated networks, none of them filling, and the fake at index 3.
    AdsHub& BuildWithFake(float d, std::vector<int> interstitialOrder, std::vector<int> rewardOrder) {
        SetNetworks(0.0f, 0.5f);
        AdsHub& hub = Build(d, std::move(interstitialOrder), std::move(rewardOrder));
        AdNetworkRegistry::Register(FakeNetwork::kIndex, fake);
        return hub;
    }
    FakeNetwork fake;
};

TEST_F(AdNetworkRegistryTest, ARegisteredFourthNetworkTakesItsTurnsInBothRotations) {
    AdsHub& hub = BuildWithFake(2.0f, {3}, {3});
    hub.interstitials.Request();
    EXPECT_EQ(lines, (Lines{"Intesrtitial Count : 0", "FAKE : turn with delay 2"}));
    Seconds(1.6); // asked at half the delay, checked at the delay over 1.3
    EXPECT_EQ(fake.calls, (Lines{"request interstitial"}));
    EXPECT_TRUE(Logged("FAKE INTERTESTIALL IS READY SHOW"));
    AdGates::Of(FakeNetwork::kIndex).open = false;
    Seconds(0.5); // the gate opens one ad delay into the turn
    EXPECT_TRUE(AdGates::Of(FakeNetwork::kIndex).open);

    hub.interstitials.Call(InterstitialPage::Menu, 0.0f);
    Frames(2);
    EXPECT_EQ(fake.LastCall(), "show interstitial");
    EXPECT_EQ(Count("Intesrtitial Count : 0"), 2); // the show moved the rotation on

    hub.rewardVideos.Request();
    EXPECT_EQ(fake.LastCall(), "request reward video");
    Prefs::SetInt("TotalGems", 0);
    hub.rewardVideos.Call(RewardVideoKind::FreeGems);
    EXPECT_EQ(Prefs::GetInt("TotalGems", 0), 25);
    EXPECT_TRUE(Logged("ADS : REWARD VIDEO SUCCESS : FREE COINS"));
    EXPECT_EQ(Count("Reward Video Count : 0"), 2); // the video over moved the rotation on
    EXPECT_EQ(fake.LastCall(), "request reward video");
    EXPECT_TRUE(hub.interstitials.IsReady());
    EXPECT_TRUE(hub.rewardVideos.IsReady());
}

TEST_F(AdNetworkRegistryTest, TheFourthNetworkServesAsAFallbackInEachRotationsOwnOrder) {
    AdsHub& hub = BuildWithFake(2.0f, {0}, {1});
    hub.interstitials.Request();
    Seconds(1.1); // network 0 asked; it has nothing
    AdGates::Of(0).open = true;
    // The interstitials try the network in turn, then the others in index order: 1, 2, then 3.
    hub.interstitials.ShowInTurn();
    EXPECT_EQ(fake.LastCall(), "show interstitial");
    // The videos try the network in turn, then the ones after it: 2, 3.
    hub.rewardVideos.Request();
    hub.rewardVideos.Call(RewardVideoKind::Upgrade);
    EXPECT_EQ(fake.LastCall(), "show reward video");
    EXPECT_TRUE(Logged("ADS : REWARD VIDEO SUCCESS : UPGRADE UNLOCK"));

    fake.interstitialReady = fake.rewardVideoReady = false;
    EXPECT_FALSE(hub.interstitials.IsReady());
    EXPECT_FALSE(hub.rewardVideos.IsReady());
    const size_t mark = lines.size();
    hub.rewardVideos.Show();
    EXPECT_EQ(Since(mark).back(), "ADS : ALL VIDEOS ARE NOT AVAILABLE : CASE 1");
}

TEST_F(AdNetworkRegistryTest, TheBannerGoesToEveryNetworkWithOneAndAnUnregisteredNetworkIsNoLongerAsked) {
    AdsHub& hub = BuildWithFake(2.0f, {3}, {3});
    hub.banner.Show(true);
    EXPECT_TRUE(fake.HasBanner());
    hub.banner.Show(false);
    EXPECT_FALSE(fake.HasBanner());
    EXPECT_EQ(Count("Destroying Banner"), 2); // network 0's and the fake's

    EXPECT_EQ(AdNetworkRegistry::End(), 4);
    AdNetworkRegistry::Unregister(fake);
    EXPECT_EQ(AdNetworkRegistry::At(FakeNetwork::kIndex), nullptr);
    EXPECT_EQ(AdNetworkRegistry::End(), 3);
    hub.interstitials.Request();
    hub.rewardVideos.Call(RewardVideoKind::FreeGems);
    Seconds(2.0);
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_FALSE(Logged("Intesrtitial Count : 1")); // a turn on a network no longer there ends there
}
} // namespace

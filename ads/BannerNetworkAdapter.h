#pragma once
#include <string>

#include "ads/AdNetwork.h"
#include "platform/engine/Behaviour.h"

struct AdEvent;

// The adapter of ad network 0, the banner network (banner, interstitials, rewarded videos), over
// its simulated SDK. It applies the gate and request-flag rules to its shows, reports back to the
// hub, and writes every report of its SDK to the log. Lives beside the hub for the whole run.
class BannerNetworkAdapter : public Behaviour, public AdNetwork {
  public:
    static constexpr int kIndex = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    const char* LogName() const override { return "ADMOB"; }
    bool LoadsInterstitialOnRequest() const override { return true; }
    std::string InterstitialTurnLine(float adDelay) const override;
    // Asks once until the ask is used: replaces any interstitial with a new load.
    void RequestInterstitial() override;
    bool IsInterstitialReady() const override;
    // Shows only a loaded interstitial that the hub asked for, while the network's gate is open.
    bool ShowInterstitial() override;

    // Asks once until the video is shown or fails.
    void RequestRewardVideo() override;
    bool IsRewardVideoReady() const override;
    bool ShowRewardVideo() override;

    // Replaces any banner with a new one at the position (always the network's adaptive size).
    void RequestBanner(BannerPosition position) override;
    bool DestroyBanner() override;
    bool HasBanner() const override { return bannerView_; }

  private:
    void OnEvent(const AdEvent& e);
    void OnBannerEvent(const AdEvent& e);
    void OnInterstitialEvent(const AdEvent& e);
    void OnRewardVideoEvent(const AdEvent& e);
    const std::string& InterstitialUnit() const { return interstitialUnit_; }
    const std::string& RewardVideoUnit() const { return rewardVideoUnit_; }
    const std::string& BannerUnit() const { return bannerUnit_; }

    // The SDK's units, named by the hub's ids.
    std::string interstitialUnit_ = "interstitial", rewardVideoUnit_ = "rewarded", bannerUnit_ = "banner";
    bool bannerView_ = false;
};

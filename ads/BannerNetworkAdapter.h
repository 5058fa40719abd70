#pragma once
#include <functional>

#include "ads/AdsHub.h"
#include "platform/engine/Behaviour.h"

struct AdEvent;

// The adapter of ad network 0, the banner network (banner, interstitials, rewarded videos), over
// its simulated SDK. It applies the hub's gate and request-flag rules to its shows, reports back to
// the hub, and writes every report of its SDK to the log. Lives beside the hub for the whole run.
class BannerNetworkAdapter : public Behaviour {
  public:
    static BannerNetworkAdapter* Current() { return current_; }

    // Whether the banner may be on screen now (the app: while the home screen shows). Unset: always.
    static inline std::function<bool()> bannerWanted;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Replaces any banner with a new one at the position (always the network's adaptive size).
    void RequestBanner(BannerPosition position);
    // Removes the banner; false when there was none.
    bool DestroyBanner();
    bool HasBannerView() const { return bannerView_; }

    // Replaces any interstitial with a new load; the hub's request flag goes up.
    void RequestInterstitial();
    bool IsInterstitialReady() const;
    // Shows only a loaded interstitial that the hub asked for, while the network's gate is open.
    bool ShowInterstitial();

    void RequestRewardVideo();
    bool IsRewardVideoReady() const;
    bool ShowRewardVideo();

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
    static inline BannerNetworkAdapter* current_ = nullptr;
};

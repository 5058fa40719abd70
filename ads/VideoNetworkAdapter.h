#pragma once
#include "ads/AdNetwork.h"
#include "platform/engine/Behaviour.h"

struct AdEvent;

// The adapter of ad network 1, the video network, over its simulated SDK: skippable videos shown
// as interstitials (placement "video") and rewarded videos (placement "rewardedVideo"), both kept
// loaded by the SDK itself. It applies the gate rule to the skippable videos, reports watched
// videos to the hub, and logs what ends a rewarded one. Lives beside the hub for the whole run.
class VideoNetworkAdapter : public Behaviour, public AdNetwork {
  public:
    static constexpr int kIndex = 1;
    static constexpr const char* kInterstitialPlacement = "video";
    static constexpr const char* kRewardVideoPlacement = "rewardedVideo";

    // Starts the SDK with the hub's game id; without one it stays unstarted and has nothing ready.
    void Awake() override;
    void OnDestroy() override;

    const char* LogName() const override { return "VIDKIT"; }
    bool LoadsInterstitialOnRequest() const override { return false; }
    // Nothing to load: the SDK keeps a video loaded; the ask is only logged.
    void RequestInterstitial() override;
    bool IsInterstitialReady() const override;
    // Shows a skippable video while the network's gate is open; the gate opens again one ad delay
    // after the show.
    bool ShowInterstitial() override;
    void RequestRewardVideo() override;
    bool IsRewardVideoReady() const override;
    bool ShowRewardVideo() override;

  private:
    void OnEvent(const AdEvent& e);
};

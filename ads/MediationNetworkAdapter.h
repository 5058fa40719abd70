#pragma once
#include "ads/AdNetwork.h"
#include "platform/engine/Behaviour.h"

struct AdEvent;

// The adapter of ad network 2, the mediation network, over its simulated SDK: interstitials
// loaded on the hub's request (placement "DefaultInterstitial") and rewarded videos the SDK keeps
// available itself (placement "DefaultRewardedVideo"). It applies the gate and request-flag rules,
// reports watched videos to the hub and writes every report of its SDK to the log. Lives beside
// the hub for the whole run.
class MediationNetworkAdapter : public Behaviour, public AdNetwork {
  public:
    static constexpr int kIndex = 2;
    static constexpr const char* kInterstitialPlacement = "DefaultInterstitial";
    static constexpr const char* kRewardVideoPlacement = "DefaultRewardedVideo";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    const char* LogName() const override { return "IRON"; }
    bool LoadsInterstitialOnRequest() const override { return true; }
    std::string InterstitialTurnLine(float adDelay) const override;
    // Asks once until the ask is used.
    void RequestInterstitial() override;
    bool IsInterstitialReady() const override;
    // Shows only an interstitial the hub asked for, while the network's gate is open.
    bool ShowInterstitial() override;
    // Nothing to load: the SDK keeps videos available; the ask is only logged.
    void RequestRewardVideo() override;
    bool IsRewardVideoReady() const override;
    // The rewarded rotation moves on whether a video starts or not.
    bool ShowRewardVideo() override;

  private:
    void OnEvent(const AdEvent& e);
};

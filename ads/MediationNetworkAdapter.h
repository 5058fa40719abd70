#pragma once
#include "platform/engine/Behaviour.h"

struct AdEvent;

// The adapter of ad network 2, the mediation network, over its simulated SDK: interstitials
// loaded on the hub's request (placement "DefaultInterstitial") and rewarded videos the SDK keeps
// available itself (placement "DefaultRewardedVideo"). It applies the hub's gate and request-flag
// rules, reports watched videos to the hub and writes every report of its SDK to the log. Lives
// beside the hub for the whole run.
class MediationNetworkAdapter : public Behaviour {
  public:
    static constexpr const char* kInterstitialPlacement = "DefaultInterstitial";
    static constexpr const char* kRewardVideoPlacement = "DefaultRewardedVideo";

    static MediationNetworkAdapter* Current() { return current_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Loads an interstitial; the hub's request flag goes up.
    void RequestInterstitial();
    bool IsInterstitialReady() const;
    // Shows only an interstitial the hub asked for, while the network's gate is open.
    bool ShowInterstitial();
    bool IsRewardVideoReady() const;
    // The rewarded rotation moves on whether a video starts or not.
    bool ShowRewardVideo();

  private:
    void OnEvent(const AdEvent& e);
    static inline MediationNetworkAdapter* current_ = nullptr;
};

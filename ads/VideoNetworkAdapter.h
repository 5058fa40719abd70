#pragma once
#include "platform/engine/Behaviour.h"

struct AdEvent;

// The adapter of ad network 1, the video network, over its simulated SDK: skippable videos shown
// as interstitials (placement "video") and rewarded videos (placement "rewardedVideo"), both kept
// loaded by the SDK itself. It applies the hub's gate rule to the skippable videos, reports watched
// videos to the hub, and logs what ends a rewarded one. Lives beside the hub for the whole run.
class VideoNetworkAdapter : public Behaviour {
  public:
    static constexpr const char* kInterstitialPlacement = "video";
    static constexpr const char* kRewardVideoPlacement = "rewardedVideo";

    static VideoNetworkAdapter* Current() { return current_; }

    // Starts the SDK with the hub's game id; without one it stays unstarted and has nothing ready.
    void Awake() override;
    void OnDestroy() override;

    bool IsInterstitialVideoReady() const;
    // Shows a skippable video while the network's gate is open; the gate opens again one ad delay
    // after the show.
    bool ShowInterstitialVideo();
    bool IsRewardVideoReady() const;
    bool ShowRewardVideo();

  private:
    void OnEvent(const AdEvent& e);
    static inline VideoNetworkAdapter* current_ = nullptr;
};

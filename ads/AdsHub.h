#pragma once
#include "ads/AdsSetup.h"
#include "ads/BannerSlot.h"
#include "ads/InterstitialRotation.h"
#include "ads/RewardVideoRotation.h"
#include "platform/engine/Behaviour.h"
#include "services/Tracking.h"

// The ads hub: the one persistent object through which the game reaches advertising. Lives in
// the start-up scene, survives every scene load (exactly one exists), holds the ads layer's setup
// values and its parts (the interstitial rotation, the rewarded-video rotation, the banner) over
// the registered networks, and runs the menu load that ends the start-up. The parts' delayed steps
// run on the hub on the scaled game clock, so they wait while the game is paused and survive every
// scene load.
class AdsHub : public Behaviour {
  public:
    AdsSetup setup;
    InterstitialRotation interstitials{*this, setup};
    RewardVideoRotation rewardVideos{*this, setup};
    BannerSlot banner{*this, setup};

    // The one hub: the published one, else the first live one (then remembered).
    static AdsHub* Current();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Loads the scene named in the setup.
    void LoadMenu();
    // Loads the menu after this many seconds of the game clock; the wait runs on the hub, which
    // survives the scene change.
    void LoadMenuAfter(float seconds);

    static void ResetStatics();

  private:
    static inline AdsHub* published_ = nullptr;
};

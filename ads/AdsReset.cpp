#include "ads/AdsReset.h"

#include "ads/AdGates.h"
#include "ads/AdNetworkRegistry.h"
#include "ads/AdsHub.h"
#include "ads/BannerNetworkAdapter.h"

void ResetAdsState() {
    AdsHub::ResetStatics();
    InterstitialRotation::Reset();
    RewardVideoRotation::Reset();
    BannerSlot::Reset();
    AdGates::Reset();
    AdNetworkRegistry::Clear();
    // The game's rule for when the banner may show is the game's: a new game (a test) starts without it.
    BannerNetworkAdapter::bannerWanted = {};
}

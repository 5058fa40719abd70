#include "ads/AdsReset.h"

#include "ads/AdGates.h"
#include "ads/AdNetworkRegistry.h"
#include "ads/AdsHub.h"

void ResetAdsState() {
    AdsHub::ResetStatics();
    InterstitialRotation::Reset();
    RewardVideoRotation::Reset();
    BannerSlot::Reset();
    AdGates::Reset();
    AdNetworkRegistry::Clear();
}

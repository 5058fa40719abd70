#include "ads/AdNetwork.h"

#include "ads/AdNetworkRegistry.h"
#include "ads/AdsHub.h"

AdNetwork::~AdNetwork() {
    AdNetworkRegistry::Unregister(*this);
}

void AdNetwork::ReportInterstitialShown() {
    if (AdsHub* hub = AdsHub::Current()) hub->interstitials.Request();
}

void AdNetwork::ReopenGateAfterAdDelay(int network) {
    if (AdsHub* hub = AdsHub::Current()) hub->interstitials.ReopenGateAfterAdDelay(network);
}

void AdNetwork::ReportRewardVideoOver() {
    if (AdsHub* hub = AdsHub::Current()) hub->rewardVideos.Request();
}

void AdNetwork::ReportRewardVideoLoadFailed() {
    if (AdsHub* hub = AdsHub::Current()) hub->rewardVideos.LoadFailed();
}

void AdNetwork::ReportRewardVideoLoaded() {
    if (AdsHub* hub = AdsHub::Current()) hub->rewardVideos.LoadFilled();
}

void AdNetwork::ReportRewardEarned() {
    if (AdsHub* hub = AdsHub::Current()) hub->rewardVideos.Watched();
}

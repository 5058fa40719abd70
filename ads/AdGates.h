#pragma once
#include <vector>

// The per-network state of the interstitial gates and outstanding requests, process-wide. A
// network shows an interstitial only while its gate is open; a show shuts it. A network that
// loads on request shows only an interstitial the hub asked for.
struct AdGate {
    bool open = true;
    bool interstitialRequested = false;
    // A rewarded video has been asked for and neither shown nor failed.
    bool rewardVideoRequested = false;
};

namespace AdGates {
// The gate of `network` (created open on first use).
AdGate& Of(int network);
// Every request flag down; the gates as they are.
void ClearInterstitialRequests();
void Reset();
} // namespace AdGates

#pragma once
#include <string>

// Where the banner sits on screen.
enum class BannerPosition : int { Top = 0, Bottom = 1 };

// One ad network as the hub drives it: loading, readiness and shows of interstitials and rewarded
// videos, and a banner for the networks that carry one. A network reports back to the hub through
// the Report calls below, at the point of its own flow where they belong.
class AdNetwork {
  public:
    // A network leaves the registry as it goes.
    virtual ~AdNetwork();

    // The network's name in the hub's log lines ("ADMOB").
    virtual const char* LogName() const = 0;

    // ---- Interstitials ----
    // A network that loads on request is asked half an ad delay into each turn of the rotation
    // and its gate opens one ad delay in; any other keeps one loaded itself.
    virtual bool LoadsInterstitialOnRequest() const = 0;
    // Written as a turn of the rotation lands on a network that loads on request.
    virtual std::string InterstitialTurnLine(float /*adDelay*/) const { return {}; }
    // Asks for an interstitial; one that loads on request asks once until the ask is used.
    virtual void RequestInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    // Shows one when the network's gate and its own rules allow; false otherwise.
    virtual bool ShowInterstitial() = 0;

    // ---- Rewarded videos ----
    virtual void RequestRewardVideo() = 0;
    virtual bool IsRewardVideoReady() const = 0;
    virtual bool ShowRewardVideo() = 0;

    // ---- The banner; a network without one keeps these ----
    virtual void RequestBanner(BannerPosition) {}
    virtual bool HasBanner() const { return false; }
    // Removes the banner; false when there was none.
    virtual bool DestroyBanner() { return false; }

  protected:
    // An interstitial has been shown: the rotation moves on and its next turn starts.
    static void ReportInterstitialShown();
    // The network's gate opens again one ad delay from now.
    static void ReopenGateAfterAdDelay(int network);
    // A rewarded video is over (shown, closed or failed): the rewarded rotation moves on.
    static void ReportRewardVideoOver();
    // A requested rewarded video did not fill, or did: the rewarded rotation paces its next try.
    static void ReportRewardVideoLoadFailed();
    static void ReportRewardVideoLoaded();
    // A rewarded video has been watched to the end: its reward is granted.
    static void ReportRewardEarned();
};

#pragma once

class Behaviour;
struct AdsSetup;

// The banner: requested from the networks that carry one, at most once per refresh period, and
// asked for again at each refresh while the setup refreshes it by itself.
class BannerSlot {
  public:
    BannerSlot(Behaviour& clock, const AdsSetup& setup) : clock_(clock), setup_(setup) {}

    // Requests (true) or removes (false) the banner.
    void Show(bool show);
    // The banner may be requested (false from a request until the next refresh), process-wide.
    static bool MayRequest();
    static void Reset();

  private:
    void Refresh();
    Behaviour& clock_;
    const AdsSetup& setup_;
};

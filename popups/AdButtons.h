#pragma once
#include "platform/engine/Behaviour.h"

// The operations the ads layer's buttons are wired to: rewarded videos, the banner switch, the
// store, developer and social pages, shares and the games service's sign-in, leaderboard and
// achievements. Without the ads hub the page buttons only log that it is missing.
class AdButtons : public Behaviour {
  public:
    static AdButtons* Current() { return current_; }
    static inline bool bannerShowing = false;

    void Awake() override { current_ = this; }
    void OnDestroy() override {
        if (current_ == this) current_ = nullptr;
    }

    static void CallRewardVideo(int controlValue);
    static void CallVideoNetworkRewardVideo();
    static void CallBannerView();
    static void MoreGames();
    static void FbLike();
    static void InstaFollow();
    static void TwitterFollow();
    static void YoutubeSubscribe();
    static void RateGame();
    static void FBShareGame();
    static void NativeShare();
    static void NativeShareGameScore();
    // While a sign-in is under way nothing; signed in: sign out; otherwise sign in.
    static void SignIn();
    // Signed in: the screen; otherwise sign in.
    static void Leaderboard();
    static void Achievements();

    static void ResetStatics();

  private:
    static inline AdButtons* current_ = nullptr;
};

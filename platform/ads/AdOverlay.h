#pragma once
#include <functional>

#include "platform/ads/AdArt.h"
#include "platform/ads/AdCreative.h"
#include "platform/engine/Behaviour.h"

class Image;
class Text;

// The full-screen ad of the simulated networks, over everything the game draws: an interstitial
// card whose close control ("AdClose") wakes after a moment, or a rewarded clip with a progress
// bar and the seconds left, whose close control ends it early (skipped). While it is up the game
// clock stands still (time scale 0), every sound is held, and input reaches only the ad; closing
// it gives back the time scale, the sound and the input exactly as they were. The overlay builds
// its own surviving canvas on first use. Main thread only.
class AdOverlay : public Behaviour {
  public:
    // An interstitial's close control takes taps after this long.
    static constexpr float kCloseDelaySeconds = 1.5f;
    // A finished clip shows its reward for this long, then closes by itself.
    static constexpr float kEndCardSeconds = 1.0f;
    // Above the game's canvases, below the toast.
    static constexpr int kSortOrder = 25000;

    struct Request {
        AdFormat format = AdFormat::Interstitial;
        AdCreative creative;
        AdWords words;
        float videoSeconds = 5.0f;
        int network = 0;
        bool linkOpens = false; // an "AdOpen" control opens creative.link
        std::function<void(bool watchedToEnd)> onClosed;
        std::function<void()> onClicked;
    };
    // False (and nothing changes) when an ad is already up.
    static bool Present(Request request);
    static bool Showing();
    // The ad on screen: its network, format and the unscaled seconds it has been up.
    static int ShowingNetwork();
    static AdFormat ShowingFormat();
    static float ShownSeconds();
    // A clip: whether it has played to its end.
    static bool Finished();
    // As the close control (tests and the Back key): a clip closed before its end is skipped.
    static void CloseNow();

    void Update() override;
    void OnDestroy() override;

  private:
    static AdOverlay* Overlay();
    void Build();
    void BuildInterstitial(GameObject& screen);
    void BuildClip(GameObject& screen);
    void Close();
    void Refresh();

    Request request_;
    bool showing_ = false;
    float shown_ = 0.0f;
    bool finished_ = false;
    // What it gives back on closing.
    float timeScaleBefore_ = 1.0f;
    bool soundPausedBefore_ = false;

    GameObject* screen_ = nullptr;
    Image* closeFace_ = nullptr;
    Image* closeIcon_ = nullptr;
    Image* closeRing_ = nullptr;
    Text* closeCount_ = nullptr;
    Image* progress_ = nullptr;
    Text* remaining_ = nullptr;
    int shownSecondsLeft_ = -1;
    AdArt::Poster poster_;
};

#pragma once
#include <functional>

#include "platform/ads/AdArt.h"
#include "platform/ads/AdCreative.h"
#include "platform/engine/Behaviour.h"

// The banner of the simulated networks: a strip across the bottom (or top) edge of the screen,
// above the game's canvases, showing one creative. It takes the taps that land on it, so nothing
// under it gets them; an "AdBannerOpen" control opens the creative's page when it has one. It
// builds its own surviving canvas on first use. Main thread only.
class AdBannerStrip : public Behaviour {
  public:
    static constexpr float kHeight = 140.0f; // canvas units of the portrait reference
    static constexpr int kSortOrder = 24000;

    // Shows (or replaces) the banner of a network; onOpen, when set, is the page control's action.
    static void Show(int network, const AdCreative& creative, const AdWords& words, bool atTop,
                     std::function<void()> onOpen);
    // Hides the banner if this network's is up.
    static void Hide(int network);
    static bool Visible();
    static int VisibleNetwork(); // -1 when none
    static const std::string& VisibleTitle();

    void OnDestroy() override;

  private:
    static AdBannerStrip* Strip();
    GameObject* strip_ = nullptr;
    int network_ = -1;
    std::string title_;
    std::function<void()> onOpen_;
};

#pragma once
#include "popups/HomePopup.h"

class Transform;

// The menu's rate popup: rate the game in the store, or see more games by its makers. Its card
// grows in linearly.
class RatePopup : public HomePopup {
  public:
    static RatePopup& Build(Transform& layer);

    // Shows the popup and grows its card in.
    void GrowIn();

    void AddButtons(ButtonTable& table, PopupsHub& hub) override;
    std::span<const TextTag> TextTags() const override;
    KeyControls Keys() const override;
};

#pragma once
#include "popups/HomePopup.h"

class Transform;

// The menu's share popup: shares the game with the best score. Its card grows in linearly.
class SharePopup : public HomePopup {
  public:
    static SharePopup& Build(Transform& layer);

    // Shows the popup and grows its card in.
    void GrowIn();

    void AddButtons(ButtonTable& table, PopupsHub& hub) override;
    std::span<const TextTag> TextTags() const override;
    KeyControls Keys() const override;
};

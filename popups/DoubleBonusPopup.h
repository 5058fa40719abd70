#pragma once
#include "popups/HomePopup.h"

class Transform;

// The offer after the welcome bonus: a rewarded video doubles it (the ads' reward calls the hub's
// ClaimDoubleBonus), or no thanks, and the help comes.
class DoubleBonusPopup : public HomePopup {
  public:
    static DoubleBonusPopup& Build(Transform& layer);

    void AddButtons(ButtonTable& table, PopupsHub& hub) override;
    std::span<const TextTag> TextTags() const override;
    KeyControls Keys() const override;
};

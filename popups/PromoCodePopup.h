#pragma once
#include "popups/HomePopup.h"

class Transform;

// The promo code's popup: the field to type a code in and the control that redeems it. Its entry
// on the menu hides itself when the configuration turns promo codes off.
class PromoCodePopup : public HomePopup {
  public:
    static PromoCodePopup& Build(Transform& layer);
    // The menu's entry, and the field and the redeem control on this popup's card.
    void BuildEntry(Transform& menu);

    void AddButtons(ButtonTable& table, PopupsHub& hub) override;
    std::span<const TextTag> TextTags() const override;
    KeyControls Keys() const override;
};

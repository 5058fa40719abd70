#pragma once
#include "popups/HomePopup.h"

class PromoCodePopup;
class Transform;

// The home screen's menu: not a modal popup but the home screen's own buttons (themes, social,
// rate, share, the promo code), shown with it by the hub's start sequence.
class MenuPopup : public HomePopup {
  public:
    // The promo code's entry goes on the menu, its field on promoCode's card.
    static MenuPopup& Build(Transform& homeScreen, PromoCodePopup& promoCode);

    std::span<const TextTag> TextTags() const override;
};

#pragma once
#include <string>

#include "promotion/PromotionPart.h"

// Promo codes: a code the configuration lists pays its gems once per install, however it is
// typed. Lives on the ads hub's object.
class PromoCodes : public PromotionPart<PromoCodes> {
  public:
    static constexpr const char* kPromoKeyPrefix = "PROMOCODE";

    // Promo codes compared in the redemption under way.
    int comparedCodes = 0;

    void CheckForPromoCode(const std::string& typed);
};

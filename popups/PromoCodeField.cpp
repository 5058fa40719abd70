#include "popups/PromoCodeField.h"

#include "ads/AdsHub.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/ui/InputField.h"
#include "popups/AdsLink.h"
#include "promotion/PromoCodes.h"

PromoCodeField* PromoCodeField::Current() {
    if (!current_) current_ = FindObjectOfType<PromoCodeField>(true);
    return current_;
}

void PromoCodeField::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

void PromoCodeField::Start() {
    if (!AdsHub::Current()) return;
    if (!AdsLink::PromoCodesOn().value_or(false)) gameObject().SetActive(false);
}

void PromoCodeField::CheckPromocodeSubmit() {
    const std::string code = input ? input->text : std::string();
    Log::Debug("Entered Promo : ", code);
    if (redeem)
        redeem(code);
    else if (PromoCodes* codes = PromoCodes::Current())
        codes->CheckForPromoCode(code);
    else
        Log::Debug("CheckFor_PromoCode: the engagement actions are not connected yet");
    if (input) input->SetText("");
}

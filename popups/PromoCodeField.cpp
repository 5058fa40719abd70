#include "popups/PromoCodeField.h"

#include <string>

#include "ads/AdsHub.h"
#include "popups/AdsLink.h"
#include "popups/EngagementHooks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/ui/InputField.h"

PromoCodeField* PromoCodeField::Get() {
    if (!instance_) instance_ = FindObjectOfType<PromoCodeField>(true);
    return instance_;
}

void PromoCodeField::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void PromoCodeField::Start() {
    if (!AdsHub::Get()) return;
    if (!AdsLink::PromoCodesOn().value_or(false)) gameObject().SetActive(false);
}

void PromoCodeField::CheckPromocodeSubmit() {
    const std::string code = input ? input->text : std::string();
    Log::Info("Entered Promo : " + code);
    EngagementHooks::CheckForPromoCode(code);
    if (input) input->SetText("");
}

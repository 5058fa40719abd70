#include "economy/RateSharePrompts.h"

#include "economy/AdsLink.h"
#include "economy/EngagementHooks.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "screens/UiRoot.h"

RateSharePrompts* RateSharePrompts::Get() {
    if (!instance_) instance_ = FindObjectOfType<RateSharePrompts>(true);
    return instance_;
}

void RateSharePrompts::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void RateSharePrompts::RateIn() {
    if (UiRoot* canvas = UiRoot::Current()) canvas->OpenRatePopup();
    // Without a configuration the label keeps the text it was built with.
    if (const auto text = AdsLink::RateText(); text && rateText && !text->empty()) rateText->text = *text;
}

void RateSharePrompts::ShareIn() {
    if (UiRoot* canvas = UiRoot::Current()) canvas->OpenSharePopup();
    if (const auto text = AdsLink::ShareText(); text && shareText && !text->empty()) shareText->text = *text;
}

void RateSharePrompts::RateOut() {
    if (UiRoot* canvas = UiRoot::Current()) canvas->CloseRatePopup();
}

void RateSharePrompts::ShareOut() {
    if (UiRoot* canvas = UiRoot::Current()) canvas->CloseSharePopup();
}

void RateSharePrompts::BtnActRate() {
    RateOut();
    EngagementHooks::RateSuccess();
}

void RateSharePrompts::BtnActShare() {
    ShareOut();
    EngagementHooks::ShareSuccess();
}

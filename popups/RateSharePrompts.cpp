#include "popups/RateSharePrompts.h"

#include "popups/AdsLink.h"
#include "popups/EngagementHooks.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "screens/UiRoot.h"
#include "services/LocalizedLabels.h"

namespace {
// The configuration's text takes the place of the built-in one, which then no longer follows the
// language (the configuration has one text for every language).
void ShowConfigured(Text* label, const std::optional<std::string>& text) {
    if (!label || !text || text->empty()) return;
    LocalizedLabels::SetTag(*label, "");
    label->text = *text;
}
} // namespace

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
    ShowConfigured(rateText, AdsLink::RateText());
}

void RateSharePrompts::ShareIn() {
    if (UiRoot* canvas = UiRoot::Current()) canvas->OpenSharePopup();
    ShowConfigured(shareText, AdsLink::ShareText());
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

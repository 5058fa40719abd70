#include "popups/RatePrompt.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "popups/AdsLink.h"
#include "promotion/PromptRewards.h"
#include "screens/UiRoot.h"

namespace {
constexpr char32_t kStar = 0xF005;

constexpr HomePopup::TextTag kTexts[] = {
    {"RatePopUp/Card/Text", "rate_prompt_text"},
    {"RatePopUp/Card/BtnAct_Rate/label", "rate_button"},
};
} // namespace

RatePrompt* RatePrompt::Current() {
    if (!current_) current_ = FindObjectOfType<RatePrompt>(true);
    return current_;
}

void RatePrompt::Fill(UiRoot& canvas) {
    FillCard(
        canvas.ratePopup, "A rating in the store helps VELDRANO roll on", "BtnAct_Rate", "RATE", kStar,
        "Rate_out",
        [] {
            if (RatePrompt* p = Current()) p->BtnActRate();
        },
        [] {
            if (RatePrompt* p = Current()) p->RateOut();
        });
}

std::span<const HomePopup::TextTag> RatePrompt::TextTags() {
    return kTexts;
}

void RatePrompt::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

void RatePrompt::RateIn() {
    if (UiRoot* canvas = UiRoot::Current()) canvas->OpenRatePopup();
    // Without a configuration the label keeps the text it was built with.
    ShowConfigured(AdsLink::RateText());
}

void RatePrompt::RateOut() {
    if (UiRoot* canvas = UiRoot::Current()) canvas->CloseRatePopup();
}

void RatePrompt::BtnActRate() {
    RateOut();
    if (PromptRewards* rewards = PromptRewards::Current())
        rewards->RateSuccess();
    else
        Log::Debug("Rate_Success: the engagement actions are not connected yet");
}

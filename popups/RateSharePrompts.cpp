#include "popups/RateSharePrompts.h"

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "popups/AdsLink.h"
#include "promotion/PromptRewards.h"
#include "screens/UiKit.h"
#include "screens/UiRoot.h"
#include "services/LocalizedLabels.h"

namespace {
using namespace UiKit;

constexpr char32_t kStar = 0xF005, kShare = 0xF1E0;

constexpr HomePopup::TextTag kTexts[] = {
    {"RatePopUp/Card/Text", "rate_prompt_text"},
    {"RatePopUp/Card/BtnAct_Rate/label", "rate_button"},
    {"SharePopUp/Card/Text", "share_prompt_text"},
    {"SharePopUp/Card/BtnAct_Share/label", "share_button"},
};

// The configuration's text takes the place of the built-in one, which then no longer follows the
// language (the configuration has one text for every language).
void ShowConfigured(Text* label, const std::optional<std::string>& text) {
    if (!label || !text || text->empty()) return;
    LocalizedLabels::SetTag(*label, "");
    label->text = *text;
}

PromptRewards* Rewards(const char* button) {
    PromptRewards* rewards = PromptRewards::Current();
    if (!rewards) Log::Info(std::string(button) + ": the engagement actions are not connected yet");
    return rewards;
}

// The buttons and message of one of the UI root's prompts; its card is the popup's first child.
Text* FillPrompt(GameObject* popup, const std::string& message, const char* action, const std::string& label,
                 char32_t icon, const char* close, std::function<void()> onAction,
                 std::function<void()> onClose) {
    if (!popup || popup->transform().childCount() == 0) return nullptr;
    GameObject& card = popup->transform().GetChild(0)->gameObject();
    Text& text = CardText(card, -290, message);
    PillButton(action, card.transform(), {0, -170}, {560, 140}, label, kAccent, kWhite, std::move(onAction),
               icon);
    CloseButton(close, card, std::move(onClose));
    return &text;
}
} // namespace

RateSharePrompts* RateSharePrompts::Current() {
    if (!current_) current_ = FindObjectOfType<RateSharePrompts>(true);
    return current_;
}

void RateSharePrompts::Fill(UiRoot& canvas) {
    rateText = FillPrompt(
        canvas.ratePopup, "A rating in the store helps VELDRANO roll on", "BtnAct_Rate", "RATE", kStar,
        "Rate_out",
        [] {
            if (RateSharePrompts* p = Current()) p->BtnActRate();
        },
        [] {
            if (RateSharePrompts* p = Current()) p->RateOut();
        });
    shareText = FillPrompt(
        canvas.sharePopup, "Share VELDRANO with your friends", "BtnAct_Share", "SHARE", kShare, "Share_Out",
        [] {
            if (RateSharePrompts* p = Current()) p->BtnActShare();
        },
        [] {
            if (RateSharePrompts* p = Current()) p->ShareOut();
        });
}

std::span<const HomePopup::TextTag> RateSharePrompts::TextTags() {
    return kTexts;
}

void RateSharePrompts::OnDestroy() {
    if (current_ == this) current_ = nullptr;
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
    if (PromptRewards* rewards = Rewards("Rate_Success")) rewards->RateSuccess();
}

void RateSharePrompts::BtnActShare() {
    ShareOut();
    if (PromptRewards* rewards = Rewards("Share_Success")) rewards->ShareSuccess();
}

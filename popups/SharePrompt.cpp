#include "popups/SharePrompt.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "popups/AdsLink.h"
#include "promotion/PromptRewards.h"
#include "screens/UiRoot.h"

namespace {
constexpr char32_t kShare = 0xF1E0;

constexpr HomePopup::TextTag kTexts[] = {
    {"SharePopUp/Card/Text", "share_prompt_text"},
    {"SharePopUp/Card/BtnAct_Share/label", "share_button"},
};
} // namespace

SharePrompt* SharePrompt::Current() {
    if (!current_) current_ = FindObjectOfType<SharePrompt>(true);
    return current_;
}

void SharePrompt::Fill(UiRoot& canvas) {
    FillCard(
        canvas.sharePopup, "Share VELDRANO with your friends", "BtnAct_Share", "SHARE", kShare, "Share_Out",
        [] {
            if (SharePrompt* p = Current()) p->BtnActShare();
        },
        [] {
            if (SharePrompt* p = Current()) p->ShareOut();
        });
}

std::span<const HomePopup::TextTag> SharePrompt::TextTags() {
    return kTexts;
}

void SharePrompt::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

void SharePrompt::ShareIn() {
    if (UiRoot* canvas = UiRoot::Current()) canvas->OpenSharePopup();
    // Without a configuration the label keeps the text it was built with.
    ShowConfigured(AdsLink::ShareText());
}

void SharePrompt::ShareOut() {
    if (UiRoot* canvas = UiRoot::Current()) canvas->CloseSharePopup();
}

void SharePrompt::BtnActShare() {
    ShareOut();
    if (PromptRewards* rewards = PromptRewards::Current())
        rewards->ShareSuccess();
    else
        Log::Debug("Share_Success: the engagement actions are not connected yet");
}

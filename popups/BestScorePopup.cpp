#include "popups/BestScorePopup.h"

#include <string>

#include "ads/AdsHub.h"
#include "gameplay/Records.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "popups/PopupsHub.h"
#include "promotion/StorePages.h"
#include "screens/UiKit.h"

namespace {
using namespace UiKit;
using GameLook::Rgb;

constexpr char32_t kShare = 0xF1E0;
constexpr Color kGold = Rgb(255, 190, 60);

constexpr HomePopup::TextTag kTexts[] = {
    {"Popups/BestScore_Popup/Card/Title", "share_title"},
    {"Popups/BestScore_Popup/Card/BestScore_ShareBtn/label", "share_button"},
};
} // namespace

BestScorePopup& BestScorePopup::Build(Transform& layer) {
    Popup p = MakePopup("BestScore_Popup", layer, {860, 900});
    Badge(p.card, -190, kTrophy, kGold);
    CardTitle(p.card, -370, "NEW BEST!");
    Text& score =
        Label("BestScore_Text", p.card.transform(), kTop, {0, -530}, {700, 200}, "0", 170, kInk, false);
    PillButton("BestScore_ShareBtn", p.card.transform(), {0, -320}, {560, 140}, "SHARE", kAccent, kWhite,
               PopupsHub::ButtonAction("BestScore_ShareBtn"), kShare);
    CloseButton("BestScorePopup_Close", p.card, PopupsHub::ButtonAction("BestScorePopup_Close"));
    BestScorePopup& popup = p.root.AddComponent<BestScorePopup>();
    popup.view = &p.root;
    popup.scoreText = &score;
    return popup;
}

void BestScorePopup::ShowBest() {
    if (scoreText) scoreText->text = std::to_string(Records::GetBest());
    Show();
}

void BestScorePopup::AddButtons(ButtonTable& table, PopupsHub&) {
    table["BestScore_ShareBtn"] = [] {
        const int best = Records::GetBest();
        Log::Debug("share best score:: ", best);
        if (!AdsHub::Current()) return;
        if (StorePages* pages = StorePages::Current())
            pages->CallNativeShareGameScore(best);
        else
            Log::Debug("Call_NativeShareGameScore: the engagement actions are not connected yet");
    };
    table["BestScorePopup_Close"] = [this] { Hide(); };
}

std::span<const HomePopup::TextTag> BestScorePopup::TextTags() const {
    return kTexts;
}

HomePopup::KeyControls BestScorePopup::Keys() const {
    return {{"BestScore_ShareBtn"}, {"BestScorePopup_Close"}};
}

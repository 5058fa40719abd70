#include "popups/SharePopup.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "popups/PopupsHub.h"
#include "promotion/ScoreShare.h"
#include "promotion/StorePages.h"
#include "screens/UiKit.h"

namespace {
using namespace UiKit;

constexpr char32_t kShare = 0xF1E0;

constexpr HomePopup::TextTag kTexts[] = {
    {"Popups/Share_Popup/Card/Title", "share_popup_title"},
    {"Popups/Share_Popup/Card/Text", "share_popup_text"},
    {"Popups/Share_Popup/Card/ShareClick/label", "share_button"},
};

void ShareGame() {
    if (!StorePages::Current())
        Log::Debug("shareText: the engagement actions are not connected yet");
    else if (ScoreShare* s = ScoreShare::Current())
        s->ShareText();
    else
        Log::Warning("shareText: no score share in this scene");
}
} // namespace

SharePopup& SharePopup::Build(Transform& layer) {
    Popup p = MakePopup("Share_Popup", layer, {860, 820}, false);
    p.card.transform().SetLocalScale(Vec3::zero);
    Badge(p.card, -190, kShare, kAccent);
    CardTitle(p.card, -370, "TELL A FRIEND");
    CardText(p.card, -480, "Share VELDRANO and see who rolls the furthest");
    PillButton("ShareClick", p.card.transform(), {0, -260}, {600, 140}, "SHARE", kAccent, kWhite,
               PopupsHub::ButtonAction("ShareClick"), kShare);
    CloseButton("Close_SharePopup", p.card, PopupsHub::ButtonAction("Close_SharePopup"));
    SharePopup& popup = p.root.AddComponent<SharePopup>();
    popup.view = &p.root;
    return popup;
}

void SharePopup::GrowIn() {
    GrowCardIn(0.75f);
}

void SharePopup::AddButtons(ButtonTable& table, PopupsHub&) {
    table["SharePopup_Open"] = [this] { GrowIn(); };
    table["ShareClick"] = ShareGame;
    table["Close_SharePopup"] = [this] { Hide(); };
}

std::span<const HomePopup::TextTag> SharePopup::TextTags() const {
    return kTexts;
}

HomePopup::KeyControls SharePopup::Keys() const {
    return {{"ShareClick"}, {"Close_SharePopup"}};
}

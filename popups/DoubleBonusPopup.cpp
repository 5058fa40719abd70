#include "popups/DoubleBonusPopup.h"

#include "effects/ButtonPress.h"
#include "platform/engine/GameObject.h"
#include "popups/AdsLink.h"
#include "popups/HelpPopup.h"
#include "popups/MenuPopup.h"
#include "popups/PopupsHub.h"
#include "screens/RewardVideoControl.h"
#include "screens/UiKit.h"

namespace {
using namespace UiKit;

constexpr char32_t kFilm = 0xF008;

constexpr HomePopup::TextTag kTexts[] = {
    {"Popups/DoubleBonus_Popup/Card/Title", "double_title"},
    {"Popups/DoubleBonus_Popup/Card/Text", "double_text"},
    {"Popups/DoubleBonus_Popup/Card/Yes_Double_Claim/label", "watch_button"},
    {"Popups/DoubleBonus_Popup/Card/No_Double_Claim/label", "revive_decline"},
};
} // namespace

DoubleBonusPopup& DoubleBonusPopup::Build(Transform& layer) {
    Popup p = MakePopup("DoubleBonus_Popup", layer, {860, 1000});
    Badge(p.card, -190, kFilm, kAccent);
    CardTitle(p.card, -375, "DOUBLE IT?");
    CardText(p.card, -490, "Watch a short video for 10 more gems");
    GameObject& yes = PillButton("Yes_Double_Claim", p.card.transform(), {0, -170}, {600, 150}, "WATCH",
                                 kAccent, kWhite, {}, kFilm);
    RewardVideoControl::Attach(yes, AdsLink::VideoReady,
                               [] { AdsLink::CallRewardVideo(AdsLink::kDailyBonusDoubleVideo); });
    yes.GetComponent<ButtonPress>()->onClick.push_back(PopupsHub::ButtonAction("Yes_Double_Claim"));
    PillButton("No_Double_Claim", p.card.transform(), {0, -350}, {600, 120}, "NO THANKS", kQuietFace, kInk,
               PopupsHub::ButtonAction("No_Double_Claim"));
    DoubleBonusPopup& popup = p.root.AddComponent<DoubleBonusPopup>();
    popup.view = &p.root;
    return popup;
}

void DoubleBonusPopup::AddButtons(ButtonTable& table, PopupsHub& hub) {
    // The control also asks the ads hub for the video; its success doubles.
    table["Yes_Double_Claim"] = [] {};
    table["No_Double_Claim"] = [this, &hub] {
        Hide();
        hub.isDoneBonus = true;
        // The menu is there under the help, as after the doubling.
        if (hub.menu) hub.menu->Show();
        if (hub.help) hub.help->Show();
    };
}

std::span<const HomePopup::TextTag> DoubleBonusPopup::TextTags() const {
    return kTexts;
}

HomePopup::KeyControls DoubleBonusPopup::Keys() const {
    return {{"Yes_Double_Claim"}, {"No_Double_Claim"}};
}

#include "popups/WelcomePopup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "popups/PopupsHub.h"
#include "screens/UiKit.h"

namespace {
using namespace UiKit;

constexpr char32_t kGift = 0xF06B;

constexpr HomePopup::TextTag kTexts[] = {
    {"Popups/WelcomeBonus_Popup/Card/Title", "welcome_title"},
    {"Popups/WelcomeBonus_Popup/Card/Text", "welcome_text"},
    {"Popups/WelcomeBonus_Popup/Card/Btn_WellCome_Claim/label", "claim_button"},
};

// A row of a big number after a gem: "+10".
void GemRow(GameObject& card, float y, const std::string& amount) {
    GameObject& row = Rect("Reward", card.transform(), kTop, {0, y}, {500, 130});
    Image& gem = Icon(row, kGem, 90, GameLook::gemColor);
    gem.gameObject().GetComponent<RectTransform>()->anchoredPosition = {-110, 0};
    Text& t = AddText(Rect("amount", row.transform(), kCentre, {75, 0}, {240, 130}), amount, 100, kInk);
    t.alignment = TextAnchor::MiddleLeft;
}
} // namespace

WelcomePopup& WelcomePopup::Build(Transform& layer) {
    Popup p = MakePopup("WelcomeBonus_Popup", layer, {860, 960});
    Badge(p.card, -190, kGift, kAccent);
    CardTitle(p.card, -375, "WELCOME!");
    CardText(p.card, -470, "A gift to start your journey");
    GemRow(p.card, -600, "+10");
    PillButton("Btn_WellCome_Claim", p.card.transform(), {0, -345}, {560, 150}, "CLAIM", kAccent, kWhite,
               PopupsHub::ButtonAction("Btn_WellCome_Claim"));
    WelcomePopup& popup = p.root.AddComponent<WelcomePopup>();
    popup.view = &p.root;
    return popup;
}

void WelcomePopup::AddButtons(ButtonTable& table, PopupsHub& hub) {
    table["Btn_WellCome_Claim"] = [&hub] { hub.Invoke(&PopupsHub::ClaimWelcomeBonus, 0.3f); };
}

std::span<const HomePopup::TextTag> WelcomePopup::TextTags() const {
    return kTexts;
}

// The gift is the only way on: Back takes it too.
HomePopup::KeyControls WelcomePopup::Keys() const {
    return {{"Btn_WellCome_Claim"}, {"Btn_WellCome_Claim"}};
}

#include "popups/HelpPopup.h"

#include "gameplay/GameState.h"
#include "platform/engine/GameObject.h"
#include "popups/PopupsHub.h"
#include "screens/UiKit.h"

namespace {
using namespace UiKit;
using GameLook::Rgb;

constexpr char32_t kHand = 0xF0A6, kRoad = 0xF018;

constexpr HomePopup::TextTag kTexts[] = {
    {"Popups/Help_Popup/Card/Title", "help_title"},
    {"Popups/Help_Popup/Card/Step1/Text", "help_tap"},
    {"Popups/Help_Popup/Card/Step2/Text", "help_turn"},
    {"Popups/Help_Popup/Card/Step3/Text", "help_gems"},
    {"Popups/Help_Popup/Card/Help_Close/label", "got_it_button"},
};

void HelpRow(GameObject& card, const char* name, float y, char32_t icon, const std::string& text) {
    GameObject& row = Rect(name, card.transform(), kTop, {0, y}, {780, 160});
    GameObject& disc = Rect("Disc", row.transform(), kLeft, {75, 0}, {130, 130});
    AddImage(disc, Sprite::Circle(), Rgb(255, 236, 228));
    Icon(disc, icon, 64, kAccent);
    Text& t = AddText(Rect("Text", row.transform(), kCentre, {85, 0}, {580, 160}), text, 42, kInk,
                      FontFace::Regular);
    t.alignment = TextAnchor::MiddleLeft;
}
} // namespace

HelpPopup& HelpPopup::Build(Transform& layer) {
    Popup p = MakePopup("Help_Popup", layer, {900, 1120});
    CardTitle(p.card, -130, "HOW TO PLAY");
    HelpRow(p.card, "Step1", -300, kHand, "Tap anywhere to flip the arrow at the next corner");
    HelpRow(p.card, "Step2", -480, kRoad, "Point it where the road really turns, or the ball rolls off");
    HelpRow(p.card, "Step3", -660, kGem, "Roll over gems to collect them, then spend them on themes");
    PillButton("Help_Close", p.card.transform(), {0, -420}, {560, 140}, "GOT IT", kAccent, kWhite,
               PopupsHub::ButtonAction("Help_Close"));
    HelpPopup& popup = p.root.AddComponent<HelpPopup>();
    popup.view = &p.root;
    return popup;
}

void HelpPopup::AddButtons(ButtonTable& table, PopupsHub&) {
    table["Help_Close"] = [this] {
        GameState::SetState(GameState::State::Home);
        Hide();
    };
}

std::span<const HomePopup::TextTag> HelpPopup::TextTags() const {
    return kTexts;
}

HomePopup::KeyControls HelpPopup::Keys() const {
    return {{"Help_Close"}, {"Help_Close"}};
}

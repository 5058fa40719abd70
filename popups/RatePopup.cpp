#include "popups/RatePopup.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "popups/PopupsHub.h"
#include "promotion/StorePages.h"
#include "screens/UiKit.h"

namespace {
using namespace UiKit;
using GameLook::Rgb;

constexpr char32_t kStar = 0xF005;
constexpr Color kGold = Rgb(255, 190, 60);

constexpr HomePopup::TextTag kTexts[] = {
    {"Popups/Rate_Popup/Card/Title", "rate_popup_title"},
    {"Popups/Rate_Popup/Card/Text", "rate_popup_text"},
    {"Popups/Rate_Popup/Card/Call_RateGame/label", "rate_button"},
    {"Popups/Rate_Popup/Card/RateClick/label", "more_games"},
};

StorePages* Pages(const char* button) {
    StorePages* pages = StorePages::Current();
    if (!pages) Log::Debug(button, ": the engagement actions are not connected yet");
    return pages;
}
} // namespace

RatePopup& RatePopup::Build(Transform& layer) {
    Popup p = MakePopup("Rate_Popup", layer, {860, 940}, false);
    p.card.transform().SetLocalScale(Vec3::zero);
    Badge(p.card, -190, kStar, kGold);
    CardTitle(p.card, -370, "LIKE VELDRANO?");
    CardText(p.card, -480, "Rate it in the store, or find more games by its makers");
    PillButton(
        "Call_RateGame", p.card.transform(), {0, -180}, {600, 140}, "RATE", kAccent, kWhite,
        [] {
            if (StorePages* pages = Pages("Call_RateGame")) pages->CallRateGame();
        },
        kStar);
    PillButton("RateClick", p.card.transform(), {0, -350}, {600, 120}, "MORE GAMES", kQuietFace, kInk,
               PopupsHub::ButtonAction("RateClick"));
    CloseButton("Close_RatePopup", p.card, PopupsHub::ButtonAction("Close_RatePopup"));
    RatePopup& popup = p.root.AddComponent<RatePopup>();
    popup.view = &p.root;
    return popup;
}

void RatePopup::GrowIn() {
    GrowCardIn(0.75f);
}

void RatePopup::AddButtons(ButtonTable& table, PopupsHub&) {
    table["RatePopup_Open"] = [this] { GrowIn(); };
    table["RateClick"] = [] {
        if (StorePages* pages = Pages("RateClick")) pages->CallMoreGames();
    };
    table["Close_RatePopup"] = [this] { Hide(); };
}

std::span<const HomePopup::TextTag> RatePopup::TextTags() const {
    return kTexts;
}

HomePopup::KeyControls RatePopup::Keys() const {
    return {{"Call_RateGame"}, {"Close_RatePopup"}};
}

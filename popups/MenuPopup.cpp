#include "popups/MenuPopup.h"

#include "platform/engine/GameObject.h"
#include "popups/PopupsHub.h"
#include "popups/PromoCodePopup.h"
#include "popups/SettingsPopup.h"
#include "screens/UiKit.h"

namespace {
using namespace UiKit;

constexpr char32_t kBrush = 0xF1FC, kThumbsUp = 0xF164, kStar = 0xF005, kShare = 0xF1E0;

constexpr HomePopup::TextTag kTexts[] = {
    {"HomeScreen/Menu_Popup/Theme_OpenCaption", "themes_title"},
    {"HomeScreen/Menu_Popup/SocialPopup_OpenCaption", "follow_button"},
    {"HomeScreen/Menu_Popup/RatePopup_OpenCaption", "rate_button"},
    {"HomeScreen/Menu_Popup/SharePopup_OpenCaption", "share_button"},
    {"HomeScreen/Menu_Popup/Settings_OpenCaption", "settings_button"},
};
} // namespace

MenuPopup& MenuPopup::Build(Transform& homeScreen, PromoCodePopup& promoCode) {
    GameObject& menu = FullScreen("Menu_Popup", homeScreen);
    Transform& m = menu.transform();
    // Each opening control belongs to the popup it opens, which answers it.
    MenuButton(m, "Theme_Open", kLeft, {125, 300}, kBrush, "THEMES", PopupsHub::ButtonAction("Theme_Open"));
    // The free-gems video has its own control on the home screen, shown with an ads layer.
    MenuButton(m, "SocialPopup_Open", kLeft, {125, 40}, kThumbsUp, "FOLLOW",
               PopupsHub::ButtonAction("SocialPopup_Open"));
    MenuButton(m, "RatePopup_Open", kRight, {-125, 300}, kStar, "RATE",
               PopupsHub::ButtonAction("RatePopup_Open"));
    MenuButton(m, "SharePopup_Open", kRight, {-125, 40}, kShare, "SHARE",
               PopupsHub::ButtonAction("SharePopup_Open"));
    promoCode.BuildEntry(m);
    SettingsPopup::BuildMenuEntry(m);
    MenuPopup& popup = menu.AddComponent<MenuPopup>();
    popup.view = &menu;
    menu.SetActive(false);
    return popup;
}

std::span<const HomePopup::TextTag> MenuPopup::TextTags() const {
    return kTexts;
}

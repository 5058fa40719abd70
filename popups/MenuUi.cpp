#include <string>

#include "popups/PopupsUi.h"
#include "screens/UiKit.h"
#include "popups/PopupsHub.h"
#include "popups/PromoCodeField.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace {
using namespace UiKit;

constexpr char32_t kBrush = 0xF1FC, kThumbsUp = 0xF164, kStar = 0xF005, kShare = 0xF1E0, kCheck = 0xF00C,
                   kTicket = 0xF145;

std::function<void()> Dispatch(const char* buttonName) {
    return [buttonName] {
        if (PopupsHub* hub = PopupsHub::Instance) hub->OnBtnClick(buttonName);
    };
}

// The promo-code entry: its menu button, which hides itself when promo codes are off, opens the
// popup that holds the field.
void BuildPromoCode(Transform& menu, GameObject& popup) {
    GameObject& holder = Rect("PromoCode", menu, kLeft, {125, -220}, {240, 260});
    PromoCodeField& field = holder.AddComponent<PromoCodeField>();
    MenuButton(holder.transform(), "PromoCode_Open", kCentre, {0, 0}, kTicket, "PROMO",
               Dispatch("PromoCode_Open"));

    GameObject& card = popup.transform().GetChild(0)->gameObject();
    GameObject& box = Rect("PromoInputFeild", card.transform(), kTop, {0, -500}, {640, 110});
    AddImage(box, Sprite::RoundedRect(30), GameLook::Rgb(238, 232, 244), true);
    InputField& input = box.AddComponent<InputField>();
    input.characterLimit = 24;
    Text& typed = AddText(Rect("Text", box.transform(), kCentre, {0, 0}, {580, 100}), "", 48, kInk);
    Text& hint = AddText(Rect("Placeholder", box.transform(), kCentre, {0, 0}, {580, 100}), "enter your code",
                         44, {kInk.x, kInk.y, kInk.z, 0.45f}, FontFace::Regular);
    input.textComponent = &typed;
    input.placeholder = &hint;
    field.input = &input;
    PillButton(
        "Check_PromocodeSubmit", card.transform(), {0, -250}, {560, 140}, "REDEEM", kAccent, kWhite,
        [&field] { field.CheckPromocodeSubmit(); }, kCheck);
}
} // namespace

GameObject& PopupsUi::BuildMenu(Transform& homeScreen, GameObject& promoCodePopup) {
    // Not a modal popup: the home screen's own buttons, shown with it by the hub's start sequence.
    GameObject& menu = FullScreen("Menu_Popup", homeScreen);
    Transform& m = menu.transform();
    MenuButton(m, "Theme_Open", kLeft, {125, 300}, kBrush, "THEMES", Dispatch("Theme_Open"));
    // The free-gems video has its own control on the home screen, shown with an ads layer.
    MenuButton(m, "SocialPopup_Open", kLeft, {125, 40}, kThumbsUp, "FOLLOW", Dispatch("SocialPopup_Open"));
    MenuButton(m, "RatePopup_Open", kRight, {-125, 300}, kStar, "RATE", Dispatch("RatePopup_Open"));
    MenuButton(m, "SharePopup_Open", kRight, {-125, 40}, kShare, "SHARE", Dispatch("SharePopup_Open"));
    BuildPromoCode(m, promoCodePopup);
    menu.SetActive(false);
    return menu;
}

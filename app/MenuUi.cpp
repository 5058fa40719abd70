#include <string>

#include "app/PopupsUi.h"
#include "app/UiKit.h"
#include "economy/AdsLink.h"
#include "economy/PopupsHub.h"
#include "economy/PromoCodeField.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace {
using namespace UiKit;

constexpr char32_t kBrush = 0xF1FC, kFilm = 0xF008, kThumbsUp = 0xF164, kStar = 0xF005, kShare = 0xF1E0,
                   kCheck = 0xF00C;
constexpr Color kGlass{1.0f, 1.0f, 1.0f, 0.28f};

std::function<void()> Dispatch(const char* buttonName) {
    return [buttonName] {
        if (PopupsHub* hub = PopupsHub::Instance) hub->OnBtnClick(buttonName);
    };
}

// A round glass button with a caption under it.
void MenuButton(Transform& menu, const char* name, Anchor side, Vector2 pos, char32_t icon,
                const std::string& caption, std::function<void()> action) {
    RoundButton(name, menu, side, pos, 150, icon, kGlass, kWhite, std::move(action));
    Label(std::string(name) + "Caption", menu, side, {pos.x, pos.y - 108}, {240, 50}, caption, 32, kWhite,
          true)
        .wrap = false;
}

void BuildPromoCode(Transform& menu) {
    GameObject& row = Rect("PromoCode", menu, kBottom, {0, 66}, {640, 100});
    PromoCodeField& field = row.AddComponent<PromoCodeField>();
    GameObject& box = Rect("PromoInputFeild", row.transform(), kCentre, {-62, 0}, {500, 96});
    AddImage(box, Sprite::RoundedRect(48), kGlass, true);
    InputField& input = box.AddComponent<InputField>();
    input.characterLimit = 24;
    Text& typed = AddText(Rect("Text", box.transform(), kCentre, {0, 0}, {440, 90}), "", 40, kWhite);
    typed.alignment = TextAnchor::MiddleLeft;
    Text& hint = AddText(Rect("Placeholder", box.transform(), kCentre, {0, 0}, {440, 90}), "PROMO CODE", 38,
                         {1.0f, 1.0f, 1.0f, 0.7f});
    hint.alignment = TextAnchor::MiddleLeft;
    input.textComponent = &typed;
    input.placeholder = &hint;
    field.input = &input;
    RoundButton("Check_PromocodeSubmit", row.transform(), kCentre, {265, 0}, 96, kCheck, kGlass, kWhite,
                [&field] { field.CheckPromocodeSubmit(); });
}
} // namespace

GameObject& PopupsUi::BuildMenu(Transform& homeScreen) {
    // Not a modal popup: the home screen's own buttons, shown with it by the hub's start sequence.
    GameObject& menu = FullScreen("Menu_Popup", homeScreen);
    Transform& m = menu.transform();
    MenuButton(m, "Theme_Open", kLeft, {125, 300}, kBrush, "THEMES", Dispatch("Theme_Open"));
    MenuButton(m, "BtnAct_CallRewardVideo", kLeft, {125, 40}, kFilm, "FREE GEMS",
               [] { AdsLink::CallRewardVideo(AdsLink::kFreeCoinsVideo); });
    MenuButton(m, "SocialPopup_Open", kLeft, {125, -220}, kThumbsUp, "FOLLOW", Dispatch("SocialPopup_Open"));
    MenuButton(m, "RatePopup_Open", kRight, {-125, 300}, kStar, "RATE", Dispatch("RatePopup_Open"));
    MenuButton(m, "SharePopup_Open", kRight, {-125, 40}, kShare, "SHARE", Dispatch("SharePopup_Open"));
    BuildPromoCode(m);
    menu.SetActive(false);
    return menu;
}

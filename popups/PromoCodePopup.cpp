#include "popups/PromoCodePopup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "popups/PopupsHub.h"
#include "popups/PromoCodeField.h"
#include "screens/UiKit.h"

namespace {
using namespace UiKit;

constexpr char32_t kCheck = 0xF00C, kTicket = 0xF145;

constexpr HomePopup::TextTag kTexts[] = {
    {"Popups/PromoCode_Popup/Card/Title", "promo_title"},
    {"Popups/PromoCode_Popup/Card/PromoInputFeild/Placeholder", "promo_hint"},
    {"Popups/PromoCode_Popup/Card/Check_PromocodeSubmit/label", "promo_redeem"},
    {"HomeScreen/Menu_Popup/PromoCode/PromoCode_OpenCaption", "promo_button"},
};
} // namespace

PromoCodePopup& PromoCodePopup::Build(Transform& layer) {
    Popup p = MakePopup("PromoCode_Popup", layer, {860, 860});
    Badge(p.card, -190, kTicket, kAccent);
    CardTitle(p.card, -370, "PROMO CODE");
    CloseButton("PromoCode_Close", p.card, PopupsHub::ButtonAction("PromoCode_Close"));
    PromoCodePopup& popup = p.root.AddComponent<PromoCodePopup>();
    popup.view = &p.root;
    return popup;
}

void PromoCodePopup::BuildEntry(Transform& menu) {
    GameObject& holder = Rect("PromoCode", menu, kLeft, {125, -220}, {240, 260});
    PromoCodeField& field = holder.AddComponent<PromoCodeField>();
    MenuButton(holder.transform(), "PromoCode_Open", kCentre, {0, 0}, kTicket, "PROMO",
               PopupsHub::ButtonAction("PromoCode_Open"));

    GameObject& card = view->transform().GetChild(0)->gameObject();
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

void PromoCodePopup::AddButtons(ButtonTable& table, PopupsHub&) {
    table["PromoCode_Open"] = [this] { Show(); };
    table["PromoCode_Close"] = [this] { Hide(); };
}

std::span<const HomePopup::TextTag> PromoCodePopup::TextTags() const {
    return kTexts;
}

HomePopup::KeyControls PromoCodePopup::Keys() const {
    return {{"Check_PromocodeSubmit"}, {"PromoCode_Close"}, true};
}

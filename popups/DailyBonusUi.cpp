#include <string>

#include "popups/PopupsUi.h"
#include "screens/UiKit.h"
#include "popups/DailyBonusPanel.h"
#include "effects/DailyBonusEntrance.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {
using namespace UiKit;
using GameLook::Rgb;

constexpr char32_t kGift = 0xF06B, kLock = 0xF023;
constexpr Vector2 kSlotSize{200, 300};

// One day: its number, a gem, the amount, the dark cover of a day that cannot be claimed now and
// the claim control. The holder of the claim control takes the pop-in; the control inside it the
// press feedback.
void Slot(Transform& grid, DailyBonusPanel& panel, int day, Vector2 pos) {
    GameObject& slot = Rect("Day" + std::to_string(day + 1), grid, kTop, pos, kSlotSize);
    AddImage(slot, Sprite::RoundedRect(36), Rgb(246, 240, 252));
    Localized(Label("DayNumber", slot.transform(), kTop, {0, -44}, {190, 50}, "", 34, kInk, false),
              "daily_day", {{"{day}", std::to_string(day + 1)}});
    Icon(Rect("Gem", slot.transform(), kCentre, {0, 22}, {90, 90}), kGem, 84, GameLook::gemColor);
    Text& amount = Label("Amount", slot.transform(), kCentre, {0, -60}, {196, 50}, "", 30, kInk, false);
    amount.wrap = false;
    // The panel puts in the amount again whenever it fills the slots.
    Localized(amount, "gems_amount",
              {{"{gems}", std::to_string(DailyBonusPanel::kRewards[static_cast<size_t>(day)])}});
    panel.amountLabels.push_back(&amount);

    GameObject& cover = Rect("BlackImg_Decor", slot.transform(), kCentre, {0, 0}, kSlotSize);
    AddImage(cover, Sprite::RoundedRect(36), {0.16f, 0.12f, 0.24f, 0.42f});
    Image& lock = Icon(cover, kLock, 40, {1.0f, 1.0f, 1.0f, 0.9f});
    lock.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, -112};
    panel.lockedOverlays.push_back(&cover);

    GameObject& holder = Rect("Claim", slot.transform(), kBottom, {0, 12}, {190, 84});
    PillButton("ClaimButtonClick", holder.transform(), {0, 0}, {190, 84}, "CLAIM", kAccent, kWhite,
               [&panel, day] { panel.ClaimButtonClick(day); });
    holder.SetActive(false);
    panel.claimButtons.push_back(&holder);
}
} // namespace

GameObject& PopupsUi::BuildDailyBonus(Transform& layer, GameObject& panelOwner) {
    DailyBonusPanel& panel = panelOwner.AddComponent<DailyBonusPanel>();
    GameObject& popup = FullScreen("DailyBonus_Popup", layer);
    AddImage(popup, Sprite::White(), kDim, true);
    GameObject& card = Card("Card", popup.transform(), {960, 1220});
    Badge(card, -170, kGift, kAccent);
    CardTitle(card, -340, "DAILY BONUS");
    CardText(card, -440, "A gift for every day you play");
    GameObject& grid = Rect("Slots", card.transform(), kTop, {0, -510}, {880, 660});
    grid.GetComponent<RectTransform>()->pivot = {0.5f, 1.0f};
    // Four days above, three below.
    for (int day = 0; day < DailyBonusPanel::kSlotCount; ++day) {
        const bool top = day < 4;
        const float x =
            top ? -336.0f + 224.0f * static_cast<float>(day) : -224.0f + 224.0f * static_cast<float>(day - 4);
        Slot(grid.transform(), panel, day, {x, top ? -150.0f : -490.0f});
    }
    DailyBonusEntrance& entrance = popup.AddComponent<DailyBonusEntrance>();
    entrance.scaleObjects = {&card};
    panel.panel = &popup;
    popup.SetActive(false);
    return popup;
}

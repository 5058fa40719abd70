#include "popups/DailyBonusPanel.h"

#include <string>

#include "effects/ButtonPress.h"
#include "effects/DailyBonusEntrance.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "popups/MenuPopup.h"
#include "popups/PopupsHub.h"
#include "screens/UiKit.h"
#include "services/LocalizedLabels.h"

namespace {
using namespace UiKit;
using GameLook::Rgb;

constexpr char32_t kGift = 0xF06B, kLock = 0xF023;
constexpr Vector2 kSlotSize{200, 300};
constexpr Vector2 kClaimSize{172, 78};
constexpr float kClaimZoom = 1.1f;

constexpr HomePopup::TextTag kTexts[] = {
    {"Popups/DailyBonus_Popup/Card/Title", "daily_title"},
    {"Popups/DailyBonus_Popup/Card/Text", "daily_text"},
};

template <class T> T* At(const std::vector<T*>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : nullptr;
}

// One day: its number, a gem, the amount, the dark cover of a day that cannot be claimed now and
// the claim control. The holder of the claim control takes the pop-in; the control inside it the
// press feedback.
void Slot(Transform& grid, DailyBonusPanel& panel, int day, Vector2 pos) {
    GameObject& slot = Rect("Day" + std::to_string(day + 1), grid, kTop, pos, kSlotSize);
    AddImage(slot, Sprite::RoundedRect(36), Rgb(246, 240, 252));
    Localized(Label("DayNumber", slot.transform(), kTop, {0, -44}, {190, 50}, "", 34, kInk, false),
              "daily_day", {{"{day}", std::to_string(day + 1)}});
    Icon(Rect("Gem", slot.transform(), kCentre, {0, 36}, {90, 90}), kGem, 80, GameLook::gemColor);
    Text& amount = Label("Amount", slot.transform(), kCentre, {0, -36}, {196, 44}, "", 30, kInk, false);
    amount.wrap = false;
    // The panel puts in the amount again whenever it fills the slots.
    Localized(amount, "gems_amount",
              {{"{gems}", std::to_string(DailyBonusRule::kRewards[static_cast<size_t>(day)])}});
    panel.amountLabels.push_back(&amount);

    GameObject& cover = Rect("BlackImg_Decor", slot.transform(), kCentre, {0, 0}, kSlotSize);
    AddImage(cover, Sprite::RoundedRect(36), {0.16f, 0.12f, 0.24f, 0.42f});
    Image& lock = Icon(cover, kLock, 40, {1.0f, 1.0f, 1.0f, 0.9f});
    lock.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, -112};
    panel.lockedOverlays.push_back(&cover);

    // Inside the slot even at the press feedback's zoom.
    GameObject& holder =
        Rect("Claim", slot.transform(), kBottom, {0, kClaimSize.y * 0.5f + 10.0f}, kClaimSize);
    GameObject& claim = PillButton("ClaimButtonClick", holder.transform(), {0, 0}, kClaimSize, "CLAIM",
                                   kAccent, kWhite, [&panel, day] { panel.ClaimButtonClick(day); });
    claim.GetComponent<ButtonPress>()->scaleZoom = {kClaimZoom, kClaimZoom, 1.0f};
    Localized(PillLabel(claim), "claim_button");
    holder.SetActive(false);
    panel.claimButtons.push_back(&holder);
}
} // namespace

DailyBonusPanel& DailyBonusPanel::Build(Transform& layer, GameObject& panelOwner) {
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
    for (int day = 0; day < kSlotCount; ++day) {
        const bool top = day < 4;
        const float x =
            top ? -336.0f + 224.0f * static_cast<float>(day) : -224.0f + 224.0f * static_cast<float>(day - 4);
        Slot(grid.transform(), panel, day, {x, top ? -150.0f : -490.0f});
    }
    DailyBonusEntrance& entrance = popup.AddComponent<DailyBonusEntrance>();
    entrance.scaleObjects = {&card};
    panel.view = &popup;
    popup.SetActive(false);
    return panel;
}

std::span<const HomePopup::TextTag> DailyBonusPanel::TextTags() const {
    return kTexts;
}

DailyBonusPanel* DailyBonusPanel::Current() {
    if (!current_) current_ = FindObjectOfType<DailyBonusPanel>(true);
    return current_;
}

void DailyBonusPanel::Start() {
    current_ = this;
    if (view) view->SetActive(false);
    CheckDailyBonus();
}

void DailyBonusPanel::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

void DailyBonusPanel::CheckDailyBonus() {
    if (const std::optional<int> day = DailyBonusRule::OfferDueDay()) {
        Offer(*day);
        return;
    }
    Close();
    openThis = false;
}

void DailyBonusPanel::Offer(int index) {
    offeredDay = index;
    ArrangeSlots(index);
    openThis = true;
    Open();
}

// The daily bonus and the menu are never open together: the menu waits for the claim.
void DailyBonusPanel::Open() {
    if (!openThis || !view) return;
    if (PopupsHub* hub = PopupsHub::Current(); hub && hub->menu) hub->menu->Hide();
    view->SetActive(true);
    if (DailyBonusEntrance* entrance = DailyBonusEntrance::Current()) entrance->TweenIn();
}

void DailyBonusPanel::Close() {
    const bool wasOpen = view && view->activeSelf();
    if (view) view->SetActive(false);
    if (PopupsHub* hub = PopupsHub::Current(); wasOpen && hub && hub->menu) hub->menu->Show();
}

void DailyBonusPanel::ArrangeSlots(int index) {
    for (int i = 0; i < kSlotCount; ++i) {
        if (GameObject* b = At(claimButtons, i)) b->SetActive(false);
        if (GameObject* o = At(lockedOverlays, i)) o->SetActive(true);
    }
    if (GameObject* o = At(lockedOverlays, index)) o->SetActive(false);
    if (GameObject* b = At(claimButtons, index)) {
        b->SetActive(true);
        tween::ScaleFrom(*b, Vec3::zero, {.time = 0.5f, .delay = 1.0f, .easetype = tween::EaseType::spring});
    }
    if (Text* label = At(amountLabels, index); label && label->transform().parent()) {
        GameObject& slot = label->transform().parent()->gameObject();
        const float z = slot.transform().localScale().z;
        tween::ScaleTo(slot, {1.05f, 1.05f, z},
                       {.time = 0.5f, .delay = 1.1f, .easetype = tween::EaseType::easeInElastic});
    }
    FillAmounts();
}

void DailyBonusPanel::FillAmounts() {
    for (int i = 0; i < kSlotCount; ++i)
        if (Text* label = At(amountLabels, i)) {
            const TagReplacement gems{"{gems}",
                                      std::to_string(DailyBonusRule::kRewards[static_cast<size_t>(i)])};
            LocalizedLabels::ShowTag(*label, "gems_amount", "+ {gems} Gems", std::span(&gems, 1));
        }
}

void DailyBonusPanel::ClaimButtonClick(int index) {
    if (!DailyBonusRule::Claim(index)) return;
    if (GameObject* b = At(claimButtons, index)) b->SetActive(false);
    Close();
    if (PopupsHub* hub = PopupsHub::Current()) hub->isDoneBonus = true;
}

// The day on offer is the only way on: Back claims it too (closed unclaimed, the day would be lost).
HomePopup::KeyControls DailyBonusPanel::Keys() const {
    return {{"ClaimButtonClick"}, {"ClaimButtonClick"}};
}

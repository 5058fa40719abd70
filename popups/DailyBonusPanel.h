#pragma once
#include <vector>

#include "economy/DailyBonusRule.h"
#include "popups/HomePopup.h"

class Text;
class Transform;

// The daily bonus popup: seven slots, the day on offer claimable (DailyBonusRule says which and
// what it pays). Switched off when created; the popups hub switches it on in the scene loads that
// may offer a day, and its first frame then checks. Lives on the popups layer, which stays on.
class DailyBonusPanel : public HomePopup {
  public:
    static constexpr int kSlotCount = DailyBonusRule::kSlotCount;

    // The panel of this scene, looked up when not yet known.
    static DailyBonusPanel* Current();
    // The popup under layer, and its panel behaviour on panelOwner.
    static DailyBonusPanel& Build(Transform& layer, GameObject& panelOwner);

    std::vector<Text*> amountLabels;         // by day index; their parents are the slots
    std::vector<GameObject*> claimButtons;   // by day index
    std::vector<GameObject*> lockedOverlays; // by day index: covers the slots not claimable now
    bool openThis = false;                   // a day is on offer in this scene
    int offeredDay = -1;

    void Start() override;
    void OnDestroy() override;

    // Offers the day that is due, or closes the panel when none is.
    void CheckDailyBonus();
    void Open();
    void Close();
    // Only slot index can be claimed; it pops in, and its amount swells.
    void ArrangeSlots(int index);
    // "+ 10 Gems" and so on, on every slot.
    void FillAmounts();
    void ClaimButtonClick(int index);

    std::span<const TextTag> TextTags() const override;

    KeyControls Keys() const override;

  private:
    void Offer(int index);
    static inline DailyBonusPanel* current_ = nullptr;
};

#pragma once
#include <array>
#include <chrono>
#include <vector>

#include "platform/app/WallClock.h"
#include "platform/engine/Behaviour.h"

class Text;

// The daily bonus: a claim becomes possible 24 hours after the previous one, and each day offered
// pays more than the last (10 gems, then 20, up to 60 from the sixth day on). Owns the seven-slot
// panel, the day counter and the time of the last claim. Switched off when created; the popups
// hub switches it on in the scene loads that may offer a day, and its first frame then checks.
class DailyBonusPanel : public Behaviour {
  public:
    // The index of the next day to offer; advanced at every offer, not at the claim.
    static constexpr const char* kDayKey = "DayKey";
    // The last claim: ISO 8601 with the UTC offset (WallClock::FormatIso).
    static constexpr const char* kLastClaimKey = "DailyCash";
    static constexpr int kSlotCount = 7;
    // Gems by day index. The last is shown but never offered: from day 5 on, day 5 is offered.
    static constexpr std::array<int, kSlotCount> kRewards{10, 20, 30, 40, 50, 60, 70};
    // How old a stored claim time that cannot be read counts as: old enough for the next day.
    static constexpr std::chrono::hours kUnreadableClaimAge{48};

    // The panel of this scene, looked up when not yet known.
    static DailyBonusPanel* Instance();

    GameObject* panel = nullptr;             // shown and hidden by Open and Close
    std::vector<Text*> amountLabels;         // by day index; their parents are the slots
    std::vector<GameObject*> claimButtons;   // by day index
    std::vector<GameObject*> lockedOverlays; // by day index: covers the slots not claimable now
    WallClock::TimePoint lastClaim{};        // of a claim made in this run of the game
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
    // The last claim is now.
    void StartTimer();
    // Time since the last claim, in whole seconds towards zero: zero when none is stored, negative
    // while the clock stands before it (by a day at most), kUnreadableClaimAge for a stored text
    // that cannot be read or lies more than a day ahead.
    std::chrono::seconds SinceLastClaim() const;
    void ClaimButtonClick(int index);

  private:
    void Offer(int index);
    static inline DailyBonusPanel* instance_ = nullptr;
};

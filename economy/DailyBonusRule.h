#pragma once
#include <array>
#include <chrono>
#include <optional>

// The daily bonus's rule: a claim becomes possible 24 hours after the previous one, and each day
// offered pays more than the last (10 gems, then 20, up to 70 from the seventh day on). Keeps the
// day counter and the time of the last claim in the preference store.
class DailyBonusRule {
  public:
    // The index of the next day to offer; advanced at every offer, not at the claim.
    static constexpr const char* kDayKey = "DayKey";
    // The last claim: ISO 8601 with the UTC offset (WallClock::FormatIso).
    static constexpr const char* kLastClaimKey = "DailyCash";
    static constexpr int kSlotCount = 7;
    // Gems by day index; from day index 6 on, day index 6 is offered every day.
    static constexpr std::array<int, kSlotCount> kRewards{10, 20, 30, 40, 50, 60, 70};
    // How old a stored claim time that cannot be read counts as: old enough for the next day.
    static constexpr std::chrono::hours kUnreadableClaimAge{48};

    // Time since the last claim, in whole seconds towards zero: zero when none is stored, negative
    // while the clock stands before it (by a day at most), kUnreadableClaimAge for a stored text
    // that cannot be read or lies more than a day ahead.
    static std::chrono::seconds SinceLastClaim();
    // The day index on offer now, with the day counter moved past it; none while the last claim is
    // less than a day old.
    static std::optional<int> OfferDueDay();
    // Pays the day of slot index and makes now the last claim; false (logged) for an index that
    // names no slot.
    static bool Claim(int index);

  private:
    // The last claim is now.
    static void StartTimer();
};

#pragma once
#include <chrono>

#include "economy/DailyBonusRule.h"
#include "platform/app/WallClock.h"
#include "platform/store/Prefs.h"
#include "popups/PopupsHub.h"

// Stores what a player has who took the welcome bonus and today's daily bonus an hour ago: the
// game scene then comes up on the home screen's menu and taps steer at once.
inline void StoreBonusesTaken() {
    Prefs::SetString(PopupsHub::kDefaultWelcomeKey, "Off");
    Prefs::SetString(DailyBonusRule::kLastClaimKey,
                     WallClock::FormatIso(WallClock::Now() - std::chrono::hours(1)));
    Prefs::SetInt(DailyBonusRule::kDayKey, 1);
}

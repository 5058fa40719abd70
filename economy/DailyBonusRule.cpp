#include "economy/DailyBonusRule.h"

#include <algorithm>
#include <string>

#include "economy/GemWallet.h"
#include "platform/app/WallClock.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"

namespace {
using std::chrono::hours;
using std::chrono::seconds;

// A stored text in a log line: short, and on one line.
std::string Printable(const std::string& text) {
    std::string s = text.substr(0, 60);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return s;
}
} // namespace

seconds DailyBonusRule::SinceLastClaim() {
    if (!Prefs::HasKey(kLastClaimKey)) return seconds(0);
    const std::string stored = Prefs::GetString(kLastClaimKey);
    const auto last = WallClock::ParseIso(stored);
    if (!last) {
        Log::Warning("The last daily claim \"" + Printable(stored) +
                     "\" is not a readable time; it counts as more than a day ago");
        return kUnreadableClaimAge;
    }
    // A clock that was wrong once must not lock the bonus until that date.
    if (*last - WallClock::Now() > hours(24)) {
        Log::Warning("The last daily claim \"" + Printable(stored) +
                     "\" is more than a day ahead of the clock; it counts as more than a day ago");
        return kUnreadableClaimAge;
    }
    // Towards zero, like the stored time itself, which keeps no fractions of a second.
    return std::chrono::duration_cast<seconds>(WallClock::Now() - *last);
}

std::optional<int> DailyBonusRule::OfferDueDay() {
    const seconds span = SinceLastClaim();
    const auto wholeDays = span / hours(24);
    const int day = Prefs::GetInt(kDayKey, 0);
    // From the seventh day on, the seventh slot: it pays the 70 gems it shows.
    if (day >= kSlotCount && wholeDays >= 1) {
        Prefs::SetInt(kDayKey, kSlotCount);
        return kSlotCount - 1;
    }
    if (!Prefs::HasKey(kLastClaimKey)) {
        Prefs::SetInt(kDayKey, 1);
        return 0;
    }
    if (wholeDays >= 1) {
        Log::Debug("Day Index", day);
        // A counter below zero can only come from an edited store: it starts over.
        const int offered = std::max(day, 0);
        Prefs::SetInt(kDayKey, offered + 1);
        return offered;
    }
    return std::nullopt;
}

void DailyBonusRule::StartTimer() {
    Prefs::SetString(kLastClaimKey, WallClock::FormatIso(WallClock::Now()));
}

bool DailyBonusRule::Claim(int index) {
    if (index < 0 || index >= kSlotCount) {
        Log::Warning("No daily bonus slot " + std::to_string(index));
        return false;
    }
    Prefs::Batch batch; // the claim time, the day counter and the gems
    StartTimer();
    Prefs::SetInt(kDayKey, index + 1);
    if (GemWallet* wallet = GemWallet::Current()) wallet->AddGems(kRewards[static_cast<size_t>(index)]);
    return true;
}

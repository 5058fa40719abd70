#include "economy/DailyBonusPanel.h"

#include <algorithm>
#include <string>

#include "economy/GemWallet.h"
#include "economy/PopupsHub.h"
#include "effects/DailyBonusEntrance.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "services/LocalizedLabels.h"

namespace {
using std::chrono::hours;
using std::chrono::seconds;

// Null for an index outside the list, so a scene with fewer than seven entries just skips the
// absent ones.
template <class T> T* At(const std::vector<T*>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : nullptr;
}

// A stored text in a log line: short, and on one line.
std::string Printable(const std::string& text) {
    std::string s = text.substr(0, 60);
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and would turn
    // into question marks too.
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return s;
}
} // namespace

DailyBonusPanel* DailyBonusPanel::Instance() {
    // The search result is kept until OnDestroy clears it; after that the next call searches
    // again.
    if (!instance_) instance_ = FindObjectOfType<DailyBonusPanel>(true);
    return instance_;
}

void DailyBonusPanel::Start() {
    instance_ = this;
    if (panel) panel->SetActive(false);
    CheckDailyBonus();
}

void DailyBonusPanel::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

seconds DailyBonusPanel::SinceLastClaim() const {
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

void DailyBonusPanel::CheckDailyBonus() {
    const seconds span = SinceLastClaim();
    const auto wholeDays = span / hours(24);
    const int day = Prefs::GetInt(kDayKey, 0);
    if (day >= 6 && wholeDays >= 1) {
        Prefs::SetInt(kDayKey, 6);
        Offer(5);
    } else if (!Prefs::HasKey(kLastClaimKey)) {
        Prefs::SetInt(kDayKey, 1);
        Offer(0);
    } else if (wholeDays >= 1) {
        Log::Info("Day Index" + std::to_string(day));
        // A counter below zero can only come from an edited store: it starts over.
        const int offered = std::max(day, 0);
        Prefs::SetInt(kDayKey, offered + 1);
        Offer(offered);
    } else {
        Close();
        openThis = false;
    }
}

void DailyBonusPanel::Offer(int index) {
    offeredDay = index;
    ArrangeSlots(index);
    // Has to be set before Open, which returns at once while openThis is false.
    openThis = true;
    Open();
}

void DailyBonusPanel::Open() {
    if (!openThis || !panel) return;
    panel->SetActive(true);
    if (DailyBonusEntrance* entrance = DailyBonusEntrance::instance) entrance->TweenIn();
}

void DailyBonusPanel::Close() {
    // Leaves openThis alone, which is why CheckDailyBonus clears it separately when no day is due.
    if (panel) panel->SetActive(false);
}

void DailyBonusPanel::ArrangeSlots(int index) {
    // First puts all seven slots into the locked state, so nothing remains from an earlier
    // arrangement; then the one at index is opened.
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
        // The slot keeps its own depth scale; only x and y grow, to 1.05.
        const float z = slot.transform().localScale().z;
        tween::ScaleTo(slot, {1.05f, 1.05f, z},
                       {.time = 0.5f, .delay = 1.1f, .easetype = tween::EaseType::easeInElastic});
    }
    FillAmounts();
}

void DailyBonusPanel::FillAmounts() {
    for (int i = 0; i < kSlotCount; ++i)
        if (Text* label = At(amountLabels, i)) {
            const TagReplacement gems{"{gems}", std::to_string(kRewards[static_cast<size_t>(i)])};
            LocalizedLabels::ShowTag(*label, "gems_amount", "+ {gems} Gems", std::span(&gems, 1));
        }
}

void DailyBonusPanel::StartTimer() {
    lastClaim = WallClock::Now();
    Prefs::SetString(kLastClaimKey, WallClock::FormatIso(lastClaim));
}

void DailyBonusPanel::ClaimButtonClick(int index) {
    if (index < 0 || index >= kSlotCount) {
        Log::Warning("No daily bonus slot " + std::to_string(index));
        return;
    }
    {
        Prefs::Batch batch; // the claim time, the day counter and the gems
        StartTimer();
        Prefs::SetInt(kDayKey, index + 1);
        if (GemWallet* wallet = GemWallet::Instance) wallet->AddGems(kRewards[static_cast<size_t>(index)]);
    }
    if (GameObject* b = At(claimButtons, index)) b->SetActive(false);
    Close();
    if (PopupsHub* hub = PopupsHub::Instance) hub->isDoneBonus = true;
}

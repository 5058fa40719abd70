#include "economy/GemWallet.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/services/Toast.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "services/EngagementKeys.h"
#include "services/LocalizedLabels.h"

namespace {
constexpr const char* kKey = EngagementKeys::kTotalGems.name;

// The stored balance plus delta; held at the ends of the int range instead of wrapping round.
int Sum(long long delta) {
    const long long v = static_cast<long long>(Prefs::GetInt(kKey, 0)) + delta;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
} // namespace

void GemWallet::Start() {
    current_ = this;
    if (!Prefs::HasKey(kKey)) Prefs::SetInt(kKey, 0);
    Invoke(&GemWallet::RepeatRefresh, 0.5f);
}

void GemWallet::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

void GemWallet::RepeatRefresh() {
    UpdateGems();
    Invoke(&GemWallet::RepeatRefresh, 3.0f);
}

void GemWallet::AddGems(int Gems) {
    Prefs::SetInt(kKey, Sum(Gems));
    UpdateGems();
}

void GemWallet::DeductGems(int Gems) {
    // Widened before the minus sign, so even INT_MIN can be negated; Sum takes a long long for
    // this reason.
    Prefs::SetInt(kKey, Sum(-static_cast<long long>(Gems)));
    UpdateGems();
}

void GemWallet::ClearGems() {
    // Takes no key, so it is not confined to the balance; UpdateGems then reads the default of 0.
    Prefs::DeleteAll();
    UpdateGems();
}

void GemWallet::UpdateGems() {
    totalGems = Prefs::GetInt(kKey, 0);
    const std::string digits = std::to_string(totalGems);
    for (Text* t : labels)
        if (t) t->text = digits;
}

void GemWallet::GrantGems(int gems, bool withToast) {
    if (GemWallet* wallet = GemWallet::Current()) {
        wallet->AddGems(gems);
    } else {
        const long long sum = static_cast<long long>(Prefs::GetInt(kKey, 0)) + gems;
        Prefs::SetInt(kKey, static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
    }
    if (!withToast) return;
    const TagReplacement amount{"{gems}", std::to_string(gems)};
    Toast::Show(LocalizedLabels::TextOr("toast_gems_added", "{gems} Gems are added Successfully",
                                        std::span(&amount, 1)));
}

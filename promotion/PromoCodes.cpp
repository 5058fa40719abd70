#include "promotion/PromoCodes.h"

#include <cctype>
#include <optional>

#include "config/ConfigReading.h"
#include "config/RemoteConfig.h"
#include "economy/GemWallet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/io/Digits.h"
#include "platform/log/Log.h"
#include "platform/services/Toast.h"
#include "platform/store/Prefs.h"
#include "promotion/PromotionTracking.h"
#include "services/LocalizedLabels.h"

namespace {
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

void PromoCodes::CheckForPromoCode(const std::string& typed) {
    const RemoteConfig* c = RemoteConfig::Current();
    if (!c || c->promoCodes.empty()) return;
    comparedCodes = 0;
    // Codes are compared in lower case (typed and listed alike), and the redemption is kept under
    // the code as compared, so one listed code pays once however it is typed.
    const std::string code = Lower(typed);
    const int count = static_cast<int>(c->promoCodes.size());
    for (int i = 0; i < count; ++i) {
        ++comparedCodes;
        const std::string listed = Lower(c->promoCodes[static_cast<size_t>(i)]);
        if (!listed.empty() && code == listed) {
            const std::string key = kPromoKeyPrefix + code;
            if (Prefs::HasKey(key)) {
                Log::Debug("PromoCode Used Already");
                Toast::Show(LocalizedLabels::TextOr("toast_promo_used", "PromoCode Used Already"));
                return;
            }
            const std::string rewardText = static_cast<size_t>(i) < c->promoRewards.size()
                                               ? c->promoRewards[static_cast<size_t>(i)]
                                               : "";
            const std::optional<int> reward = Digits::ParseInt(rewardText);
            // A reward that is not a whole number of gems in range pays nothing and leaves the code
            // unredeemed.
            if (!reward || !ConfigRanges::kReward.Holds(*reward)) {
                Log::Warning("Promo code " + typed + ": its reward \"" + rewardText +
                             "\" is not a whole number of gems from " +
                             std::to_string(ConfigRanges::kReward.low) + " to " +
                             std::to_string(ConfigRanges::kReward.high) + "; the code stays unredeemed");
                return;
            }
            Log::Debug("Promo Success : ", typed, " Reward : ", rewardText);
            Prefs::Batch batch; // the gems and the code's mark
            GemWallet::GrantGems(*reward, true);
            Prefs::SetString(key, kPromoKeyPrefix + code + "SUCCESS");
            PromotionTracking::Track(TrackingEvent::PromoCodeUsed);
            return;
        }
        if (comparedCodes == count) {
            Log::Debug("PromoCode Entered Incorrect");
            Toast::Show(LocalizedLabels::TextOr("toast_promo_wrong", "PromoCode Entered Incorrect"));
        }
    }
}

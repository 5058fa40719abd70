#include "economy/ThemeShop.h"

#include <algorithm>

#include "economy/GemWallet.h"
#include "economy/ThemeApplier.h"
#include "economy/ThemeLooks.h"
#include "platform/log/Excerpt.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"

int ThemeShop::Price(int theme) {
    if (theme < 0 || theme >= static_cast<int>(ThemeLooks::kThemes.size())) return 0;
    return ThemeLooks::kThemes[static_cast<size_t>(theme)].price;
}

std::string ThemeShop::OwnershipKey() {
    const std::string named = Prefs::GetString(kOwnershipKeyNameKey, kInitialOwnership);
    // A name is only ever a row of theme flags: anything else (an edited store naming the gems,
    // say) would let a purchase overwrite another record.
    const bool flags = named.size() == static_cast<size_t>(kThemeCount) &&
                       named.find_first_not_of("01") == std::string::npos;
    if (flags) return named;
    static std::string warned; // once per name, not at every look-up
    if (named != warned)
        Log::Warning("The themes' key name \"" + Excerpt(named) + "\" is not " + std::to_string(kThemeCount) +
                     " theme flags; the ownership is kept under \"" + kInitialOwnership + "\"");
    warned = named;
    return kInitialOwnership;
}

std::string ThemeShop::Ownership() {
    return Prefs::GetString(OwnershipKey(), kInitialOwnership);
}

bool ThemeShop::Owns(int theme) {
    const std::string owned = Ownership();
    return theme >= 0 && theme < kThemeCount && theme < static_cast<int>(owned.size()) &&
           owned[static_cast<size_t>(theme)] == '1';
}

void ThemeShop::CreateOwnership() {
    if (!Prefs::HasKey(OwnershipKey())) Prefs::SetString(OwnershipKey(), kInitialOwnership);
}

int ThemeShop::GemsMissing(int theme) {
    const GemWallet* wallet = GemWallet::Current();
    return std::max(0, Price(theme) - (wallet ? wallet->totalGems : 0));
}

int ThemeShop::Buy(int themeId) {
    Prefs::SetInt(kAttemptKey, themeId);
    const int attemptedThemeId = Prefs::GetInt(kAttemptKey, 0);
    const int theme = attemptedThemeId - 1;
    if (theme < 0 || theme >= kThemeCount) {
        Log::Warning("No theme has the id " + std::to_string(attemptedThemeId));
    } else {
        const int price = Price(theme);
        GemWallet* wallet = GemWallet::Current();
        if (wallet && wallet->totalGems >= price) {
            Log::Debug("---- We can Buy");
            Prefs::Batch batch; // the price and the ownership
            wallet->DeductGems(price);
            std::string owned = Ownership();
            if (owned.size() < static_cast<size_t>(kThemeCount)) owned.resize(kThemeCount, '0');
            owned[static_cast<size_t>(theme)] = '1';
            Prefs::SetString(OwnershipKey(), owned);
            Log::Debug("GetString:: ", owned);
        }
    }
    return attemptedThemeId;
}

bool ThemeShop::Select(int theme) {
    if (theme < 0 || theme >= kThemeCount) {
        Log::Warning("No theme has the number " + std::to_string(theme));
        return false;
    }
    ThemeApplier::themeNumber = theme;
    Prefs::SetInt(kSelectedKey, theme);
    Log::Debug("Theme::", theme);
    return true;
}

void ThemeShop::LoadSelection() {
    ThemeApplier::themeNumber = Prefs::GetInt(kSelectedKey, 0);
}

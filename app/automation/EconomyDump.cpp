#include "app/automation/EconomyDump.h"

#include "popups/DailyBonusPanel.h"
#include "economy/GemWallet.h"
#include "popups/PopupsHub.h"
#include "economy/ThemeApplier.h"
#include "popups/ThemePanel.h"
#include "platform/store/Prefs.h"

using json = nlohmann::ordered_json;

json EconomySection() {
    json owned = json::array();
    for (int i = 0; i < ThemePanel::kThemeCount; ++i)
        if (ThemePanel::Owns(i)) owned.push_back(i);
    const PopupsHub* hub = PopupsHub::Instance;
    json popups = json::array();
    if (hub)
        for (const std::string& name : hub->OpenPopups())
            popups.push_back(name);
    const DailyBonusPanel* daily = hub ? hub->dailyBonus : nullptr;
    return {
        {"balance", Prefs::GetInt("TotalGems", 0)},
        {"selectedTheme", ThemeApplier::themeNumber},
        {"ownedThemes", owned},
        {"dayCounter", Prefs::GetInt(DailyBonusPanel::kDayKey, 0)},
        {"lastClaim", Prefs::HasKey(DailyBonusPanel::kLastClaimKey)
                          ? json(Prefs::GetString(DailyBonusPanel::kLastClaimKey))
                          : json(nullptr)},
        {"dayOffered", daily && daily->openThis ? json(daily->offeredDay) : json(nullptr)},
        {"isDoneBonus", hub ? json(hub->isDoneBonus) : json(nullptr)},
        {"welcomeBonus", hub ? json(hub->welcomeFlag) : json(nullptr)},
        {"popup", popups.empty() ? json(nullptr) : popups.back()},
        {"openPopups", popups},
    };
}

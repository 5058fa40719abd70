#include "app/automation/EconomyDump.h"

#include "economy/DailyBonusRule.h"
#include "economy/ThemeApplier.h"
#include "economy/ThemeShop.h"
#include "platform/store/Prefs.h"
#include "popups/DailyBonusPanel.h"
#include "popups/PopupsHub.h"
#include "services/EngagementKeys.h"

using json = nlohmann::ordered_json;

json EconomySection() {
    json owned = json::array();
    for (int i = 0; i < ThemeShop::kThemeCount; ++i)
        if (ThemeShop::Owns(i)) owned.push_back(i);
    const PopupsHub* hub = PopupsHub::Current();
    json popups = json::array();
    if (hub)
        for (const std::string& name : hub->OpenPopups())
            popups.push_back(name);
    const DailyBonusPanel* daily = hub ? hub->dailyBonus : nullptr;
    return {
        {"balance", EngagementKeys::kTotalGems.Get()},
        {"selectedTheme", ThemeApplier::themeNumber},
        {"ownedThemes", owned},
        {"dayCounter", EngagementKeys::kDailyBonusDay.Get()},
        {"lastClaim", EngagementKeys::kDailyBonusLastClaim.Stored()
                          ? json(EngagementKeys::kDailyBonusLastClaim.Get())
                          : json(nullptr)},
        {"dayOffered", daily && daily->openThis ? json(daily->offeredDay) : json(nullptr)},
        {"isDoneBonus", hub ? json(hub->isDoneBonus) : json(nullptr)},
        {"welcomeBonus", hub ? json(hub->welcomeFlag) : json(nullptr)},
        {"popup", popups.empty() ? json(nullptr) : popups.back()},
        {"openPopups", popups},
    };
}

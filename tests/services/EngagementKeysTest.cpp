#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "platform/store/Prefs.h"
#include "services/EngagementKeys.h"

namespace {
using Key = std::variant<IntPref, TextPref>;

// The stored files of every install name these keys with these types: a change here loses what the
// players have.
TEST(EngagementKeys, EveryKeyKeepsItsStoredSpellingTypeAndFallback) {
    using namespace EngagementKeys;
    const std::pair<Key, const char*> cases[] = {
        {kTotalGems, "TotalGems"},
        {kWelcomeBonus, "WelcomeBonus"},
        {kDailyBonusDay, "DayKey"},
        {kDailyBonusLastClaim, "DailyCash"},
        {kSelectedTheme, "SelectedthemePref"},
        {kThemeAttempt, "cur_Unlock"},
        {kThemeOwnershipKeyName, "_sUnlockedThemesA"},
        {kRated, "IsRateA"},
        {kShared, "IsShareA"},
        {kRateOwed, "IsRateA_Owed"},
        {kShareOwed, "IsShareA_Owed"},
        {kLeaderboardScore, "LeaderBoardScore"},
        {kMenuAdVersion, "MenuAdVersion"},
        {kMoreGamesVersion, "MiniMoreGamesVer"},
        {kFirstRun, "firstTime"},
        {kReminderTime, "NotificationTime"},
        {kReminderIndex, "LastUsedNotificationID"},
        {kNotificationPaid, "NotificationPaid"},
        {kLanguage, "currentLangCode"},
    };
    Prefs::OpenInMemory();
    for (const auto& [key, stored] : cases) {
        const char* spelling = stored; // a lambda may not capture a structured binding in clang 14
        std::visit(
            [&](const auto& k) {
                EXPECT_STREQ(k.name, spelling);
                EXPECT_FALSE(k.Stored()) << spelling;
                EXPECT_EQ(k.Get(), k.fallback) << spelling << ": absent, the fallback is read";
            },
            key);
    }
    EXPECT_STREQ(kPromoCodePrefix, "PROMOCODE");
    EXPECT_EQ(kThemeOwnershipKeyName.Get(), "100000000") << "theme 0 owned from the start";

    // Each is kept as its type: an int key written and read back, a text key likewise.
    kTotalGems.Set(42);
    kReminderTime.Set("2026-03-01T10:00:00+01:00");
    EXPECT_EQ(Prefs::GetInt("TotalGems"), 42);
    EXPECT_EQ(Prefs::GetString("NotificationTime"), "2026-03-01T10:00:00+01:00");
    EXPECT_TRUE(kTotalGems.Stored());
    Prefs::Close();
}
} // namespace

#pragma once
#include "platform/store/PrefKey.h"

// Every preference the engagement half stores, with its type and the value read while it is
// absent. The keys are the stored files' own and never change; the owners' constants name these.
namespace EngagementKeys {
// The economy: the gem balance.
inline constexpr IntPref kTotalGems{"TotalGems", 0};

// The popups: "On" from the first start until the welcome gems are taken, then "Off".
inline constexpr TextPref kWelcomeBonus{"WelcomeBonus", ""};
// The day of the daily bonus to offer next, and the last claim's time (ISO 8601 with its offset).
inline constexpr IntPref kDailyBonusDay{"DayKey", 0};
inline constexpr TextPref kDailyBonusLastClaim{"DailyCash", ""};
// The theme in use, the one a purchase was last tried for, and the name of the key of the owned
// themes (never written: absent, the owned themes' key is "100000000" itself).
inline constexpr IntPref kSelectedTheme{"SelectedthemePref", 0};
inline constexpr IntPref kThemeAttempt{"cur_Unlock", 0};
inline constexpr TextPref kThemeOwnershipKeyName{"_sUnlockedThemesA", "100000000"};

// The promotion: "Yes" once the player rated or shared, the highest score sent to the leaderboard,
// and the prefix of a used promo code's key.
inline constexpr TextPref kRated{"IsRateA", ""};
inline constexpr TextPref kShared{"IsShareA", ""};
// The gems a rating or a share has earned and not yet been paid; absent once paid.
inline constexpr IntPref kRateOwed{"IsRateA_Owed", 0};
inline constexpr IntPref kShareOwed{"IsShareA_Owed", 0};
inline constexpr IntPref kLeaderboardScore{"LeaderBoardScore", 0};
inline constexpr const char* kPromoCodePrefix = "PROMOCODE";

// The remote configuration: the versions of the menu ad and the more-games strip last downloaded.
inline constexpr TextPref kMenuAdVersion{"MenuAdVersion", ""};
inline constexpr TextPref kMoreGamesVersion{"MiniMoreGamesVer", ""};

// The services: "false" after the first run's reminder, the due time of the last reminder (ISO
// 8601 with its offset) and the index of the next reminder text; the language in force.
inline constexpr TextPref kFirstRun{"firstTime", ""};
inline constexpr TextPref kReminderTime{"NotificationTime", ""};
inline constexpr IntPref kReminderIndex{"LastUsedNotificationID", 0};
// The last notification whose gems were paid, "<id>@<due time>", saved together with the gems.
inline constexpr TextPref kNotificationPaid{"NotificationPaid", ""};
inline constexpr TextPref kLanguage{"currentLangCode", "en"};
} // namespace EngagementKeys

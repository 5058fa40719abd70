#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/WallClock.h"
#include "platform/engine/Behaviour.h"
#include "services/EngagementKeys.h"

struct PushNotification;

// The game's side of the push service: starts it with the game's app id, pays the gems of a
// notification the player opens, and keeps one reminder scheduled a fixed number of hours after
// the last, cycling through a list of texts (some with a gem reward). Times are stored and sent in
// ISO 8601 with their offset, the same in every language. Lives with the services under the ads
// hub; the service answers on the main thread.
class PushNotifications : public Behaviour {
  public:
    enum class RewardType : int { None = 0, Coins = 1 };
    static constexpr const char* kFirstTimeKey = EngagementKeys::kFirstRun.name;
    static constexpr const char* kTimeKey = EngagementKeys::kReminderTime.name;
    static constexpr const char* kIndexKey = EngagementKeys::kReminderIndex.name;
    // The last notification whose gems were paid ("<id>@<due>"), saved with the gems: one opened
    // again after a kill before the tray took the open pays nothing.
    static constexpr const char* kPaidKey = EngagementKeys::kNotificationPaid.name;
    // How many reminders stay scheduled ahead.
    static constexpr int kScheduledAhead = 1;

    // ---- Setup values ----
    int timeInterval = 48; // hours between reminders
    // The reminders, read at the same index: text tags (their English text as the fallback), the
    // type of each (RewardType values; any other is skipped), and the gems of Coins entries.
    std::vector<std::string> reminderTags;
    std::vector<std::string> reminderFallbacks;
    std::vector<int> rewardTypes;
    std::vector<int> rewardCoins;

    static PushNotifications* Current();

    void Awake() override;
    void OnDestroy() override;

    // Starts the push service with the app id and plans the next reminder; the log names the
    // game's category.
    void Init(const std::string& appId, std::string_view categoryName);
    void HandleNotificationReceived(const PushNotification& notification);
    void HandleNotificationOpened(const PushNotification& notification);
    // Decides how many reminders to post and from when.
    void ScheduleAtLaunch();
    // Posts `count` reminders one after another (at least one).
    void SetNotification(int count);
    // The index of the next reminder: one further, or back to 0 after the last text.
    void GoToNextNotification();
    // The reminder text at an index in the language in force.
    std::string ReminderText(size_t index) const;

    // The scheduling's working values.
    WallClock::TimePoint lastTime{};
    WallClock::TimePoint currentTime{};
    WallClock::TimePoint nextTime{};
    int notificationIndex = 0;
    int notificationsToSet = 0;
    // Posts that went through in this process.
    int postedCount = 0;

  private:
    void PostWithIds(int count, const std::string& playerId);
    static inline PushNotifications* instance_ = nullptr;
    // Entries skipped in a row; a whole list of them ends the chain.
    size_t skippedInRow_ = 0;
    int languageListener_ = 0;
};

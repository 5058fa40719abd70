#include "tests/promotion/EngagementTestSupport.h"

#include "platform/services/LocalPushService.h"
#include "platform/services/PushTray.h"
#include "platform/services/ServiceBanner.h"
#include "platform/services/Toast.h"
#include "platform/ui/UiEvents.h"
#include "services/EngagementKeys.h"
#include "services/PushNotifications.h"
#include "tests/support/Wallet.h"

namespace {
using namespace std::chrono;
using State = PushNotification::State;

// Launches of the game at chosen local times over one data folder; the push service's store
// lives in that folder, the preference store in memory across the launches.
class Reminders : public EngagementTest {
  protected:
    void Launch(const std::string& localTime) {
        WebAccess::Shutdown();
        World::Get().Clear();
        LocalPushService::Current().Close();
        WallClock::StartAt(*WallClock::ParseLocal(localTime));
        ASSERT_TRUE(StartUntilMenu());
        Frames(3);  // the ids and the post have answered
        Frames(90); // a delivered reminder's banner waits out the popups' entrance
    }
    static WallClock::TimePoint At(const std::string& localTime) { return *WallClock::ParseLocal(localTime); }
    static PushNotifications& Push() { return *PushNotifications::Current(); }
    static std::vector<PushNotification> All() { return LocalPushService::Current().Notifications(); }
    static std::vector<PushNotification> Scheduled() {
        std::vector<PushNotification> out;
        for (const PushNotification& n : All())
            if (n.state == State::Scheduled) out.push_back(n);
        return out;
    }
    static int64_t SecondsBetween(WallClock::TimePoint a, WallClock::TimePoint b) {
        return duration_cast<seconds>(b - a).count();
    }
    // The reminders of these texts and types (gems for each Coins entry: 25).
    static void UseReminders(std::vector<std::string> texts, std::vector<int> types) {
        PushNotifications& p = Push();
        p.reminderTags.assign(texts.size(), "no-such-tag");
        p.reminderFallbacks = std::move(texts);
        p.rewardTypes = std::move(types);
        p.rewardCoins.assign(p.rewardTypes.size(), 25);
    }
};

TEST_F(Reminders, TheFirstRunSchedulesTheFirstTextTwoDaysAheadAndTheNextStartsKeepTheIntervals) {
    Launch("2026-03-01T10:00:00");
    EXPECT_EQ(Prefs::GetString("firstTime"), "false");
    EXPECT_EQ(Prefs::GetInt("LastUsedNotificationID"), 1);
    ASSERT_EQ(All().size(), 1u);
    const PushNotification first = All()[0];
    EXPECT_EQ(first.text, Push().ReminderText(0));
    EXPECT_TRUE(first.data.is_null());
    EXPECT_LE(std::abs(SecondsBetween(At("2026-03-03T10:00:00"), first.due)), 1);
    // The stored time is the due time, in a form every language reads alike.
    const auto stored = WallClock::ParseIso(Prefs::GetString("NotificationTime"));
    ASSERT_TRUE(stored.has_value()) << Prefs::GetString("NotificationTime");
    EXPECT_LE(std::abs(SecondsBetween(first.due, *stored)), 1);
    EXPECT_TRUE(log.Contains("debug", "[ONESIGNAL] NOTIFICATION : INITIAL NOTIFICATION"));
    EXPECT_TRUE(log.Contains("debug", "[ONESIGNAL] INTIATED : GAME TYPE : Casual"));

    // 47 hours later the reminder is still pending: nothing new.
    Launch("2026-03-03T09:00:00");
    EXPECT_EQ(All().size(), 1u);
    EXPECT_EQ(Push().postedCount, 0);

    // 49 hours later: the first is delivered at start-up, and the next text is due 48 hours on.
    Launch("2026-03-03T11:00:00");
    const auto all = All();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].state, State::Delivered);
    EXPECT_EQ(all[1].state, State::Scheduled);
    EXPECT_EQ(all[1].text, Push().ReminderText(1));
    EXPECT_LE(std::abs(SecondsBetween(At("2026-03-05T11:00:00"), all[1].due)), 1);
    EXPECT_EQ(all[1].data, nlohmann::json({{"coins", "25"}}));
    EXPECT_EQ(ServiceBanner::Showing(), "VELDRANO: " + all[0].text);
}

TEST_F(Reminders, OpeningTheGemsReminderPaysItsGemsWithTheToastAndClearsTheTray) {
    Launch("2026-03-01T10:00:00");
    Launch("2026-03-03T11:00:00"); // schedules the gems reminder
    Launch("2026-03-05T12:00:00"); // delivers it
    // The first, delivered at the last start, is still in the tray; the gems one comes up now.
    std::vector<PushNotification> tray = LocalPushService::Current().InTray();
    ASSERT_EQ(tray.size(), 2u);
    ASSERT_EQ(ServiceBanner::Showing(), "VELDRANO: " + tray[1].text);
    const int before = StoredGems();
    ASSERT_TRUE(UiEvents::ClickByName("Notification_Open"));
    Frames(1);
    EXPECT_EQ(StoredGems(), before + 25);
    EXPECT_EQ(Toast::Showing(), "25 Gems are added Successfully");
    EXPECT_TRUE(LocalPushService::Current().InTray().empty());
    EXPECT_TRUE(ServiceBanner::Showing().empty());
    EXPECT_TRUE(log.Contains("debug", "[HandleNotificationOpened] message " + tray[1].text +
                                          ", additionalData: {\"coins\":\"25\"}"));
}

TEST_F(Reminders, OpeningAReminderWithoutGemsPaysNothingAndClearsTheTray) {
    Launch("2026-03-01T10:00:00");
    Launch("2026-03-03T11:00:00");
    const int before = StoredGems();
    ASSERT_TRUE(UiEvents::ClickByName("Notification_Open"));
    Frames(1);
    EXPECT_EQ(StoredGems(), before);
    EXPECT_TRUE(LocalPushService::Current().InTray().empty());
    EXPECT_TRUE(log.Contains("debug", "[HandleNotificationOpened] Additional Data == null"));
}

TEST_F(Reminders, AnEntryOfAnotherTypeIsSkippedAndTheNextTextTakesItsSlot) {
    Launch("2026-03-01T10:00:00");
    UseReminders({"A", "B", "C"}, {0, 7, 0});
    // Index 1 is B, whose type 7 is not sent. The search moves on to C at index 2, and the index
    // after it, 3, wraps to 0.
    Prefs::SetInt("LastUsedNotificationID", 1);
    // A stored time in the past makes a new reminder due for planning; the one from Launch, still
    // ahead, would hold it back.
    Prefs::SetString("NotificationTime", WallClock::FormatIso(WallClock::Now() - hours(1)));
    Push().ScheduleAtLaunch();
    Frames(3);
    const auto scheduled = Scheduled();
    // The launch's own reminder is still pending beside the new one.
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[1].text, "C");
    // After the last text the index comes back to the first.
    EXPECT_EQ(Prefs::GetInt("LastUsedNotificationID"), 0);
}

TEST_F(Reminders, AListWithNoUsableEntryStopsAfterOnePass) {
    Launch("2026-03-01T10:00:00");
    // None of these types is sent, so the search has to end by itself after one turn of the list
    // instead of circling for ever.
    UseReminders({"A", "B", "C"}, {3, 4, 9});
    Prefs::SetString("NotificationTime", WallClock::FormatIso(WallClock::Now() - hours(1)));
    Push().ScheduleAtLaunch();
    Frames(3);
    EXPECT_EQ(Scheduled().size(), 1u); // only the first run's
    EXPECT_TRUE(log.Contains("warning", "no reminder of the list can be sent"));
}

TEST_F(Reminders, AStoredTimeThatDoesNotParseIsPlannedAgainFromNow) {
    Launch("2026-03-01T10:00:00");
    // Each pass adds one reminder and leaves a readable time behind, which the next pass damages
    // again.
    for (const char* damaged : {"01/03/2026 10:00:00", "Sunday, 1 March 2026 10:00:00", "", "soon"}) {
        SCOPED_TRACE(damaged);
        Prefs::SetString("NotificationTime", damaged);
        const size_t before = Scheduled().size();
        Push().ScheduleAtLaunch();
        Frames(3);
        ASSERT_EQ(Scheduled().size(), before + 1);
        // Now is read after the frames have run, a little later than the time the plan was made
        // from, hence the wider bound of 2 s.
        EXPECT_LE(std::abs(SecondsBetween(WallClock::Now() + hours(48), Scheduled().back().due)), 2);
        EXPECT_TRUE(WallClock::ParseIso(Prefs::GetString("NotificationTime")).has_value());
    }
    EXPECT_TRUE(log.Contains("warning", "does not parse; the reminders are planned again from now"));
}

// A time stored by a clock that was wrong once: years ahead, or beyond what the clock can count.
TEST_F(Reminders, AStoredTimeFarAheadOrOutOfTheClocksYearsIsPlannedAgainFromNow) {
    Launch("2026-03-01T10:00:00");
    const std::string ahead = WallClock::FormatIso(WallClock::Now() + hours(48 + 25));
    for (const std::string& damaged :
         {ahead, std::string("2199-03-01T10:00:00+00:00"), std::string("9999-12-31T23:59:59+00:00")}) {
        SCOPED_TRACE(damaged);
        Prefs::SetString("NotificationTime", damaged);
        const size_t before = Scheduled().size();
        log.Clear();
        Push().ScheduleAtLaunch();
        Frames(3);
        ASSERT_EQ(Scheduled().size(), before + 1);
        EXPECT_LE(std::abs(SecondsBetween(WallClock::Now() + hours(48), Scheduled().back().due)), 2);
        EXPECT_TRUE(log.Contains("warning", "the reminders are planned again from now"));
    }
    // Up to a day beyond the furthest reminder is a time the game may have stored itself.
    Prefs::SetString("NotificationTime", WallClock::FormatIso(WallClock::Now() + hours(48 + 23)));
    log.Clear();
    Push().ScheduleAtLaunch();
    Frames(3);
    EXPECT_FALSE(log.Contains("warning", "the reminders are planned again from now"));
}

TEST_F(Reminders, AReminderMoreThanOneIntervalAheadGetsOneMoreOnTheSameGrid) {
    Launch("2026-03-01T10:00:00");
    const WallClock::TimePoint now = WallClock::Now();
    // 60 hours is beyond the 48-hour interval, so one more is posted. It falls due at the stored
    // time itself, not 48 hours from now.
    Prefs::SetString("NotificationTime", WallClock::FormatIso(now + hours(60)));
    Push().ScheduleAtLaunch();
    Frames(3);
    ASSERT_EQ(Scheduled().size(), 2u);
    EXPECT_LE(std::abs(SecondsBetween(now + hours(60), Scheduled().back().due)), 2);
}

TEST_F(Reminders, WithoutARegisteredInstallNothingIsPostedAndTheTimeStays) {
    Launch("2026-03-01T10:00:00");
    const std::string time = Prefs::GetString("NotificationTime");
    LocalPushService::Current().Close(); // no store: no push token
    Prefs::SetString("NotificationTime", WallClock::FormatIso(WallClock::Now() - hours(1)));
    const std::string stale = Prefs::GetString("NotificationTime");
    Push().ScheduleAtLaunch();
    Frames(3);
    EXPECT_EQ(Prefs::GetString("NotificationTime"), stale);
    EXPECT_TRUE(log.Contains("warning", "this install is not registered"));
    (void)time;
}
} // namespace

namespace {
TEST_F(Reminders, ANotificationThatFallsDueWhileTheGameRunsComesUpWithinASecond) {
    Launch("2026-03-01T10:00:00");
    const PushIds ids = LocalPushService::Current().Ids();
    const nlohmann::json payload{{"contents", {{"en", "Soon"}}},
                                 {"include_player_ids", {ids.playerId}},
                                 {"send_after", WallClock::FormatIso(WallClock::Now() + seconds(3))}};
    LocalPushService::Current().PostNotification(payload, {}, {});
    Seconds(2.0);
    EXPECT_TRUE(LocalPushService::Current().InTray().empty());
    Seconds(2.5);
    ASSERT_EQ(LocalPushService::Current().InTray().size(), 1u);
    EXPECT_EQ(ServiceBanner::Showing(), "VELDRANO: Soon");
    EXPECT_TRUE(log.Contains("debug", "Notification received with text: Soon"));
}
} // namespace

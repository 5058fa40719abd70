#include "services/PushNotifications.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/app/Application.h"
#include "platform/automation/Trace.h"
#include "platform/engine/World.h"
#include "platform/io/Digits.h"
#include "platform/log/Excerpt.h"
#include "platform/log/Log.h"
#include "platform/services/PushService.h"
#include "platform/store/Prefs.h"
#include "services/Localization.h"
#include "services/LocalizedLabels.h"
#include "services/ServiceEvents.h"

using json = nlohmann::json;
using namespace std::chrono;

namespace {
// Fractional hours, positive when `to` is the later one: a due time 90 minutes ahead of now gives
// 1.5, a passed one a negative value.
double HoursBetween(WallClock::TimePoint from, WallClock::TimePoint to) {
    return duration<double, std::ratio<3600>>(to - from).count();
}

WallClock::TimePoint PlusHours(WallClock::TimePoint t, double hours) {
    return t + duration_cast<WallClock::TimePoint::duration>(duration<double, std::ratio<3600>>(hours));
}

// A span as days, hours, minutes and seconds: "-1.02:30:00", "47:00:00".
std::string SpanText(double hours) {
    const bool negative = hours < 0.0;
    // Rounding the whole span before it is split lets the carry run through: 1.99999 hours is
    // 7199.964 seconds, becomes 7200 and prints as 02:00:00.
    int64_t s = static_cast<int64_t>(std::llround(std::fabs(hours) * 3600.0));
    const int64_t days = s / 86400;
    s %= 86400;
    char buffer[48];
    if (days > 0)
        std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "",
                      static_cast<long long>(days), static_cast<long long>(s / 3600),
                      static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    else
        std::snprintf(buffer, sizeof buffer, "%s%02lld:%02lld:%02lld", negative ? "-" : "",
                      static_cast<long long>(s / 3600), static_cast<long long>(s / 60 % 60),
                      static_cast<long long>(s % 60));
    return buffer;
}

std::string Number(double v) {
    std::ostringstream out;
    out.precision(15);
    out << v;
    return out.str();
}

// A "coins" value that pays: a whole number of gems, as text or as a number, not below zero.
std::optional<int> CoinsOf(const json& data) {
    if (!data.is_object()) return std::nullopt;
    const auto c = data.find("coins");
    if (c == data.end()) return std::nullopt;
    // PostWithIds writes the amount as text, so "25" comes back here as 25. A JSON number must be
    // an integer from 0 to 1000000, checked in 64 bits before it is narrowed to int; 25.0 pays
    // nothing.
    std::optional<int> gems;
    if (c->is_string())
        gems = Digits::ParseInt(c->get<std::string>());
    else if (c->is_number_integer())
        gems = c->get<int64_t>() >= 0 && c->get<int64_t>() <= 1000000 ? std::optional<int>(c->get<int>())
                                                                      : std::nullopt;
    if (gems && *gems < 0) return std::nullopt;
    return gems;
}

// A due notification in the game: the game's name, and its open control in the language in force.
PushServiceTexts InGameTexts() {
    return {Application::productName(), LocalizedLabels::TextOr("notification_open", "OPEN")};
}
} // namespace

PushNotifications* PushNotifications::Current() {
    if (!instance_) instance_ = FindObjectOfType<PushNotifications>(true);
    return instance_;
}

void PushNotifications::Awake() {
    // The first one stays: a second start-up scene's copy goes with its hub.
    if (instance_ && instance_ != this) return;
    instance_ = this;
    languageListener_ = Localization::AddLanguageListener(
        [](const std::string&) { PushService::Current().SetInGameTexts(InGameTexts()); });
}

void PushNotifications::OnDestroy() {
    Localization::RemoveLanguageListener(languageListener_);
    if (instance_ == this) instance_ = nullptr;
}

void PushNotifications::Init(const std::string& appId, std::string_view categoryName) {
    const WeakRef<PushNotifications> self = gameObject().Weak(this);
    PushService::Current().Initialise(
        appId,
        [self](const PushNotification& n) {
            if (PushNotifications* p = self.get()) p->HandleNotificationReceived(n);
        },
        [self](const PushNotification& n) {
            if (PushNotifications* p = self.get()) p->HandleNotificationOpened(n);
        });
    // Notifications that come while the game is open show as the service shows any other.
    PushService::Current().SetInGameTexts(InGameTexts());
    PushService::Current().ShowDueInGame();
    ScheduleAtLaunch();
    Log::Debug("[ONESIGNAL] INTIATED : GAME TYPE : ", categoryName);
}

void PushNotifications::HandleNotificationReceived(const PushNotification& n) {
    Log::Debug("Notification received with text: ", n.text);
    if (n.data.is_null())
        Log::Debug("[HandleNotificationReceived] Additional Data == null");
    else
        Log::Debug("[HandleNotificationReceived] message ", n.text, ", additionalData: ", n.data.dump());
    Trace::Event("notification", {{"what", "delivered"}, {"id", n.id}, {"text", n.text}});
}

void PushNotifications::HandleNotificationOpened(const PushNotification& n) {
    Log::Debug("Notification opened with text: ", n.text);
    if (n.data.is_null())
        Log::Debug("[HandleNotificationOpened] Additional Data == null");
    else
        Log::Debug("[HandleNotificationOpened] message ", n.text, ", additionalData: ", n.data.dump());
    const std::optional<int> gems = CoinsOf(n.data);
    Trace::Event("notification", {{"what", "opened"}, {"id", n.id}, {"coins", gems ? json(*gems) : json()}});
    if (gems) {
        const std::string mark = std::to_string(n.id) + "@" + WallClock::FormatIso(n.due);
        if (EngagementKeys::kNotificationPaid.Get() == mark) {
            Log::Debug("Notification ", n.id, " has paid its gems already");
        } else {
            Prefs::Batch batch; // the gems (paid by the answer to the signal) and the mark
            ServiceEvents::notificationGemsOpened(*gems);
            EngagementKeys::kNotificationPaid.Set(mark);
        }
    }
    PushService::Current().ClearAll();
}

void PushNotifications::ScheduleAtLaunch() {
    const int ti = timeInterval;
    const int n = kScheduledAhead;
    const WallClock::TimePoint now = WallClock::Now();
    if (!EngagementKeys::kFirstRun.Stored()) {
        Log::Debug("[ONESIGNAL] NOTIFICATION : INITIAL NOTIFICATION");
        EngagementKeys::kFirstRun.Set("false");
        notificationsToSet = n;
        lastTime = currentTime = now;
        SetNotification(n);
        // The post's answer overwrites it with the real due time.
        EngagementKeys::kReminderTime.Set(WallClock::FormatIso(lastTime));
        return;
    }
    currentTime = now;
    const std::string stored = EngagementKeys::kReminderTime.Get();
    std::optional<WallClock::TimePoint> storedTime = WallClock::ParseIso(stored);
    const char* damage = storedTime ? nullptr : "does not parse";
    // The last reminder is due one round of intervals ahead at most; one further out comes from a
    // clock that was wrong once and would hold the reminders back until then.
    if (storedTime && HoursBetween(now, *storedTime) > static_cast<double>(ti * n) + 24.0) {
        damage = "lies more than a day beyond the furthest reminder";
        storedTime.reset();
    }
    if (!storedTime) {
        // A damaged or foreign record must not end the reminders for good.
        Log::Warning("[ONESIGNAL] NOTIFICATION : the stored time \"" + Excerpt(stored) + "\" " + damage +
                     "; the reminders are planned again from now");
        notificationsToSet = n;
        lastTime = currentTime = now;
        SetNotification(n);
        return;
    }
    const double h = HoursBetween(now, *storedTime);
    Log::Debug("hours=", static_cast<int64_t>(std::trunc(h)));
    Log::Debug("[ONESIGNAL] NOTIFICATION : TIME DIFF : ", SpanText(h), "HOURS : ", Number(h));
    lastTime = *storedTime;
    if (h / ti > 1.0) {
        const int r = static_cast<int>(std::nearbyint(h)); // halves to the even neighbour
        const int m = r % ti;
        const int x = m != 0 ? ti - m : 0;
        const int k = (ti * n - static_cast<int>(std::trunc(h))) / ti;
        notificationsToSet = std::clamp(k, 0, n);
        lastTime = PlusHours(currentTime, static_cast<double>(ti * (n - notificationsToSet) - x));
        SetNotification(notificationsToSet);
    } else if (h <= 0.0) {
        notificationsToSet = n;
        lastTime = currentTime = now;
        SetNotification(n);
    }
    // Otherwise a reminder is already pending within one interval.
}

void PushNotifications::SetNotification(int count) {
    const WeakRef<PushNotifications> self = gameObject().Weak(this);
    PushService::Current().RequestIds([self, count](const PushIds& ids) {
        PushNotifications* p = self.get();
        if (!p) return;
        // Not registered: nothing is posted and the stored time stays, so the next start tries again.
        if (ids.pushToken.empty()) {
            Log::Warning("[ONESIGNAL] NOTIFICATION : this install is not registered; no reminder is posted");
            return;
        }
        p->PostWithIds(count, ids.playerId);
    });
}

std::string PushNotifications::ReminderText(size_t index) const {
    const std::string fallback = index < reminderFallbacks.size() ? reminderFallbacks[index] : std::string();
    if (index >= reminderTags.size()) return fallback;
    const int gems = index < rewardCoins.size() ? rewardCoins[index] : 0;
    const TagReplacement gemsValue{"{gems}", std::to_string(gems)};
    return LocalizedLabels::TextOr(reminderTags[index], fallback, std::span(&gemsValue, 1));
}

void PushNotifications::PostWithIds(int count, const std::string& playerId) {
    if (reminderTags.empty()) {
        Log::Warning("[ONESIGNAL] NOTIFICATION : no reminder texts are set up");
        return;
    }
    nextTime = PlusHours(lastTime, timeInterval);
    const double offset = HoursBetween(currentTime, nextTime);
    notificationIndex = EngagementKeys::kReminderIndex.Get();
    if (notificationIndex < 0 || static_cast<size_t>(notificationIndex) >= reminderTags.size())
        notificationIndex = 0;
    const size_t i = static_cast<size_t>(notificationIndex);
    const int type = i < rewardTypes.size() ? rewardTypes[i] : static_cast<int>(RewardType::None);
    json payload;
    if (type == static_cast<int>(RewardType::Coins)) {
        payload["data"] = {{"coins", std::to_string(i < rewardCoins.size() ? rewardCoins[i] : 0)}};
    } else if (type != static_cast<int>(RewardType::None)) {
        GoToNextNotification();
        if (++skippedInRow_ >= reminderTags.size()) {
            Log::Warning("[ONESIGNAL] NOTIFICATION : no reminder of the list can be sent; none is scheduled");
            skippedInRow_ = 0;
            return;
        }
        // The next entry takes the same slot.
        PostWithIds(count, playerId);
        return;
    }
    skippedInRow_ = 0;
    const std::string text = ReminderText(i);
    payload["contents"] = {{"en", text}};
    payload["include_player_ids"] = json::array({playerId});
    const WallClock::TimePoint sendAfter = PlusHours(WallClock::Now(), offset);
    payload["send_after"] = WallClock::FormatIso(sendAfter);
    const WeakRef<PushNotifications> self = gameObject().Weak(this);
    PushService::Current().PostNotification(
        payload,
        [self, count, playerId, text, sendAfter](const json&) {
            PushNotifications* p = self.get();
            if (!p) return;
            ++p->postedCount;
            Trace::Event("notification",
                         {{"what", "posted"}, {"text", text}, {"due", WallClock::FormatIso(sendAfter)}});
            p->GoToNextNotification();
            p->lastTime = p->nextTime;
            const int left = count - 1;
            if (left > 0)
                p->SetNotification(left);
            else
                EngagementKeys::kReminderTime.Set(WallClock::FormatIso(p->lastTime));
        },
        [self](const json& error) {
            PushNotifications* p = self.get();
            if (!p) return;
            Log::Warning("[ONESIGNAL] NOTIFICATION : the post failed: " + error.dump());
            EngagementKeys::kReminderTime.Set(WallClock::FormatIso(p->lastTime));
        });
}

void PushNotifications::GoToNextNotification() {
    const int next = notificationIndex + 1;
    notificationIndex = next < static_cast<int>(reminderTags.size()) ? next : 0;
    EngagementKeys::kReminderIndex.Set(notificationIndex);
}

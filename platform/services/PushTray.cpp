#include "platform/services/PushTray.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/services/LocalPushService.h"
#include "platform/services/ServiceBanner.h"

namespace {
constexpr char32_t kBell = 0xF0F3;

WeakRef<PushTray>& Live() {
    static WeakRef<PushTray> tray;
    return tray;
}
} // namespace

PushTray& PushTray::Install(Settings settings) {
    PushTray* tray = Current();
    if (!tray) {
        GameObject& o = GameObject::Create("PushTray");
        DontDestroyOnLoad(o);
        tray = &o.AddComponent<PushTray>();
        Live() = o.Weak(tray);
    }
    tray->settings_ = std::move(settings);
    LocalPushService::Current().onTrayChanged = [] {
        if (PushTray* t = Current()) t->TrayChanged();
    };
    tray->CheckNow();
    return *tray;
}

PushTray* PushTray::Current() {
    PushTray* t = Live().get();
    return t && !t->gameObject().destroyed() ? t : nullptr;
}

void PushTray::CheckNow() {
    sinceCheck_ = 0.0f;
    LocalPushService& service = LocalPushService::Current();
    for (const PushNotification& n : service.DeliverDue(WallClock::Now())) {
        ServiceBanner::Request r;
        r.icon = kBell;
        r.heading = settings_.appName;
        r.body = n.text;
        r.actionName = "Notification_Open";
        r.actionLabel = settings_.openLabel;
        r.holdSeconds = kHoldSeconds;
        r.key = n.id;
        const int64_t id = n.id;
        r.onAction = [id] { LocalPushService::Current().ReportOpened(id); };
        ServiceBanner::Show(std::move(r));
        DesktopNotifier::Show(settings_.appName, settings_.appName, n.text);
    }
}

void PushTray::TrayChanged() {
    for (const PushNotification& n : LocalPushService::Current().Notifications())
        if (n.state == PushNotification::State::Opened || n.state == PushNotification::State::Cleared)
            ServiceBanner::Dismiss(n.id);
}

void PushTray::Update() {
    sinceCheck_ += Time::unscaledDeltaTime();
    if (sinceCheck_ >= kPollSeconds) CheckNow();
}

void PushTray::OnDestroy() {
    if (Live().get() == this) LocalPushService::Current().onTrayChanged = {};
}

#include "app/scenes/EngagementLayer.h"

#include "platform/app/AppConfig.h"
#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/LocalPushService.h"
#include "platform/ui/Canvas.h"
#include "promotion/AchievementChecks.h"
#include "promotion/CrossPromotion.h"
#include "promotion/GamesServiceCalls.h"
#include "promotion/MenuAdView.h"
#include "promotion/PromoCodes.h"
#include "promotion/PromptRewards.h"
#include "promotion/StorePages.h"
#include "screens/UiKit.h"
#include "services/AnalyticsEvents.h"
#include "services/AttributionEvents.h"
#include "services/GamesService.h"
#include "services/PushNotifications.h"
#include "services/Tracking.h"

namespace {
using namespace UiKit;

// Above the loading screen, below the ads' overlay.
constexpr int kMenuAdSortOrder = 100;

// The reminders: texts (tags with their English text), types and gems; one of them pays.
void SetUpReminders(PushNotifications& push) {
    push.timeInterval = 48;
    push.reminderTags = {"reminder_1", "reminder_gems", "reminder_2", "reminder_3"};
    push.reminderFallbacks = {"Your road is waiting. Come back and roll on!",
                              "{gems} free gems are waiting for you. Come and collect them!",
                              "Your daily bonus is ready", "Beat your best score today"};
    using Type = PushNotifications::RewardType;
    push.rewardTypes = {static_cast<int>(Type::None), static_cast<int>(Type::Coins),
                        static_cast<int>(Type::None), static_cast<int>(Type::None)};
    push.rewardCoins = {0, 25, 0, 0};
}
} // namespace

void AddEngagementLayer(GameObject& hub, GameObject& services) {
    hub.AddComponent<PromptRewards>();
    hub.AddComponent<StorePages>();
    hub.AddComponent<PromoCodes>();
    hub.AddComponent<GamesServiceCalls>();
    hub.AddComponent<CrossPromotion>();

    const std::string folder = Application::persistentDataPath();
    // The local stand-ins keep their stores in the data folder.
    LocalPushService& push = LocalPushService::Current();
    if (!push.IsOpen()) push.Open(folder);
    LocalGamesService& games = LocalGamesService::Current();
    if (!games.IsOpen()) games.Open(folder);
    games.failSignIn = AppConfig::Get().gamesServiceSignInFails;

    SetUpReminders(
        GameObject::Create("PushNotifications", &services.transform()).AddComponent<PushNotifications>());
    GameObject::Create("GamesService", &services.transform()).AddComponent<GamesService>();
    GameObject::Create("AchievementChecks", &services.transform()).AddComponent<AchievementChecks>();
    GameObject::Create("AttributionEvents", &services.transform()).AddComponent<AttributionEvents>();
    GameObject::Create("AnalyticsEvents", &services.transform()).AddComponent<AnalyticsEvents>();

    // Unless something else (a test) has taken them.
    if (!Tracking::HasReceiver())
        Tracking::SetReceiver([](TrackingEvent event, int level) { AttributionEvents::Send(event, level); });
}

void BuildMenuAdView() {
    GameObject& root = GameObject::Create("MenuAd");
    root.AddComponent<Canvas>().sortOrder = kMenuAdSortOrder;
    MenuAdView& view = root.AddComponent<MenuAdView>();
    GameObject& shown = FullScreen("MenuAdObj", root.transform());
    AddImage(shown, Sprite::White(), {0.06f, 0.04f, 0.10f, 0.94f}, true);
    Text& caption = Label("MenuAdCaption", shown.transform(), kTop, {0, -110}, {760, 70},
                          "From the makers of VELDRANO", 42, {1.0f, 1.0f, 1.0f, 0.85f}, false);
    caption.font = FontFace::Regular;
    Localized(caption, "cross_promo_from");
    // The picture, whole at its own shape; a tap on it opens the promoted game's page.
    GameObject& picture = Control("OpenMenuAdGame", shown.transform(), kCentre, {0, 40}, {940, 1420},
                                  Sprite::White(), kWhite, [&view] { view.OpenMenuAdGame(); });
    view.picture = picture.GetComponent<Image>();
    GameObject& get = PillButton("MenuAdGet", shown.transform(), {0, -820}, {600, 140}, "GET IT FREE",
                                 kAccent, kWhite, [&view] { view.OpenMenuAdGame(); });
    Localized(PillLabel(get), "menu_ad_get");
    RoundButton("CloseMenuAd", shown.transform(), kTopRight, {-90, -110}, 120, kClose,
                {1.0f, 1.0f, 1.0f, 0.9f}, kInk, [&view] { view.CloseMenuAd(); });
    view.view = &shown;
    shown.SetActive(false);
}

void ShutDownEngagementLayer() {
    DesktopNotifier::Shutdown();
}

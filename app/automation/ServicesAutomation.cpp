#include "app/automation/ServicesAutomation.h"

#include <SDL.h>

#include "app/scenes/EngagementLayer.h"
#include "config/RemoteConfig.h"
#include "platform/app/AppConfig.h"
#include "platform/app/Application.h"
#include "platform/app/Clipboard.h"
#include "platform/automation/Dump.h"
#include "platform/automation/Trace.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/services/GamesPlatformService.h"
#include "platform/services/GamesServiceScreens.h"
#include "platform/services/PushService.h"
#include "platform/services/ServiceBanner.h"
#include "popups/UpdatePrompt.h"
#include "promotion/CrossPromotion.h"
#include "promotion/MenuAdView.h"
#include "promotion/MoreGamesStrip.h"
#include "services/AttributionEvents.h"
#include "services/GamesService.h"
#include "services/PushNotifications.h"

using json = nlohmann::ordered_json;

namespace {
const char* StateName(PushNotification::State s) {
    switch (s) {
    case PushNotification::State::Scheduled:
        return "scheduled";
    case PushNotification::State::Delivered:
        return "delivered";
    case PushNotification::State::Opened:
        return "opened";
    case PushNotification::State::Cleared:
        return "cleared";
    }
    return "scheduled";
}

json GamesSection() {
    const GamesPlatformService& s = GamesPlatformService::Current();
    json unlocked = json::array();
    for (const AchievementStatus& a : s.Achievements())
        if (a.unlocked) unlocked.push_back(a.definition.id);
    json top = json::array();
    for (const LeaderboardEntry& e : s.TopScores(s.defaultLeaderboard(), 5))
        top.push_back({{"score", e.score}, {"at", WallClock::FormatIso(e.postedAt)}});
    const GamesService* g = GamesService::Current();
    return {{"signedIn", s.authenticated()},
            {"signingIn", g ? g->Authenticating() : false},
            {"unlocked", std::move(unlocked)},
            {"leaderboardTop", std::move(top)},
            {"screen",
             GamesServiceScreens::Showing().empty() ? json(nullptr) : json(GamesServiceScreens::Showing())}};
}

json NotificationsSection() {
    json list = json::array();
    for (const PushNotification& n : PushService::Current().Notifications()) {
        json item{{"id", n.id},
                  {"text", n.text},
                  {"due", WallClock::FormatIso(n.due)},
                  {"state", StateName(n.state)}};
        if (!n.data.is_null()) item["data"] = n.data;
        list.push_back(std::move(item));
    }
    const PushNotifications* p = PushNotifications::Current();
    return {{"started", PushService::Current().initialised()},
            {"notifications", std::move(list)},
            {"posted", p ? p->postedCount : 0},
            {"banner", ServiceBanner::Showing()}};
}

json CrossPromotionSection() {
    const RemoteConfig* c = RemoteConfig::Current();
    const CrossPromotion* p = CrossPromotion::Current();
    json menuAd{{"state", p ? MenuAdStateName(p->menuAdState) : "none"},
                {"picture", c ? json(c->menuAdPictureUrl) : json(nullptr)},
                {"link", c ? json(c->menuAdStoreLink) : json(nullptr)},
                {"file", c ? json(c->menuAdFileName) : json(nullptr)}};
    json games = json::array();
    if (c)
        for (size_t i = 0; i < c->moreGamesFileNames.size(); ++i)
            games.push_back({{"file", c->moreGamesFileNames[i]},
                             {"name", p ? p->StripGameName(i) : c->moreGamesNames[i]}});
    const MoreGamesStrip* strip = MoreGamesStrip::Current();
    json stripSection{{"games", std::move(games)},
                      {"tilesFilled", strip ? json(strip->filledTiles) : json(nullptr)},
                      {"downloadsStarted", p ? p->stripDownloadsStarted : 0},
                      {"downloadsSaved", p ? p->stripDownloadsSaved : 0},
                      {"picturesRefused", p ? p->picturesRefused : 0}};
    const UpdatePrompt* update = UpdatePrompt::Current();
    return {{"menuAd", std::move(menuAd)},
            {"strip", std::move(stripSection)},
            {"updatePrompt", update ? json(update->gameObject().activeSelf()) : json(nullptr)}};
}

json ServicesSection() {
    json s;
    s["games"] = GamesSection();
    s["push"] = NotificationsSection();
    s["crossPromotion"] = CrossPromotionSection();
    s["attributionEvents"] = AttributionEvents::SentCount();
    s["clipboard"] = Clipboard::LastText();
    return s;
}
} // namespace

void InstallServicesAutomation(bool interactive) {
    Dump::SetSection("services", ServicesSection);
    DesktopNotifier::SetEnabled(interactive && AppConfig::Get().desktopNotifications);
    Application::SetOpenURLHook([interactive](const std::string& url) {
        Trace::Event("open", {{"url", url}});
        if (!interactive) {
            // A scripted or headless run never starts the browser.
            Log::Debug("Not opened in this run: ", url);
            return true;
        }
        if (SDL_OpenURL(url.c_str()) != 0) {
            Log::Warning("Could not open " + url + ": " + SDL_GetError());
            return false;
        }
        return true;
    });
}

void RemoveServicesAutomation() {
    Application::SetOpenURLHook({});
    DesktopNotifier::SetEnabled(false);
    ShutDownEngagementLayer();
}

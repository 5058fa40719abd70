#include "app/automation/StartupAutomation.h"

#include "config/RemoteConfig.h"
#include "platform/automation/Dump.h"
#include "platform/automation/Trace.h"
#include "platform/net/WebAccess.h"
#include "services/Localization.h"

using json = nlohmann::ordered_json;

namespace {
json Document(const ConfigDocumentStatus& status) {
    json d;
    d["source"] = std::string(ConfigSourceName(status.source));
    if (!status.url.empty()) d["url"] = status.url;
    if (!status.fetchNote.empty()) d["fetchNote"] = status.fetchNote;
    d["complete"] = status.complete;
    if (!status.stoppedAt.empty()) d["stoppedAt"] = status.stoppedAt;
    return d;
}

json ConfigSection() {
    const RemoteConfig* c = RemoteConfig::Current();
    json game = Document(RemoteConfig::gameDocument);
    json main = Document(RemoteConfig::mainDocument);
    if (c) {
        game["pages"] = c->interstitialPages;
        game["interstitialOrder"] = c->interstitialOrder;
        game["rewardVideoOrder"] = c->rewardVideoOrder;
        game["adToAdDelay"] = RemoteConfig::adToAdDelay;
        game["gameOverAdDelay"] = RemoteConfig::gameOverAdDelay;
        game["levelFailedAdDelay"] = RemoteConfig::levelFailedAdDelay;
        game["rateLevels"] = c->rateLevels;
        game["shareLevels"] = c->shareLevels;
        game["liveVersion"] = RemoteConfig::liveVersion;
        main["menuAd"] = c->gameMenuAd || c->mainMenuAd;
        main["moreGames"] = c->gameMoreGames || c->mainMoreGames;
        // The codes themselves are not written out: they are worth gems.
        main["promoCodes"] = c->promoCodes.size();
    }
    return {{"game", std::move(game)}, {"main", std::move(main)}};
}
} // namespace

void InstallStartupAutomation() {
    Dump::SetSection("config", ConfigSection);
    Dump::SetSection("language", [] {
        const Localization* l = Localization::Existing();
        return l ? json(l->CurrentLanguage()) : json();
    });
    WebAccess::SetObserver([](const WebResult& r) {
        json e{{"url", r.url},
               {"result", r.ok ? std::string("ok") : r.error},
               {"bytes", r.bytes},
               {"milliseconds", static_cast<int64_t>(r.milliseconds + 0.5)}};
        if (r.status != 0) e["status"] = r.status;
        Trace::Event("fetch", std::move(e));
    });
}

void RemoveStartupAutomation() {
    WebAccess::SetObserver({});
}

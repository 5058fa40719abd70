#include "app/automation/AdsAutomation.h"

#include <cmath>

#include "ads/AdGates.h"
#include "ads/AdNetwork.h"
#include "ads/AdNetworkRegistry.h"
#include "ads/AdsHub.h"
#include "config/RemoteConfig.h"
#include "platform/ads/AdBannerStrip.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/automation/Dump.h"
#include "platform/automation/Trace.h"

using json = nlohmann::ordered_json;

namespace {
// Settings as they were written ("0.8", not the float's 0.800000011920929).
double Tidy(float value) {
    return std::round(static_cast<double>(value) * 1e6) / 1e6;
}

json Rotation(const std::vector<int>* order, int turn, int inTurn) {
    return {{"order", order ? json(*order) : json::array()},
            {"turn", turn},
            {"network", inTurn >= 0 ? json(inTurn) : json(nullptr)}};
}

json NetworkSection(int index) {
    const SimulatedAdNetwork& n = SimulatedAdNetwork::Get(index);
    const AdNetworkSettings& s = n.settings();
    return {{"index", index},
            {"started", n.initialised()},
            {"fill", Tidy(s.fill)},
            {"delay", Tidy(s.delay)},
            {"video", Tidy(s.videoSeconds)}};
}

json AdsSection() {
    const RemoteConfig* config = RemoteConfig::Current();
    const AdsHub* hub = AdsHub::Current();
    json interstitial = Rotation(config ? &config->interstitialOrder : nullptr, InterstitialRotation::Turn(),
                                 InterstitialRotation::NetworkInTurn());
    interstitial["pages"] = config ? json(config->interstitialPages) : json::array();
    interstitial["delay"] = hub ? json(Tidy(hub->setup.interstitialDelay)) : json(nullptr);
    interstitial["waiting"] = hub && hub->interstitials.Waiting();
    json reward = Rotation(config ? &config->rewardVideoOrder : nullptr, RewardVideoRotation::Turn(),
                           RewardVideoRotation::NetworkInTurn());
    reward["kind"] = hub ? std::string(RewardVideoKindName(hub->rewardVideos.kind)) : std::string("None");
    bool bannerView = false;
    for (int n = 0; n < AdNetworkRegistry::End(); ++n)
        if (const AdNetwork* a = AdNetworkRegistry::At(n)) bannerView = bannerView || a->HasBanner();
    json showing = nullptr;
    if (AdOverlay::Showing())
        showing = {{"network", AdOverlay::ShowingNetwork()},
                   {"kind", std::string(AdFormatName(AdOverlay::ShowingFormat()))},
                   {"seconds", Tidy(AdOverlay::ShownSeconds())},
                   {"finished", AdOverlay::Finished()}};
    json networks = json::array();
    for (int i = 0; i < kAdNetworkCount; ++i)
        networks.push_back(NetworkSection(i));
    return {{"interstitial", std::move(interstitial)},
            {"rewardVideo", std::move(reward)},
            {"gates",
             {{"network0", AdGates::Of(0).open},
              {"network1", AdGates::Of(1).open},
              {"network2", AdGates::Of(2).open}}},
            {"requests",
             {{"network0Interstitial", AdGates::Of(0).interstitialRequested},
              {"network2Interstitial", AdGates::Of(2).interstitialRequested},
              {"network0RewardVideo", AdGates::Of(0).rewardVideoRequested}}},
            {"banner",
             {{"mayRequest", BannerSlot::MayRequest()},
              {"view", bannerView},
              {"visible", AdBannerStrip::Visible()},
              {"title", AdBannerStrip::VisibleTitle()}}},
            {"showing", std::move(showing)},
            {"networks", std::move(networks)}};
}
} // namespace

void InstallAdsAutomation() {
    Dump::SetSection("ads", AdsSection);
    SimulatedAdNetwork::onActivity = [](const AdEvent& e) {
        if (!Trace::IsOpen()) return;
        json fields{{"network", e.network},
                    {"kind", std::string(AdFormatName(e.format))},
                    {"what", std::string(AdEventKindName(e.kind))},
                    {"placement", e.placement}};
        if (e.kind == AdEventKind::Rewarded)
            if (const AdsHub* hub = AdsHub::Current())
                fields["reward"] = std::string(RewardVideoKindName(hub->rewardVideos.kind));
        if (!e.message.empty()) fields["message"] = e.message;
        Trace::Event("ad", std::move(fields));
    };
}

void RemoveAdsAutomation() {
    SimulatedAdNetwork::onActivity = {};
}

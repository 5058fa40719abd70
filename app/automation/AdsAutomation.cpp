#include "app/automation/AdsAutomation.h"

#include <cmath>

#include "ads/AdsHub.h"
#include "ads/BannerNetworkAdapter.h"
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
    const RemoteConfig* config = RemoteConfig::Get();
    const AdsHub* hub = AdsHub::Get();
    json interstitial = Rotation(config ? &config->interstitialOrder : nullptr, AdsHub::interstitialTurn,
                                 AdsHub::InterstitialNetworkInTurn());
    interstitial["pages"] = config ? json(config->interstitialPages) : json::array();
    interstitial["delay"] = hub ? json(Tidy(hub->interstitialDelay)) : json(nullptr);
    json reward = Rotation(config ? &config->rewardVideoOrder : nullptr, AdsHub::rewardVideoTurn,
                           AdsHub::RewardVideoNetworkInTurn());
    reward["kind"] = hub ? std::string(RewardVideoKindName(hub->rewardVideoKind)) : std::string("None");
    const BannerNetworkAdapter* banner = BannerNetworkAdapter::Current();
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
             {{"network0", AdsHub::bannerNetworkGateOpen},
              {"network1", AdsHub::videoNetworkGateOpen},
              {"network2", AdsHub::mediationGateOpen}}},
            {"requests",
             {{"network0Interstitial", AdsHub::bannerNetworkRequestSent},
              {"network2Interstitial", AdsHub::mediationRequestSent},
              {"network0RewardVideo", AdsHub::bannerNetworkRewardVideoRequested}}},
            {"banner",
             {{"mayRequest", AdsHub::bannerMayRequest},
              {"view", banner && banner->HasBannerView()},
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
            if (const AdsHub* hub = AdsHub::Get())
                fields["reward"] = std::string(RewardVideoKindName(hub->rewardVideoKind));
        if (!e.message.empty()) fields["message"] = e.message;
        Trace::Event("ad", std::move(fields));
    };
}

void RemoveAdsAutomation() {
    SimulatedAdNetwork::onActivity = {};
}

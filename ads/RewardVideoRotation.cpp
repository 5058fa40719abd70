#include "ads/RewardVideoRotation.h"

#include <string>
#include <vector>

#include "ads/AdEvents.h"
#include "ads/AdNetwork.h"
#include "ads/AdNetworkRegistry.h"
#include "ads/AdsSetup.h"
#include "ads/RotationOrder.h"
#include "config/RemoteConfig.h"
#include "economy/GemWallet.h"
#include "platform/engine/Behaviour.h"
#include "platform/log/Log.h"
#include "platform/net/Network.h"
#include "platform/services/Toast.h"
#include "services/LocalizedLabels.h"
#include "services/Tracking.h"

namespace {
int turn = -1;

const std::vector<int>* Order() {
    const RemoteConfig* c = RemoteConfig::Current();
    return c ? &c->rewardVideoOrder : nullptr;
}

// The line written when no network had a video to show, by the network in turn, as the logs have
// always spelled it.
std::string NothingToShowLine(int network) {
    static constexpr const char* kKnown[] = {"ADS : ALL VIDEOS ARE NOT AVAILABLE : CASE 0",
                                             "ADS : ALL VIDEOS ARE NOT AVAILABLE : CASE 1",
                                             "ADS : ALL VIDEOS ARE NOT AVAILABLE :  CASE 2"};
    if (network < static_cast<int>(std::size(kKnown))) return kKnown[network];
    return "ADS : ALL VIDEOS ARE NOT AVAILABLE : CASE " + std::to_string(network);
}
} // namespace

std::string_view RewardVideoKindName(RewardVideoKind kind) {
    switch (kind) {
    case RewardVideoKind::None:
        return "None";
    case RewardVideoKind::FreeGems:
        return "FreeCoins";
    case RewardVideoKind::Upgrade:
        return "Upgrade";
    case RewardVideoKind::GameResume:
        return "GameResume";
    case RewardVideoKind::DoubleReward:
        return "DoubleReward";
    case RewardVideoKind::DailyBonusDouble:
        return "DailyBonusDouble";
    }
    return "None";
}

RewardVideoKind RewardVideoKindFromControl(int value) {
    switch (value) {
    case 0:
        return RewardVideoKind::FreeGems;
    case 1:
        return RewardVideoKind::Upgrade;
    case 2:
        return RewardVideoKind::GameResume;
    case 3:
        return RewardVideoKind::DoubleReward;
    case 4:
        return RewardVideoKind::DailyBonusDouble;
    default:
        return RewardVideoKind::None;
    }
}

int RewardVideoRotation::Turn() {
    return turn;
}

int RewardVideoRotation::NetworkInTurn() {
    return RotationOrder::NetworkAt(Order(), turn);
}

void RewardVideoRotation::Call(RewardVideoKind videoKind) {
    kind = videoKind;
    Show();
}

void RewardVideoRotation::Show() {
    ShowFrom(NetworkInTurn());
}

void RewardVideoRotation::ShowOnlyFrom(int network) {
    if (AdNetwork* a = AdNetworkRegistry::At(network)) a->ShowRewardVideo();
}

void RewardVideoRotation::Request() {
    turn = RotationOrder::Next(turn, Order());
    Log::Debug("Reward Video Count : ", turn);
    if (AdNetwork* a = AdNetworkRegistry::At(NetworkInTurn())) a->RequestRewardVideo();
}

void RewardVideoRotation::LoadFailed() {
    const double wait = backoff_.Failed();
    Log::Debug("Reward video not filled: next request in ", static_cast<int>(wait), " s");
    clock_.Invoke([this] { Request(); }, static_cast<float>(wait));
}

bool RewardVideoRotation::ShowFrom(int network) {
    if (!AdNetworkRegistry::At(network)) return false;
    // The network in turn first, then the ones after it, round to the start. (The interstitials
    // try the others in index order: network 1's fallback differs.)
    const int end = AdNetworkRegistry::End();
    for (int i = 0; i < end; ++i)
        if (AdNetwork* a = AdNetworkRegistry::At((network + i) % end); a && a->ShowRewardVideo()) return true;
    if (Log::DebugRecorded()) Log::Debug(NothingToShowLine(network));
    return false;
}

bool RewardVideoRotation::IsReady() const {
    if (!Network::Reachable()) return false;
    for (int n = 0; n < AdNetworkRegistry::End(); ++n)
        if (const AdNetwork* a = AdNetworkRegistry::At(n); a && a->IsRewardVideoReady()) return true;
    return false;
}

void RewardVideoRotation::Watched() {
    switch (kind) {
    case RewardVideoKind::FreeGems: {
        Log::Debug("ADS : REWARD VIDEO SUCCESS : FREE COINS");
        GemWallet::GrantGems(setup_.watchVideoReward);
        Tracking::Send(TrackingEvent::RewardVideoCoins);
        const TagReplacement gems{"{gems}", std::to_string(setup_.watchVideoReward)};
        Toast::Show(LocalizedLabels::TextOr("toast_video_reward",
                                            "Reward Video Success, {gems} Gems are added Successfully",
                                            std::span(&gems, 1)));
        break;
    }
    case RewardVideoKind::Upgrade:
        Log::Debug("ADS : REWARD VIDEO SUCCESS : UPGRADE UNLOCK");
        Tracking::Send(TrackingEvent::RewardVideoUpgrade);
        break;
    case RewardVideoKind::GameResume:
        AdEvents::reviveEarned();
        Log::Debug("ADS : REWARD VIDEO SUCCESS : GAME RESUME");
        Tracking::Send(TrackingEvent::RewardVideoRevive);
        break;
    case RewardVideoKind::DoubleReward:
        Log::Debug("ADS : REWARD VIDEO SUCCESS : DOUBLE REWARD");
        Tracking::Send(TrackingEvent::RewardVideoDouble);
        break;
    case RewardVideoKind::DailyBonusDouble:
        AdEvents::dailyBonusDoubled();
        Log::Debug("ADS : REWARD VIDEO SUCCESS : DAILY DOUBLE REWARD");
        Tracking::Send(TrackingEvent::RewardVideoDouble);
        break;
    case RewardVideoKind::None:
        break;
    }
}

void RewardVideoRotation::Reset() {
    turn = -1;
}

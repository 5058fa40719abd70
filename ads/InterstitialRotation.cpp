#include "ads/InterstitialRotation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdEvents.h"
#include "ads/AdGates.h"
#include "ads/AdLogText.h"
#include "ads/AdNetwork.h"
#include "ads/AdNetworkRegistry.h"
#include "ads/AdsSetup.h"
#include "ads/RotationOrder.h"
#include "config/RemoteConfig.h"
#include "platform/engine/Behaviour.h"
#include "platform/log/Log.h"
#include "platform/net/Network.h"

namespace {
using AdLogText::Flag;
using AdLogText::Number;

int turn = -1;

const std::vector<int>* Order() {
    const RemoteConfig* c = RemoteConfig::Current();
    return c ? &c->interstitialOrder : nullptr;
}

bool Allows(InterstitialPage page) {
    const RemoteConfig* c = RemoteConfig::Current();
    if (!c) return false;
    const int value = static_cast<int>(page);
    return std::find(c->interstitialPages.begin(), c->interstitialPages.end(), value) !=
           c->interstitialPages.end();
}

// The line written when no network had an interstitial to show, by the network in turn, as the
// logs have always spelled it.
std::string NothingToShowLine(int network) {
    static constexpr const char* kKnown[] = {"ADS : ALL INTERESTITALS ARE NOT AVAILABLE : CASE 0 ",
                                             "ADS : ALL INTERESTITALS ARE NOT AVAILABLE : CASE 1",
                                             "ADS : ALL INTERESTITALS ARE NOT AVAILABLE : CASE 2"};
    if (network < static_cast<int>(std::size(kKnown))) return kKnown[network];
    return "ADS : ALL INTERESTITALS ARE NOT AVAILABLE : CASE " + std::to_string(network);
}
} // namespace

InterstitialPage InterstitialPageFromName(std::string_view name) {
    if (name == "Menu") return InterstitialPage::Menu;
    if (name == "Upgrade") return InterstitialPage::Upgrade;
    if (name == "LevelSelection") return InterstitialPage::LevelSelection;
    if (name == "LC") return InterstitialPage::LevelComplete;
    if (name == "LF") return InterstitialPage::LevelFailed;
    return InterstitialPage::None;
}

int InterstitialRotation::Turn() {
    return turn;
}

int InterstitialRotation::NetworkInTurn() {
    return RotationOrder::NetworkAt(Order(), turn);
}

float InterstitialRotation::AdDelay() const {
    return setup_.interstitialDelay;
}

void InterstitialRotation::Advance() {
    turn = RotationOrder::Next(turn, Order());
    Log::Debug("Intesrtitial Count : ", turn);
}

void InterstitialRotation::Request() {
    Advance();
    StartTurn(NetworkInTurn());
}

void InterstitialRotation::StartTurn(int network) {
    AdNetwork* a = AdNetworkRegistry::At(network);
    if (!a) return;
    const float d = AdDelay();
    if (!a->LoadsInterstitialOnRequest()) {
        a->RequestInterstitial();
        clock_.Invoke([this, network] { CheckReady(network); }, d / 1.3f);
        return;
    }
    clock_.Invoke(
        [network] {
            if (AdNetwork* n = AdNetworkRegistry::At(network)) n->RequestInterstitial();
        },
        d * 0.5f);
    clock_.Invoke([this, network] { CheckReady(network); }, d / 1.3f);
    OpenGateAfter(network, d);
    if (Log::DebugRecorded()) Log::Debug(a->InterstitialTurnLine(d));
}

void InterstitialRotation::CheckReady(int network) {
    // A network gone since its turn began has nothing to show: the rotation moves on.
    const AdNetwork* a = AdNetworkRegistry::At(network);
    if (!a) {
        MoveOnAtOnce();
        return;
    }
    // One buffer from check to check: a turn that finds its ad ready allocates nothing.
    static std::string line;
    line.assign(a->LogName());
    if (a->IsInterstitialReady()) {
        Log::Debug(line.append(" INTERTESTIALL IS READY SHOW"));
        return;
    }
    Log::Debug(
        line.append(" INTERTESTIALL IS NOT READY FOUND AT ").append(Number(AdDelay() / 1.3f)).append(" SEC"));
    MoveOnAtOnce();
}

void InterstitialRotation::MoveOnAtOnce() {
    AdGates::ClearInterstitialRequests();
    Advance();
    RequestAtOnce(NetworkInTurn());
}

void InterstitialRotation::RequestAtOnce(int network) {
    // No readiness check follows: the rotation stays on this network until the next turn.
    AdNetwork* a = AdNetworkRegistry::At(network);
    if (!a) return;
    if (!a->LoadsInterstitialOnRequest()) {
        a->RequestInterstitial();
        return;
    }
    clock_.Invoke(
        [network] {
            if (AdNetwork* n = AdNetworkRegistry::At(network)) n->RequestInterstitial();
        },
        0.0f);
    OpenGateAfter(network, 0.0f);
}

void InterstitialRotation::OpenGateAfter(int network, float seconds) {
    clock_.Invoke([network] { AdGates::Of(network).open = true; }, seconds);
}

void InterstitialRotation::ReopenGateAfterAdDelay(int network) {
    OpenGateAfter(network, AdDelay());
}

void InterstitialRotation::Call(InterstitialPage page, float delay) {
    if (!Allows(page)) return;
    // A new player's first full-screen ad comes after their first run.
    if (!AdEvents::runFinished()) {
        Log::Debug("Interstitial skipped: no run finished yet");
        return;
    }
    float wait = delay;
    switch (page) {
    case InterstitialPage::Menu:
    case InterstitialPage::Upgrade:
    case InterstitialPage::LevelSelection:
        break;
    case InterstitialPage::LevelComplete:
        wait = RemoteConfig::gameOverAdDelay + delay;
        break;
    case InterstitialPage::LevelFailed:
        wait = RemoteConfig::levelFailedAdDelay + delay;
        break;
    default: // None, or a value that names no page
        return;
    }
    clock_.Invoke([this] { ComeDue(); }, wait);
    if (page == InterstitialPage::Menu) Log::Debug("Ad @ MENU");
}

void InterstitialRotation::ComeDue() {
    if (waiting_) return; // one waits already: a single ad shows at the break
    waiting_ = true;
    Update();
    if (waiting_) Log::Debug("Interstitial waits for a natural break");
}

void InterstitialRotation::Update() {
    if (!waiting_) return;
    switch (AdEvents::interstitialMoment()) {
    case AdMoment::NaturalBreak:
        waiting_ = false;
        ShowInTurn();
        return;
    case AdMoment::RunInProgress:
        // Nothing was shown: the rotation, the gates and the requests stay as they are.
        waiting_ = false;
        Log::Debug("Interstitial dropped: a run is in progress");
        return;
    case AdMoment::Busy:
        return;
    }
}

void InterstitialRotation::ShowInTurn() {
    ShowFrom(NetworkInTurn());
}

bool InterstitialRotation::ShowFrom(int network) {
    if (!AdNetworkRegistry::At(network)) return false;
    // The network in turn first, then the others in index order.
    std::vector<int> tries{network};
    for (int n = 0; n < AdNetworkRegistry::End(); ++n)
        if (n != network) tries.push_back(n);
    for (const int n : tries)
        if (AdNetwork* a = AdNetworkRegistry::At(n); a && a->ShowInterstitial()) return true;
    if (Log::DebugRecorded()) Log::Debug(NothingToShowLine(network));
    for (int n = 0; n < AdNetworkRegistry::End(); ++n) {
        const AdNetwork* a = AdNetworkRegistry::At(n);
        if (!a || !a->LoadsInterstitialOnRequest()) continue;
        std::string name = a->LogName();
        if (network == 1 && name == "IRON") name = "IORN"; // as the line has always read in case 1
        Log::Debug(" ", name, " REQUEST STATE : ", Flag(AdGates::Of(n).interstitialRequested));
    }
    return false;
}

bool InterstitialRotation::IsReady() const {
    if (!Network::Reachable()) return false;
    for (int n = 0; n < AdNetworkRegistry::End(); ++n)
        if (const AdNetwork* a = AdNetworkRegistry::At(n); a && a->IsInterstitialReady()) return true;
    return false;
}

void InterstitialRotation::Reset() {
    turn = -1;
}

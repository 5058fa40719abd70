#include "ads/AdGates.h"

#include <cstddef>

namespace {
std::vector<AdGate>& All() {
    static std::vector<AdGate> gates;
    return gates;
}
} // namespace

AdGate& AdGates::Of(int network) {
    static AdGate none;
    if (network < 0) return none = AdGate{};
    std::vector<AdGate>& gates = All();
    const auto i = static_cast<size_t>(network);
    if (i >= gates.size()) gates.resize(i + 1);
    return gates[i];
}

void AdGates::ClearInterstitialRequests() {
    for (AdGate& g : All())
        g.interstitialRequested = false;
}

void AdGates::Reset() {
    All().clear();
}

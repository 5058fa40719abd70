#include "ads/AdNetworkRegistry.h"

#include <cstddef>
#include <vector>

namespace {
// Never destroyed: networks still leave it as the process ends.
std::vector<AdNetwork*>& Slots() {
    static auto* slots = new std::vector<AdNetwork*>();
    return *slots;
}
} // namespace

void AdNetworkRegistry::Register(int index, AdNetwork& network) {
    if (index < 0) return;
    std::vector<AdNetwork*>& slots = Slots();
    if (static_cast<size_t>(index) >= slots.size()) slots.resize(static_cast<size_t>(index) + 1, nullptr);
    slots[static_cast<size_t>(index)] = &network;
}

void AdNetworkRegistry::Unregister(const AdNetwork& network) {
    std::vector<AdNetwork*>& slots = Slots();
    for (AdNetwork*& slot : slots)
        if (slot == &network) slot = nullptr;
    while (!slots.empty() && !slots.back())
        slots.pop_back();
}

AdNetwork* AdNetworkRegistry::At(int index) {
    const std::vector<AdNetwork*>& slots = Slots();
    return index >= 0 && static_cast<size_t>(index) < slots.size() ? slots[static_cast<size_t>(index)]
                                                                   : nullptr;
}

int AdNetworkRegistry::End() {
    return static_cast<int>(Slots().size());
}

void AdNetworkRegistry::Clear() {
    Slots().clear();
}

#pragma once

class AdNetwork;

// The ad networks by index (the digits of the configuration's orders), as the composition
// registers them. The registry does not own them; a network leaves it as it goes.
namespace AdNetworkRegistry {
// Puts `network` at `index`, in place of any network there.
void Register(int index, AdNetwork& network);
// Takes `network` off wherever it stands; one registered again elsewhere since stays.
void Unregister(const AdNetwork& network);
// The network at `index`; null for an index where none is registered.
AdNetwork* At(int index);
// One past the highest index in use.
int End();
void Clear();
} // namespace AdNetworkRegistry

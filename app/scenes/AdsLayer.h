#pragma once
#include <optional>
#include <string>

class GameObject;

// The ad networks' side of the composition: the three adapters beneath the hub, the networks'
// settings, what the networks advertise, and when the banner may show.

// Puts the adapters of networks 0, 1 and 2 under `adapters` (the hub's "AdAdapters" object), and
// connects the house-ad inventory and the banner's home-screen rule.
void AddAdNetworkAdapters(GameObject& adapters);

// The networks' settings: the defaults, then the settings file's "adNetworks", then `option` (the
// --ads option); each in the form "0:fill=1,delay=0.5;1:fill=0". A settings-file value that does
// not parse is logged and ignored; a bad `option` is refused (false, with the reason in error).
bool ConfigureAdNetworks(const std::optional<std::string>& option, std::string* error);

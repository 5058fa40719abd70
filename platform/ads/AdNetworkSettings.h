#pragma once
#include <array>
#include <string>
#include <string_view>

// How one simulated ad network behaves: the share of its loads that fill, how long a load takes,
// and how long its rewarded clip runs.
struct AdNetworkSettings {
    float fill = 1.0f;         // 0..1: the chance that a load fills
    float delay = 0.8f;        // real seconds from a request to its answer
    float videoSeconds = 5.0f; // length of a rewarded clip
};

inline constexpr int kAdNetworkCount = 3;
using AdNetworkSettingsTable = std::array<AdNetworkSettings, kAdNetworkCount>;

// Applies a option such as "0:fill=1,delay=0.5;1:fill=0": per network index, the keys fill (0 to 1),
// delay and video (seconds, not negative); networks and keys not named keep their values. A option
// that does not parse leaves the table untouched and says why in error.
bool ApplyAdNetworkOption(std::string_view option, AdNetworkSettingsTable& table, std::string* error);

#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

enum class AdFormat : uint8_t { Interstitial, RewardedVideo, Banner };
std::string_view AdFormatName(AdFormat format); // "interstitial", "rewarded", "banner"

// What an ad shows: the advertised game, its picture or colours, and where it leads. The simulated
// networks draw their ads from the inventory the app gives them (SimulatedAdNetwork::inventory).
struct AdCreative {
    std::string title;   // the advertised game
    std::string tagline; // one short line under it
    // A picture file (a cached cross-promotion picture); empty, or one that does not decode, draws
    // the built-in poster from the colours below.
    std::string picture;
    // The advertised game's page, opened from the ad; only http and https addresses get a control.
    std::string link;
    Color top{0.36f, 0.33f, 0.62f, 1.0f};    // the poster from top ...
    Color bottom{0.93f, 0.45f, 0.52f, 1.0f}; // ... to bottom
    Color accent{1.0f, 0.48f, 0.35f, 1.0f};  // controls and the moving shapes
    Color ink{0.23f, 0.2f, 0.33f, 1.0f};     // text on light faces
};

// The words the simulated ads show around a creative, in the player's language when the app gives
// them (SimulatedAdNetwork::words). "{seconds}" stands for the seconds a clip has left.
struct AdWords {
    std::string mark = "AD";
    std::string playFree = "PLAY FREE";
    std::string sponsored = "Sponsored";
    std::string rewardIn = "Reward in {seconds} s";
    std::string rewardEarned = "Reward earned";
    std::string open = "OPEN";
};

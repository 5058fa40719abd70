#pragma once
#include <string>

// The follow rewards' rule: each social network pays its reward once per install. A network's
// record in the preference store is its stored name followed by "_SocailSuccess".
struct FollowRewards {
    enum class Network : int {
        None = 0,
        FbLike = 1,
        InstaFollow = 2,
        YouTubeSubscribe = 3,
        TwitterFollow = 4
    };

    // The stored name of a network ("TwiiterFollow" for Twitter, as stores already hold it).
    static const char* Name(Network network);
    // One of the four networks (not None, nor a number outside them).
    static bool IsNetwork(Network network);
    static std::string RewardKey(Network network);
    // The network has paid its reward.
    static bool Paid(Network network);
};

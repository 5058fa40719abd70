#include "economy/FollowRewards.h"

#include "platform/store/Prefs.h"

const char* FollowRewards::Name(Network network) {
    switch (network) {
    case Network::None:
        return "None";
    case Network::FbLike:
        return "FbLike";
    case Network::InstaFollow:
        return "InstaFollow";
    case Network::YouTubeSubscribe:
        return "YouTubeSubscribe";
    case Network::TwitterFollow:
        return "TwiiterFollow";
    }
    return "None";
}

bool FollowRewards::IsNetwork(Network network) {
    const int v = static_cast<int>(network);
    return v >= 1 && v <= 4;
}

std::string FollowRewards::RewardKey(Network network) {
    return std::string(Name(network)) + "_SocailSuccess";
}

bool FollowRewards::Paid(Network network) {
    return Prefs::HasKey(RewardKey(network));
}

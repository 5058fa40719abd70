#pragma once
#include <string>

// The game's pages on the social networks and the gems a follow earns once per network.
struct SocialPages {
    std::string facebookUrl;
    std::string instagramUrl;
    std::string twitterUrl;
    std::string youTubeUrl;
    int followReward = 0;
};

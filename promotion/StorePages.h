#pragma once
#include <string>

#include "promotion/PromotionPart.h"
#include "promotion/SocialPages.h"
#include "promotion/StoreLinks.h"

// The pages the game opens and the shares it makes: this game's store page, the makers' page,
// their pages on the social networks, and the share sheet with the game's link or a score. Lives on
// the ads hub's object.
class StorePages : public PromotionPart<StorePages> {
  public:
    StoreLinks storeLinks;
    SocialPages socialPages;

    void CallMoreGames();
    void CallFacebookLike();
    void CallInstaFollow();
    void CallTwitterFollow();
    void CallYoutubeSubscribe();
    void CallRateGame();
    void CallFBShareGame();
    void CallShareGame();
    void CallNativeShareGame();
    void CallNativeShareGameScore(int score);
    // Hands an address to the platform (a store app link opens as the store's web page).
    void OpenAddress(const std::string& address);
};

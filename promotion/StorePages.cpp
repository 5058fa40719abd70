#include "promotion/StorePages.h"

#include <optional>

#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "promotion/PromotionTracking.h"
#include "services/Sharing.h"

void StorePages::OpenAddress(const std::string& address) {
    if (address.empty()) {
        Log::Warning("No address is set for this page");
        return;
    }
    // The desktop has no store app: its links open as the store's web pages.
    const std::optional<std::string> page = storeLinks.WebPageFor(address);
    Application::OpenURL(page ? *page : address);
}

void StorePages::CallMoreGames() {
    OpenAddress(storeLinks.DeveloperPage());
    PromotionTracking::Track(TrackingEvent::ClickMoreGames);
}

void StorePages::CallFacebookLike() {
    OpenAddress(socialPages.facebookUrl);
}

void StorePages::CallInstaFollow() {
    OpenAddress(socialPages.instagramUrl);
}

void StorePages::CallTwitterFollow() {
    OpenAddress(socialPages.twitterUrl);
}

void StorePages::CallYoutubeSubscribe() {
    OpenAddress(socialPages.youTubeUrl);
}

void StorePages::CallRateGame() {
    OpenAddress(storeLinks.StorePage(Application::identifier()));
}

void StorePages::CallFBShareGame() {
    CallRateGame();
}

void StorePages::CallShareGame() {
    CallRateGame();
}

void StorePages::CallNativeShareGame() {
    Sharing::ShareText(Application::productName(), "Here is a Best Game to Play, Get it for Free!!!",
                       storeLinks.ShareLink(Application::identifier()));
}

void StorePages::CallNativeShareGameScore(int score) {
    Sharing::ShareText(Application::productName(), "Beat My Score : " + std::to_string(score) + " !",
                       storeLinks.ShareLink(Application::identifier()));
}

#include "promotion/MoreGamesStrip.h"

#include "config/RemoteConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/net/Network.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "promotion/CrossPromotion.h"
#include "promotion/PromotionTracking.h"
#include "promotion/StorePages.h"

MoreGamesStrip* MoreGamesStrip::Current() {
    if (!instance_) instance_ = FindObjectOfType<MoreGamesStrip>(true);
    return instance_;
}

void MoreGamesStrip::Awake() {
    instance_ = this;
}

void MoreGamesStrip::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void MoreGamesStrip::LoadMiniMoreGames() {
    filledTiles = 0;
    const RemoteConfig* config = RemoteConfig::Current();
    // The cross-promotion lives with the start-up's persistent objects; without them no strip.
    const CrossPromotion* promotion = CrossPromotion::Current();
    if (!promotion || !config || !(config->gameMoreGames || config->mainMoreGames)) return;
    const size_t n = config->moreGamesFileNames.size();
    for (size_t i = 0; i < n && i < tiles.size(); ++i) {
        GameObject* tile = tiles[i];
        if (!tile || !Network::Reachable()) continue;
        tile->SetActive(true);
        const std::filesystem::path file = CrossPromotion::Folder() / config->moreGamesFileNames[i];
        const std::optional<Sprite> sprite = CrossPromotion::LoadPicture(file);
        // Not downloaded yet (or refused): this tile keeps its look and the row ends here.
        if (!sprite) return;
        Transform& t = tile->transform();
        if (t.childCount() >= 1)
            if (Image* img = t.GetChild(0)->gameObject().GetComponent<Image>()) {
                img->sprite = *sprite;
                img->preserveAspect = true;
                img->color = {1.0f, 1.0f, 1.0f, 1.0f};
                // The placeholder's decorations go with it.
                for (Transform* c : img->gameObject().transform().children())
                    c->gameObject().SetActive(false);
            }
        if (t.childCount() >= 2)
            if (Text* name = t.GetChild(1)->gameObject().GetComponent<Text>())
                name->text = promotion ? promotion->StripGameName(i) : config->moreGamesNames[i];
        ++filledTiles;
    }
}

void MoreGamesStrip::CallMiniMoreGame(int index) {
    const RemoteConfig* config = RemoteConfig::Current();
    if (!config || index < 0 || static_cast<size_t>(index) >= config->moreGamesFileNames.size()) return;
    const std::string& file = config->moreGamesFileNames[static_cast<size_t>(index)];
    const std::string key = file.substr(0, file.find('_'));
    StorePages* pages = StorePages::Current();
    // Links of the same game: the same last segment of the package (a key that is only part of
    // another game's id, "puzzle" in "puzzlemania", is not that game).
    for (const std::string& link : config->moreGamesStoreLinks) {
        const std::optional<std::string> package = CrossPromotion::PackageOf(link);
        if (key.empty() || !package || CrossPromotion::LastSegment(*package) != key) continue;
        if (pages) pages->OpenAddress(link);
        PromotionTracking::Track(TrackingEvent::ClickMiniMoreGames);
    }
}

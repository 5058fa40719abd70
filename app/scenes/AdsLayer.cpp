#include "app/scenes/AdsLayer.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "ads/AdNetworkRegistry.h"
#include "ads/AdsHub.h"
#include "ads/BannerNetworkAdapter.h"
#include "ads/MediationNetworkAdapter.h"
#include "ads/VideoNetworkAdapter.h"
#include "config/RemoteConfig.h"
#include "gameplay/GameLook.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/app/AppConfig.h"
#include "platform/app/Application.h"
#include "platform/app/DataFolder.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "services/Localization.h"
#include "services/LocalizedLabels.h"

namespace {
using namespace GameLook;

using LocalizedLabels::TextOr;

// The makers' other games as built-in cards, in this game's colours; their lines in the language in
// force (the games' names are names).
std::vector<AdCreative> BuiltInCards() {
    AdCreative orbit;
    orbit.title = "Orbit Hop";
    orbit.tagline = TextOr("ad_tagline_1", "One tap. One planet at a time.");
    orbit.top = Rgb(84, 78, 170);
    orbit.bottom = Rgb(236, 150, 178);
    orbit.accent = Rgb(255, 122, 89);
    orbit.ink = Rgb(58, 52, 84);
    AdCreative drift;
    drift.title = "Tile Drift";
    drift.tagline = TextOr("ad_tagline_2", "Slide the tiles, keep the colours.");
    drift.top = skyTop;
    drift.bottom = Rgb(200, 120, 170);
    drift.accent = set2Top;
    drift.ink = Rgb(58, 52, 84);
    AdCreative stack;
    stack.title = "Stack Rush";
    stack.tagline = TextOr("ad_tagline_3", "How high can your tower go?");
    stack.top = Rgb(60, 150, 190);
    stack.bottom = Rgb(160, 226, 210);
    stack.accent = set1Front;
    stack.ink = Rgb(40, 58, 84);
    return {orbit, drift, stack};
}

// The built-in cards in the language loaded now, made again only when it changes.
const std::vector<AdCreative>& CardsOfNow() {
    static std::vector<AdCreative> cards;
    static std::string madeFor;
    static bool made = false;
    const Localization* l = Localization::Existing();
    static const std::string none;
    const std::string& file = l ? l->LoadedFile() : none;
    if (!made || file != madeFor) {
        cards = BuiltInCards();
        madeFor = file;
        made = true;
    }
    return cards;
}

// The cross-promotion pictures already in the data folder, with their games' names and pages;
// the built-in cards when there are none. Written over the last answer, whose storage it reuses.
void HouseAds(std::vector<AdCreative>& out) {
    const std::vector<AdCreative>& cards = CardsOfNow();
    size_t n = 0;
    if (const RemoteConfig* c = RemoteConfig::Current()) {
        const std::filesystem::path folder = Application::persistentDataPath();
        for (size_t i = 0; i < c->moreGamesFileNames.size(); ++i) {
            const std::string& file = c->moreGamesFileNames[i];
            std::error_code ec;
            if (!IsPlainFileName(file) || !std::filesystem::is_regular_file(folder / file, ec)) continue;
            if (n == out.size()) out.emplace_back();
            AdCreative& picture = out[n++];
            picture = cards[i % cards.size()];
            picture.picture = (folder / file).string();
            picture.title = i < c->moreGamesNames.size() ? c->moreGamesNames[i] : std::string();
            picture.tagline = TextOr("cross_promo_from", "From the makers of VELDRANO");
            picture.link = i < c->moreGamesStoreLinks.size() ? c->moreGamesStoreLinks[i] : std::string();
        }
    }
    if (n == 0)
        out = cards;
    else
        out.resize(n);
}

// What the ads say around their creatives, in the language in force.
AdWords LocalizedAdWords() {
    AdWords w;
    w.mark = TextOr("ad_label", w.mark);
    w.playFree = TextOr("ad_play_free", w.playFree);
    w.sponsored = TextOr("ad_sponsored", w.sponsored);
    w.rewardIn = TextOr("video_reward_in", w.rewardIn);
    w.rewardEarned = TextOr("ad_reward_earned", w.rewardEarned);
    w.open = TextOr("ad_open", w.open);
    return w;
}

// Whether `adapters` sits beneath the one hub (or beneath no hub at all).
bool OfTheOneHub(const GameObject& adapters) {
    const Transform* parent = adapters.transform().parent();
    const AdsHub* hub = parent ? parent->gameObject().GetComponent<AdsHub>() : nullptr;
    return !hub || hub == AdsHub::Current();
}

} // namespace

void AddAdNetworkAdapters(GameObject& adapters) {
    BannerNetworkAdapter& banner =
        GameObject::Create("BannerNetwork", &adapters.transform()).AddComponent<BannerNetworkAdapter>();
    VideoNetworkAdapter& video =
        GameObject::Create("VideoNetwork", &adapters.transform()).AddComponent<VideoNetworkAdapter>();
    MediationNetworkAdapter& mediation =
        GameObject::Create("MediationNetwork", &adapters.transform()).AddComponent<MediationNetworkAdapter>();
    // The networks by the index the configuration's orders name them with. A second start-up
    // scene's hub goes at once with its adapters, which never wake: the one hub's networks stay.
    if (OfTheOneHub(adapters)) {
        AdNetworkRegistry::Register(BannerNetworkAdapter::kIndex, banner);
        AdNetworkRegistry::Register(VideoNetworkAdapter::kIndex, video);
        AdNetworkRegistry::Register(MediationNetworkAdapter::kIndex, mediation);
    }
    SimulatedAdNetwork::inventory = HouseAds;
    SimulatedAdNetwork::words = LocalizedAdWords;
    // The banner on screen takes the new words at once; a full-screen ad cannot be up meanwhile.
    static int languageListener = 0;
    Localization::RemoveLanguageListener(languageListener);
    languageListener =
        Localization::AddLanguageListener([](const std::string&) { SimulatedAdNetwork::ShowBannersAgain(); });
}

bool ConfigureAdNetworks(const std::optional<std::string>& option, std::string* error) {
    AdNetworkSettingsTable table{};
    std::string problem;
    if (!ApplyAdNetworkOption(AppConfig::Get().adNetworks, table, &problem))
        Log::Warning("Setting \"adNetworks\": " + problem + "; the networks keep their defaults");
    if (option && !ApplyAdNetworkOption(*option, table, error)) return false;
    SimulatedAdNetwork::Configure(table);
    return true;
}

#include "app/scenes/StartupScene.h"

#include "ads/AdsHub.h"
#include "app/scenes/AdsLayer.h"
#include "app/scenes/EngagementLayer.h"
#include "app/scenes/LoadingDots.h"
#include "app/scenes/ThemeSetup.h"
#include "config/RemoteConfig.h"
#include "effects/Utility.h"
#include "gameplay/Backdrop.h"
#include "gameplay/GameLook.h"
#include "platform/app/AppConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "promotion/StorePages.h"
#include "services/GamesService.h"
#include "services/Localization.h"
#include "sound/GameAudio.h"

namespace {
using namespace GameLook;

// The configuration reader's documents for this game.
void SetUpConfig(ConfigSetup& config) {
    const std::string& server = AppConfig::Get().configUrl;
    config.gameCategory = GameCategory::Casual;
    config.gameOrientation = GameOrientation::Portrait;
    config.gameDocumentName = "veldrano.xml";
    config.mainDocumentName = "main.xml";
    config.gameDocumentUrl = ConfigDocumentUrl(server, "veldrano.xml");
    config.mainDocumentUrl = ConfigDocumentUrl(server, "main.xml");
}

// The ads layer's setup values for this game.
void SetUpAds(AdsSetup& ads) {
    ads.menuSceneName = "Game";
    ads.bannerAutoRefresh = true;
    ads.bannerNetworkAppId = "veldrano-net0-app";
    ads.bannerNetworkInterstitialId = "veldrano-net0-interstitial";
    ads.bannerNetworkRewardVideoId = "veldrano-net0-rewarded";
    ads.bannerNetworkBannerId = "veldrano-net0-banner";
    ads.videoNetworkGameId = "veldrano-net1-game";
    ads.mediationNetworkAppKey = "veldrano-net2-app";
    ads.attributionId = "veldrano-attribution";
    ads.interstitialDelay = 6.0f;
    ads.bannerRefreshSeconds = 45;
    ads.watchVideoReward = 25;
}

// The games service's ids for this game.
void SetUpGamesService(GamesService& games) {
    games.leaderboardId = "veldrano.best";
    games.achievementIds.clear();
    for (int i = 1; i <= 10; ++i)
        games.achievementIds.push_back("veldrano.achievement." + std::to_string(i));
}

// The game's social pages and the gems a follow earns.
void SetUpSocialPages(SocialPages& pages) {
    pages.followReward = 20;
    pages.facebookUrl = "https://social.veldrano.example/facebook";
    pages.instagramUrl = "https://social.veldrano.example/instagram";
    pages.twitterUrl = "https://social.veldrano.example/twitter";
    pages.youTubeUrl = "https://social.veldrano.example/youtube";
}

void BuildBackdrop() {
    GameObject& camObj = GameObject::Create("Main Camera");
    camObj.tag = "MainCamera";
    Camera& cam = camObj.AddComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = cameraSize;
    const ThemeLooks::ThemeLook& look = StoredThemeLook();
    cam.backgroundColor = look.skyMiddle;
    cam.nearClip = 0.3f;
    cam.farClip = 300.0f;
    GameObject& bg = GameObject::Create("Backdrop", &camObj.transform());
    bg.transform().SetLocalPosition({0.0f, 0.0f, 250.0f});
    bg.AddComponent<BackdropFit>();
    QuadCenterColor& quad = bg.AddComponent<QuadCenterColor>();
    quad.bgMat = std::make_shared<Material>(ShaderKind::VertexColor);
    quad.edge = 0.0f;
    quad.colors = QuadCenterColor::Gradient(look.skyTop, look.skyMiddle, look.skyBottom);
}

GameObject& Rect(const std::string& name, Transform& parent, Vector2 pos, Vector2 size) {
    GameObject& o = GameObject::Create(name, &parent);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

// The title where the home screen has it, and three dots below it.
void BuildLoadingScreen() {
    GameObject& root = GameObject::Create("LoadingScreen");
    root.AddComponent<Canvas>();
    GameObject& titleObj = GameObject::Create("Title", &root.transform());
    RectTransform& rt = titleObj.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 1.0f};
    rt.anchoredPosition = {0.0f, -330.0f};
    rt.sizeDelta = {1040.0f, 240.0f};
    Text& title = titleObj.AddComponent<Text>();
    title.text = "VELDRANO";
    title.font = FontFace::Bold;
    title.fontSize = 160.0f;
    title.wrap = false;
    title.bestFit = true;
    title.raycastTarget = false;
    title.shadow = true;
    title.shadowColor = {0.25f, 0.12f, 0.2f, 0.35f};
    title.shadowOffset = {0.0f, -6.0f};

    GameObject& row = Rect("Dots", root.transform(), {0.0f, -120.0f}, {240.0f, 60.0f});
    LoadingDots& dots = row.AddComponent<LoadingDots>();
    for (int i = 0; i < 3; ++i) {
        GameObject& dot =
            Rect("Dot", row.transform(), {static_cast<float>(i - 1) * 70.0f, 0.0f}, {34.0f, 34.0f});
        Image& img = dot.AddComponent<Image>();
        img.sprite = Sprite::Circle();
        img.color = {1.0f, 1.0f, 1.0f, 0.9f};
        img.raycastTarget = false;
        dots.dots.push_back(&img);
    }
}
} // namespace

std::string ConfigDocumentUrl(const std::string& base, const std::string& file) {
    if (base.empty()) return {};
    return base.back() == '/' ? base + file : base + "/" + file;
}

void BuildStartupScene() {
    // The language first, so that every label built from here on finds its texts.
    GameObject& language = GameObject::Create("Localization");
    language.AddComponent<Localization>();
    DontDestroyOnLoad(language);

    GameObject& utility = GameObject::Create("Utility");
    utility.AddComponent<Utility>();

    // The ads hub and the configuration holder share the object that survives every load;
    // the ad adapters and the service handlers get their places beneath it.
    GameObject& ads = GameObject::Create("AdsHub");
    SetUpAds(ads.AddComponent<AdsHub>().setup);
    SetUpConfig(ads.AddComponent<RemoteConfig>().setup);
    AddAdNetworkAdapters(GameObject::Create("AdAdapters", &ads.transform()));
    AddEngagementLayer(ads, GameObject::Create("Services", &ads.transform()));
    // The services read their setup from their first frame on.
    if (StorePages* pages = ads.GetComponent<StorePages>()) SetUpSocialPages(pages->socialPages);
    if (GamesService* games = ads.GetComponentInChildren<GamesService>(true)) SetUpGamesService(*games);

    BuildBackdrop();
    BuildLoadingScreen();
    BuildMenuAdView();
    // The game's sounds are known now (their headers only), so the loading screen's frames decode
    // them one a frame after the first is shown: the menu's first frame, which starts the music,
    // has nothing left to decode.
    GameAudio::DefaultClipList();
}

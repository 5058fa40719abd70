#include "tests/config/ConfigTestSupport.h"

#include "platform/engine/GameObject.h"
#include "tests/platform/app/TempDir.h"

namespace {
const char* kCasualPush = "7a1f0c52-0008-4a00-8000-000000000008";

TEST_F(StartupTest, OfflineStartReadsBothBuiltInCopiesAndTheMenuFollowsAQuarterSecondLater) {
    AppConfig::Get().configUrl = "http://127.0.0.1:9/"; // never asked: offline wins
    Application::SetOfflineOverride(true);
    const int64_t menu = RunStartup();
    ASSERT_GT(menu, 0);
    EXPECT_EQ(RemoteConfig::gameDocument.source, ConfigSource::Builtin);
    EXPECT_EQ(RemoteConfig::mainDocument.source, ConfigSource::Builtin);
    EXPECT_EQ(RemoteConfig::gameDocument.fetchNote, "offline");
    EXPECT_TRUE(RemoteConfig::gameDocument.complete);
    EXPECT_TRUE(RemoteConfig::mainDocument.complete);
    // Both are read on the first frame; the menu comes 0.25 s of game time after the main one.
    EXPECT_EQ(FrameOf(RemoteConfig::mainDocument.readAt), 1);
    EXPECT_EQ(menu, FrameOf(RemoteConfig::mainDocument.readAt + 0.25));

    const RemoteConfig* c = RemoteConfig::Current();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->interstitialPages, (std::vector<int>{1, 4}));
    EXPECT_EQ(c->interstitialOrder, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(c->rewardVideoOrder, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(RemoteConfig::liveVersion, "0.1.0");
    EXPECT_FLOAT_EQ(RemoteConfig::gameOverAdDelay, 1.5f);
    EXPECT_TRUE(c->ratePromptOn && c->sharePromptOn);
    EXPECT_EQ(c->promoCodes.size(), c->promoRewards.size());
    EXPECT_FALSE(c->gameMenuAd);
    EXPECT_TRUE(c->mainMenuAd);
    EXPECT_EQ(record.menuAdChoices, 1);
    EXPECT_EQ(record.moreGamesBuilds, 1);
    EXPECT_EQ(record.pushIds, std::vector<std::string>{kCasualPush});
    AdsHub* hub = AdsHub::Current();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(RemoteConfig::Current()->pushAppId, kCasualPush);
    EXPECT_FLOAT_EQ(hub->setup.interstitialDelay, 30.0f);
    // The hub and the holder outlive the start-up scene; its loading screen does not.
    EXPECT_NE(GameObject::Find("Menu"), nullptr);
    EXPECT_EQ(GameObject::Find("LoadingScreen"), nullptr);
    EXPECT_EQ(&hub->gameObject(), &c->gameObject());
    // The first turns of both rotations.
    EXPECT_TRUE(log.Contains("debug", "Intesrtitial Count : 0"));
    EXPECT_TRUE(log.Contains("debug", "Reward Video Count : 0"));
}

TEST_F(StartupTest, WithNoServerSetTheBuiltInCopiesAreReadWithoutAnyRequest) {
    LoadStartup();
    EXPECT_EQ(RemoteConfig::Current()->setup.gameDocumentUrl, "");
    const int64_t menu = RunUntilMenu();
    EXPECT_EQ(menu, FrameOf(1.0 / 60.0 + 0.25));
    EXPECT_EQ(RemoteConfig::gameDocument.fetchNote, "no server set");
    EXPECT_EQ(RemoteConfig::mainDocument.source, ConfigSource::Builtin);
    EXPECT_EQ(WebAccess::Pending(), 0);
}

TEST_F(StartupTest, ARebuiltStartupSceneLeavesExactlyOneHubAndHolder) {
    RunStartup();
    RemoteConfig* holder = RemoteConfig::Current();
    World::Get().LoadScene(kStartupSceneName);
    RunUntilMenu(200);
    int hubs = 0, holders = 0;
    for (const auto& o : World::Get().objects()) {
        if (o->destroyed()) continue;
        hubs += o->GetComponent<AdsHub>() != nullptr;
        holders += o->GetComponent<RemoteConfig>() != nullptr;
    }
    EXPECT_EQ(hubs, 1);
    EXPECT_EQ(holders, 1);
    EXPECT_EQ(RemoteConfig::Current(), holder);
}

// One item of the per-game document changed, and what the holder makes of it.
TEST_F(StartupTest, ValueFormsOfThePerGameDocument) {
    struct Case {
        const char* element;
        const char* attribute;
        std::string value;
        std::function<void(const RemoteConfig&)> check;
    };
    const std::vector<Case> cases = {
        {"adrotation", "adrotationorder_interstitial", "201",
         [](const RemoteConfig& c) {
             EXPECT_EQ(c.interstitialOrder, (std::vector<int>{2, 0, 1}));
         }},
        {"adrotation", "adrotationorder_interstitial", "2",
         [](const RemoteConfig& c) { EXPECT_EQ(c.interstitialOrder, std::vector<int>{2}); }},
        {"adrotation", "adrotationorder_rewardvideo", "12",
         [](const RemoteConfig& c) {
             EXPECT_EQ(c.rewardVideoOrder, (std::vector<int>{1, 2}));
         }},
        // No network 9: neither order is taken, and the holder keeps its own (none here).
        {"adrotation", "adrotationorder_rewardvideo", "19",
         [](const RemoteConfig& c) {
             EXPECT_TRUE(c.rewardVideoOrder.empty());
             EXPECT_TRUE(c.interstitialOrder.empty());
         }},
        {"adcanshow", "showpages", "1_4_5",
         [](const RemoteConfig& c) {
             EXPECT_EQ(c.interstitialPages, (std::vector<int>{1, 4, 5}));
         }},
        {"adrotation", "isneed", "1",
         [](const RemoteConfig& c) { EXPECT_TRUE(c.interstitialRotationWanted); }},
        {"adrotation", "isneed", "true",
         [](const RemoteConfig& c) { EXPECT_FALSE(c.interstitialRotationWanted); }},
        {"adrotation", "isneed", " 1",
         [](const RemoteConfig& c) { EXPECT_FALSE(c.interstitialRotationWanted); }},
        {"addelay", "adtoaddelay", "2.5",
         [](const RemoteConfig&) {
             EXPECT_FLOAT_EQ(RemoteConfig::adToAdDelay, 2.5f);
             EXPECT_FLOAT_EQ(AdsHub::Current()->setup.interstitialDelay, 2.5f);
         }},
        {"popup_rate", "raterreward", "40", [](const RemoteConfig& c) { EXPECT_EQ(c.rateReward, 40); }},
    };
    for (const Case& c : cases) {
        ResetProcessState();
        Prefs::OpenInMemory();
        GameObject& o = GameObject::Create("AdsHub");
        o.AddComponent<AdsHub>();
        RemoteConfig& config = o.AddComponent<RemoteConfig>();
        const std::string doc = ConfigDoc("veldrano").Set(c.element, c.attribute, c.value).Text();
        EXPECT_TRUE(config.ReadGameDocumentText(doc)) << c.element << "/" << c.attribute << "=" << c.value;
        c.check(config);
    }
}

TEST_F(StartupTest, MenuAdLinksAreCutAtTheirUnderscoreAndMustCoverEveryPicture) {
    GameObject& o = GameObject::Create("AdsHub");
    o.AddComponent<AdsHub>();
    RemoteConfig& config = o.AddComponent<RemoteConfig>();
    ConfigDoc doc("veldrano");
    doc.Set("menuad", "isneed", "1")
        .Set("menuad", "menuadimglink_port", "http://a/1.png,http://a/2.png")
        .Set("menuad", "menuadversion", "4")
        .Set("menuad", "imglinkto", "L1_a,L2");
    EXPECT_TRUE(config.ReadGameDocumentText(doc.Text()));
    EXPECT_EQ(config.menuAdStoreLinks, (std::vector<std::string>{"L1", "L2"}));
    EXPECT_EQ(RemoteConfig::menuAdVersion, "4");
    EXPECT_EQ(record.menuAdPictures, (std::vector<std::string>{"http://a/1.png", "http://a/2.png"}));

    // One link for two pictures stops the reading at imglinkto; the pages after it keep their value.
    config.interstitialPages = {9};
    doc.Set("menuad", "imglinkto", "L1_a");
    EXPECT_FALSE(config.ReadGameDocumentText(doc.Text()));
    EXPECT_EQ(RemoteConfig::gameDocument.stoppedAt, "menuad/imglinkto");
    EXPECT_EQ(config.interstitialPages, std::vector<int>{9});
    EXPECT_TRUE(log.Contains("warning", "menuad/imglinkto"));
}

// Which document governs the menu ad and the strip, read through the real start-up.
class WhichDocumentWins : public StartupTest {
  protected:
    void Run(const ConfigDoc& game, const ConfigDoc& main) {
        WriteBuiltin(tmp.path(), "veldrano", game.Text());
        WriteBuiltin(tmp.path(), "main", main.Text());
        UseBuiltins(tmp.path());
        menu = RunStartup();
        config = RemoteConfig::Current();
        ASSERT_NE(config, nullptr);
    }
    static ConfigDoc GameMenuAdOn() {
        ConfigDoc d("veldrano");
        d.Set("menuad", "isneed", "1")
            .Set("menuad", "menuadimglink_port", "pictures/game.png")
            .Set("menuad", "menuadversion", "7")
            .Set("menuad", "imglinkto", "https://s.example/details?id=com.other.game_x");
        return d;
    }
    TempDir tmp;
    int64_t menu = -1;
    RemoteConfig* config = nullptr;
};

TEST_F(WhichDocumentWins, ThePerGameMenuAdKeepsTheMainOneUnread) {
    Run(GameMenuAdOn(), ConfigDoc("main"));
    EXPECT_GT(menu, 0);
    EXPECT_TRUE(config->gameMenuAd);
    EXPECT_FALSE(config->mainMenuAd); // the main document says 1, but it is not read
    EXPECT_EQ(record.menuAdChoices, 1);
    // A built-in copy's relative pictures start from where its server copy would be: none here.
    EXPECT_EQ(record.menuAdPictures, std::vector<std::string>{"pictures/game.png"});
    EXPECT_EQ(RemoteConfig::menuAdVersion, "7");
}

TEST_F(WhichDocumentWins, AGameListedAsDisabledShowsNoMenuAdEvenWhenThePerGameDocumentWantsOne) {
    int steps = 0;
    // A reset of the process state connects the layers again: the test takes the steps after each.
    const auto takeMenuAdSteps = [&steps] {
        ConfigEvents::chooseMenuAd.Set([](RemoteConfig& c) {
            c.menuAdPictureUrl = c.menuAdPictureUrls.front();
            c.menuAdStoreLink = c.menuAdStoreLinks.front();
            return true;
        });
        ConfigEvents::menuAdStep.Set([&steps](RemoteConfig& c) {
            ++steps;
            c.LoadNextScene();
            return true;
        });
    };
    takeMenuAdSteps();
    Run(GameMenuAdOn(), ConfigDoc("main").Set("menuad", "menuaddisabledgames", "x.y,com.veldrano.game"));
    EXPECT_GT(menu, 0);
    EXPECT_EQ(steps, 0);

    // Not listed: the menu-ad step runs, and the start-up ends when it says so.
    ResetProcessState();
    Prefs::OpenInMemory();
    takeMenuAdSteps();
    Run(GameMenuAdOn(), ConfigDoc("main").Set("menuad", "menuaddisabledgames", "com.veldrano.gam"));
    EXPECT_EQ(steps, 1);
    EXPECT_GT(menu, 0);
}

TEST_F(WhichDocumentWins, AStepNoLayerTakesIsLoggedAndTheStartUpEndsWithoutIt) {
    // The menu ad's choice taken, its step declined: the start-up ends at once, with no menu ad.
    ConfigEvents::chooseMenuAd.Set([](RemoteConfig& c) {
        c.menuAdPictureUrl = c.menuAdPictureUrls.front();
        return true;
    });
    ConfigEvents::menuAdStep.Set([](RemoteConfig&) { return false; });
    Run(GameMenuAdOn(), ConfigDoc("main"));
    EXPECT_GT(menu, 0);
    EXPECT_TRUE(
        log.Contains("debug", "Menu ad: the cross-promotion is not connected yet; the start-up goes on"));

    // No layer answers the cross-promotion's steps: each says so, and the start-up still reaches
    // the menu.
    ResetProcessState();
    Prefs::OpenInMemory();
    ConfigEvents::chooseMenuAd.Clear();
    ConfigEvents::downloadMoreGames.Clear();
    ConfigEvents::menuAdStep.Clear();
    ConfigEvents::initPushService.Clear();
    log.Clear();
    Run(GameMenuAdOn(), ConfigDoc("main"));
    EXPECT_GT(menu, 0);
    EXPECT_TRUE(log.Contains("debug", "Check_CurrentMenuAd: the cross-promotion is not connected yet"));
    EXPECT_TRUE(log.Contains("debug", "Download_MiniMoreGames: the cross-promotion is not connected yet"));
}

TEST_F(WhichDocumentWins, ThePerGameStripLeavesTheMainStripOutEvenWhenItIsMissing) {
    ConfigDoc game("veldrano");
    game.Set("minimoregames", "isneed", "1")
        .Set("minimoregames", "minimoregamesversion", "5")
        .Set("minimoregames", "imglinks", "a.png,b.png")
        .Set("minimoregames", "imglinksto", "https://s.example/?id=a,https://s.example/?id=b");
    Run(game, ConfigDoc("main").Remove("minimoregames"));
    EXPECT_TRUE(RemoteConfig::mainDocument.complete);
    EXPECT_EQ(record.moreGamesBuilds, 1);
    EXPECT_EQ(RemoteConfig::moreGamesVersion, "5");
    EXPECT_FALSE(config->mainMoreGames);
    EXPECT_TRUE(config->MainDocumentGameNames().empty());
}

TEST_F(WhichDocumentWins, TheMainStripIsSkippedForAGameItDisables) {
    Run(ConfigDoc("veldrano"),
        ConfigDoc("main").Set("minimoregames", "mmgdisabledgames", "com.veldrano.game"));
    EXPECT_TRUE(log.Contains("debug", "MMG DISABLES FOR THIS GAME"));
    EXPECT_EQ(record.moreGamesBuilds, 0);
    EXPECT_TRUE(config->moreGamesPictureUrls.empty());
    EXPECT_TRUE(RemoteConfig::mainDocument.complete);
}

TEST_F(WhichDocumentWins, ASwitchedOffPromptNeedsNoneOfItsItemsAndNeverOpens) {
    ConfigDoc game("veldrano");
    game.Set("popup_rate", "isneed", "0")
        .Remove("popup_rate", "ratelevels")
        .Remove("popup_rate", "ratetext")
        .Remove("popup_rate", "raterreward");
    Run(game, ConfigDoc("main"));
    EXPECT_TRUE(RemoteConfig::gameDocument.complete);
    EXPECT_FALSE(config->ratePromptOn);
    EXPECT_TRUE(config->rateLevels.empty());
    EXPECT_EQ(config->shareLevels, (std::vector<int>{7, 20, 45}));
}

TEST_F(WhichDocumentWins, ThePushIdFollowsTheCategoryAndAnEmptyOneStartsNothing) {
    Run(ConfigDoc("veldrano"), ConfigDoc("main").Set("OneSignalIds", "OneSignalId_Casual", ""));
    EXPECT_TRUE(record.pushIds.empty());
    EXPECT_EQ(RemoteConfig::Current()->pushAppId, "");

    ResetProcessState();
    Prefs::OpenInMemory();
    LoadStartup();
    RemoteConfig::Current()->setup.gameCategory = GameCategory::Racing;
    RunUntilMenu();
    EXPECT_EQ(RemoteConfig::Current()->pushAppId, "7a1f0c52-0004-4a00-8000-000000000004");
}

// A missing item ends that document's reading there; the start-up still reaches the menu.
TEST_F(WhichDocumentWins, AMissingItemStopsItsDocumentAndTheStartupGoesOn) {
    Run(ConfigDoc("veldrano").Remove("popup_share", "sharetext"), ConfigDoc("main"));
    EXPECT_GT(menu, 0);
    EXPECT_FALSE(RemoteConfig::gameDocument.complete);
    EXPECT_EQ(RemoteConfig::gameDocument.stoppedAt, "popup_share/sharetext");
    EXPECT_TRUE(log.Contains("warning", "popup_share/sharetext"));
    // Read before it: new values. After it: still the start values.
    EXPECT_EQ(config->rateLevels, (std::vector<int>{4, 12, 30}));
    EXPECT_EQ(config->shareLevels, (std::vector<int>{7, 20, 45}));
    EXPECT_EQ(config->shareText, "");
    EXPECT_FLOAT_EQ(RemoteConfig::adToAdDelay, 0.0f);
    EXPECT_FLOAT_EQ(AdsHub::Current()->setup.interstitialDelay, 6.0f);
    // The main document is read all the same.
    EXPECT_TRUE(RemoteConfig::mainDocument.complete);
    EXPECT_EQ(record.pushIds.size(), 1u);

    ResetProcessState();
    Prefs::OpenInMemory();
    log.Clear();
    Run(ConfigDoc("veldrano"), ConfigDoc("main").Remove("OneSignalIds"));
    EXPECT_GT(menu, 0);
    EXPECT_EQ(RemoteConfig::mainDocument.stoppedAt, "OneSignalIds/OneSignalId_Casual");
    EXPECT_TRUE(config->promoCodes.empty());
}

TEST_F(WhichDocumentWins, ABrokenOrMissingBuiltInCopyIsLoggedAndTheMenuStillComes) {
    WriteBuiltin(tmp.path(), "veldrano", "<myadscontroler><update appver=\"1\"");
    WriteBuiltin(tmp.path(), "main", ConfigDoc("main").Text());
    UseBuiltins(tmp.path());
    EXPECT_GT(RunStartup(), 0);
    EXPECT_TRUE(log.Contains("error", "Xml Exception : "));
    // The reader runs on what the parser kept, and stops at the first item it lacks.
    EXPECT_FALSE(RemoteConfig::gameDocument.complete);
    EXPECT_FALSE(RemoteConfig::gameDocument.stoppedAt.empty());
    EXPECT_TRUE(RemoteConfig::mainDocument.complete);

    ResetProcessState();
    Prefs::OpenInMemory();
    log.Clear();
    LoadStartup();
    RemoteConfig::Current()->setup.mainDocumentName = "nothing-here.xml";
    EXPECT_GT(RunUntilMenu(), 0);
    EXPECT_TRUE(log.Contains("error", "Exception : the built-in resource config/nothing-here.xml"));
    EXPECT_FALSE(RemoteConfig::mainDocument.complete);
}

TEST_F(WhichDocumentWins, ABuiltInNameEndingInXmlLosesItsEnding) {
    WriteBuiltin(tmp.path(), "gamecfg", ConfigDoc("veldrano").Set("update", "appver", "9.9").Text());
    UseBuiltins(tmp.path());
    LoadStartup();
    RemoteConfig::Current()->setup.gameDocumentName = "gamecfg.xml";
    EXPECT_GT(RunUntilMenu(), 0);
    EXPECT_EQ(RemoteConfig::Current()->setup.gameDocumentName, "gamecfg");
    EXPECT_EQ(RemoteConfig::liveVersion, "9.9");
}
} // namespace

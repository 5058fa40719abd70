#include "tests/promotion/EngagementTestSupport.h"

#include "platform/app/InstalledApps.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "promotion/CrossPromotion.h"
#include "promotion/MenuAdView.h"
#include "promotion/MoreGamesStrip.h"
#include "services/AttributionEvents.h"
#include "tests/platform/net/SelfSignedCertificate.h"

namespace {
namespace fs = std::filesystem;

class MenuAd : public EngagementTest {
  protected:
    void SetUp() override {
        EngagementTest::SetUp();
        ASSERT_TRUE(server.started());
        server.Serve("/pictures/a.png", SamplePicture("orbit-hop-port.png"));
        server.Serve("/pictures/b.png", SamplePicture("tile-drift-port.png"));
    }
    static MenuAdView& View() { return *MenuAdView::Current(); }
    static bool Waiting() { return World::Get().activeSceneName() == kStartupSceneName; }
};

TEST(CrossPromotionNames, FileNamesComeFromTheLastSegmentOfTheStoreLinksPackageAndOnlyPlainOnesAreTaken) {
    struct Case {
        const char* link;
        const char* menuAd; // nullptr: refused, and the strip's name too
        const char* strip;
    };
    const Case cases[] = {
        {"https://store.example/details?id=com.example.puzzle", "puzzle.jpg", "puzzle_mini.jpg"},
        {"https://store.example/details?id=puzzle", "puzzle.jpg", "puzzle_mini.jpg"},
        {"https://s.example/d?id=com.example.tile-drift_2", "tile-drift_2.jpg", "tile-drift_2_mini.jpg"},
        {"https://s.example/d?id=com.example.puzzle&hl=en", nullptr, nullptr},
        {"https://s.example/d?id=com.example./../../etc", nullptr, nullptr},
        {"https://s.example/d?id=com.example.a/b", nullptr, nullptr},
        {"https://s.example/d?id=com.example.", nullptr, nullptr},
        {"https://s.example/d?id=com.example.p%2F", nullptr, nullptr},
        {"https://s.example/d?id=com.example.s\xc3\xbc", nullptr, nullptr},
        {"https://s.example/d?id=com.example.a b", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto package = CrossPromotion::PackageOf(c.link);
        ASSERT_TRUE(package.has_value()) << c.link;
        const auto menuAd = CrossPromotion::MenuAdFileName(*package);
        const auto strip = CrossPromotion::StripFileName(*package);
        if (c.menuAd) {
            EXPECT_EQ(menuAd.value_or("refused"), c.menuAd) << c.link;
            EXPECT_EQ(strip.value_or("refused"), c.strip) << c.link;
        } else {
            EXPECT_FALSE(menuAd.has_value()) << c.link;
            EXPECT_FALSE(strip.has_value()) << c.link;
        }
    }
    // The package is what stands between the first and the second "=".
    EXPECT_EQ(CrossPromotion::PackageOf("https://s.example/d?id=com.a.b&x=1").value(), "com.a.b&x");
    EXPECT_FALSE(CrossPromotion::PackageOf("https://s.example/d").has_value());
}

TEST_F(MenuAd, TheFirstGameThatIsNotInstalledIsPromotedAndATapOpensItsPage) {
    Platform::appInstalledOverride = [](const std::string& id) { return id == "com.example.first"; };
    ServeDocuments(ConfigDoc("veldrano"), MainWithMenuAd({"com.example.first", "com.example.second"},
                                                         {"pictures/a.png", "pictures/b.png"}));
    ASSERT_FALSE(StartUntilMenu(60)); // the menu ad waits for the player
    ASSERT_TRUE(View().Showing());
    EXPECT_EQ(server.Hits("/pictures/b.png"), 1);
    EXPECT_EQ(server.Hits("/pictures/a.png"), 0);
    EXPECT_TRUE(fs::exists(File("second.jpg")));
    const RemoteConfig& c = *RemoteConfig::Current();
    EXPECT_EQ(c.menuAdStoreLink, std::string(kStoreLink) + "com.example.second");
    ASSERT_NE(View().picture, nullptr);
    EXPECT_EQ(View().picture->sprite.kind, Sprite::Kind::Picture);
    // The start-up waits for the player; a tap on the picture opens the page, then the menu comes.
    Seconds(2.0);
    EXPECT_TRUE(Waiting());
    View().OpenMenuAdGame();
    EXPECT_EQ(opened, std::vector<std::string>{std::string(kStoreLink) + "com.example.second"});
    EXPECT_TRUE(RunUntilMenu(30));
}

TEST_F(MenuAd, ThisGameItselfIsNeverPromoted) {
    ServeDocuments(ConfigDoc("veldrano"), MainWithMenuAd({"com.veldrano.game", "com.example.second"},
                                                         {"pictures/a.png", "pictures/b.png"}));
    ASSERT_FALSE(StartUntilMenu(60)); // the menu ad waits for the player
    EXPECT_EQ(RemoteConfig::Current()->menuAdStoreLink, std::string(kStoreLink) + "com.example.second");
}

TEST_F(MenuAd, AnUnchangedVersionWithItsFileCachedShowsAtOnceWithoutADownload) {
    Prefs::SetString("MenuAdVersion", "7");
    WriteFile(File("second.jpg"), SamplePicture("tile-drift-port.png"));
    ServeDocuments(ConfigDoc("veldrano"), MainWithMenuAd({"com.example.second"}, {"pictures/b.png"}, "7"));
    World::Get().LoadSceneNow(kStartupSceneName);
    Frames(4); // both documents, then the menu-ad step
    EXPECT_TRUE(View().Showing());
    EXPECT_EQ(server.PictureHits(), 0);
}

TEST_F(MenuAd, ANewVersionDeletesTheOldPictureStoresTheVersionFirstAndShowsTheNewOneWhenItArrives) {
    Prefs::SetString("MenuAdVersion", "1");
    const std::string old = "an old picture that will not do";
    WriteFile(File("second.jpg"), old);
    std::atomic<int> oldFileAtRequest{-1};
    const fs::path cached = File("second.jpg");
    server.onRequest = [&](const std::string& path) {
        if (path == "/pictures/new.png") oldFileAtRequest = fs::exists(cached) ? 1 : 0;
    };
    server.Serve("/pictures/new.png", SamplePicture("orbit-hop-port.png"));
    ServeDocuments(ConfigDoc("veldrano"), MainWithMenuAd({"com.example.second"}, {"pictures/new.png"}, "2"));
    ASSERT_FALSE(StartUntilMenu(60)); // the menu ad waits for the player
    EXPECT_EQ(oldFileAtRequest.load(), 0);
    EXPECT_EQ(server.Hits("/pictures/new.png"), 1);
    EXPECT_EQ(Prefs::GetString("MenuAdVersion"), "2");
    EXPECT_TRUE(View().Showing());
    EXPECT_EQ(ReadFile(cached), SamplePicture("orbit-hop-port.png"));
}

TEST_F(MenuAd, ANewVersionIsStoredBeforeItsDownloadSoAFailedOneIsFetchedAtTheNextStart) {
    Prefs::SetString("MenuAdVersion", "1");
    ServeDocuments(ConfigDoc("veldrano"), MainWithMenuAd({"com.example.second"}, {"pictures/none.png"}, "2"));
    EXPECT_TRUE(StartUntilMenu(60));
    EXPECT_EQ(Prefs::GetString("MenuAdVersion"), "2");
    EXPECT_FALSE(fs::exists(File("second.jpg")));
}

TEST_F(MenuAd, AnHttpsPictureIsFetchedOverHttps) {
    TempDir certs;
    ASSERT_TRUE(MakeCertificate(certs / "cert.pem", certs / "key.pem"));
    LoopbackServer<httplib::SSLServer> tls((certs / "cert.pem").c_str(), (certs / "key.pem").c_str());
    std::atomic<int> tlsHits{0};
    const std::string picture = SamplePicture("orbit-hop-port.png");
    tls.routes().Get("/p.png", [&](const httplib::Request&, httplib::Response& r) {
        ++tlsHits;
        r.set_content(picture, "image/png");
    });
    ASSERT_TRUE(tls.Start());
    WebAccess::SetCertificateAuthorities(certs / "cert.pem");
    const std::string url = "https://127.0.0.1:" + std::to_string(tls.port()) + "/p.png";
    ServeDocuments(ConfigDoc("veldrano"), MainWithMenuAd({"com.example.second"}, {url}));
    ASSERT_FALSE(StartUntilMenu(60)); // the menu ad waits for the player
    EXPECT_EQ(tlsHits.load(), 1);
    EXPECT_TRUE(View().Showing());
    EXPECT_EQ(RemoteConfig::Current()->menuAdPictureUrl, url);
    WebAccess::SetCertificateAuthorities({});
}

TEST_F(MenuAd, ADownloadThatIsCutOffOrNotAPictureIsDiscardedAndTheMenuFollows) {
    struct Case {
        const char* path;
        std::string body;
        bool truncated;
    };
    const std::string png = SamplePicture("orbit-hop-port.png");
    const Case cases[] = {
        {"/pictures/cut.png", png, true},
        {"/pictures/page.png", "<html><body>Sorry, the picture moved</body></html>", false},
        {"/pictures/half.png", png.substr(0, png.size() / 2), false},
        {"/pictures/empty.png", "", false},
        {"/pictures/missing.png", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TearDown();
        SetUp();
        if (std::string(c.path) != "/pictures/missing.png") server.Serve(c.path, c.body, c.truncated);
        ServeDocuments(ConfigDoc("veldrano"),
                       MainWithMenuAd({"com.example.second"}, {std::string(c.path).substr(1)}));
        EXPECT_TRUE(StartUntilMenu(60));
        EXPECT_FALSE(fs::exists(File("second.jpg")));
        EXPECT_FALSE(fs::exists(File("second.jpg.download")));
        EXPECT_EQ(CrossPromotion::Current()->menuAdState, CrossPromotion::MenuAdState::Failed);
    }
}

TEST_F(MenuAd, ACachedPictureWhileOfflineStillLetsTheStartUpGoOnToTheMenu) {
    Prefs::SetString("MenuAdVersion", "7");
    WriteFile(File("second.jpg"), SamplePicture("tile-drift-port.png"));
    ServeDocuments(ConfigDoc("veldrano"), MainWithMenuAd({"com.example.second"}, {"pictures/b.png"}, "7"));
    World::Get().LoadSceneNow(kStartupSceneName);
    // The documents come from the server; by the menu-ad step the network has gone.
    for (int i = 0; i < 10 && server.Hits("/veldrano.xml") == 0; ++i)
        Frame();
    Application::SetOfflineOverride(true);
    EXPECT_TRUE(RunUntilMenu(60));
    EXPECT_EQ(CrossPromotion::Current()->menuAdState, CrossPromotion::MenuAdState::None);
    EXPECT_TRUE(log.Contains("debug", "Menu ad: the network is not reachable; on to the menu"));
}

TEST_F(MenuAd, AGameWhoseCacheNameIsNotPlainIsSkippedForTheNext) {
    ServeDocuments(ConfigDoc("veldrano"), MainWithMenuAd({"com.example./../../escape", "com.example.second"},
                                                         {"pictures/a.png", "pictures/b.png"}));
    ASSERT_FALSE(StartUntilMenu(60)); // the menu ad waits for the player
    EXPECT_EQ(RemoteConfig::Current()->menuAdFileName, "second.jpg");
    EXPECT_EQ(server.Hits("/pictures/a.png"), 0);
    for (const auto& entry : fs::directory_iterator(data.path().parent_path()))
        EXPECT_EQ(entry.path().filename().string().find("escape"), std::string::npos);
}

class Strip : public EngagementTest {
  protected:
    void SetUp() override {
        EngagementTest::SetUp();
        ASSERT_TRUE(server.started());
        server.Serve("/t/a.png", SamplePicture("orbit-hop-tile.png"));
        server.Serve("/t/b.png", SamplePicture("tile-drift-tile.png"));
        server.Serve("/t/c.png", SamplePicture("stack-rush-tile.png"));
    }
    static std::vector<std::string> TileNames() {
        std::vector<std::string> names;
        for (GameObject* tile : MoreGamesStrip::Current()->tiles)
            if (tile->activeSelf())
                names.push_back(tile->transform().GetChild(1)->gameObject().GetComponent<Text>()->text);
        return names;
    }
};

TEST_F(Strip, AnInstalledGameIsLeftOutAndTheNamesComeFromTheSamePlaces) {
    Platform::appInstalledOverride = [](const std::string& id) { return id == "com.example.b"; };
    ServeDocuments(ConfigDoc("veldrano"),
                   MainWithStrip({"com.example.a", "com.example.b", "com.example.c"},
                                 {"t/a.png", "t/b.png", "t/c.png"}, "Alpha,Bravo,Charlie"));
    ASSERT_TRUE(StartUntilMenu());
    const RemoteConfig& c = *RemoteConfig::Current();
    EXPECT_EQ(c.moreGamesFileNames, (std::vector<std::string>{"a_mini.jpg", "c_mini.jpg"}));
    EXPECT_EQ(c.moreGamesNames, (std::vector<std::string>{"Alpha", "Charlie"}));
    EXPECT_EQ(TileNames(), (std::vector<std::string>{"Alpha", "Charlie"}));
    EXPECT_EQ(MoreGamesStrip::Current()->filledTiles, 2);
    EXPECT_EQ(server.Hits("/t/b.png"), 0);
    EXPECT_EQ(Prefs::GetString("MiniMoreGamesVer"), "1");
    // A tap opens the game's page and counts as a click of the strip.
    MoreGamesStrip::Current()->CallMiniMoreGame(1);
    EXPECT_EQ(opened, std::vector<std::string>{std::string(kStoreLink) + "com.example.c"});
}

TEST_F(Strip, APackageNameFromTheDocumentIsLoggedAsOnePrintableLine) {
    ServeDocuments(ConfigDoc("veldrano"),
                   MainWithStrip({"com.example.a\n[error] forged", "com.example." + std::string(5000, 'z')},
                                 {"t/a.png", "t/b.png"}, "Alpha,Bravo"));
    StartUntilMenu();
    EXPECT_TRUE(log.Contains("debug", "Download_MiniMoreGames : com.example.a?[error] forged"));
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
        EXPECT_LT(line.text.size(), 400u) << line.text.substr(0, 80);
    }
}

TEST_F(Strip, ATapOpensThePageOfThatGameOnlyNotOfAGameWhoseIdMerelyContainsItsName) {
    ServeDocuments(ConfigDoc("veldrano"), MainWithStrip({"com.example.puzzle", "com.example.puzzlemania"},
                                                        {"t/a.png", "t/b.png"}, "Puzzle,Puzzle Mania"));
    ASSERT_TRUE(StartUntilMenu());
    MoreGamesStrip::Current()->CallMiniMoreGame(0);
    EXPECT_EQ(opened, std::vector<std::string>{std::string(kStoreLink) + "com.example.puzzle"});
    // One click event of the strip.
    EXPECT_EQ(AttributionEvents::SentCount(), 1);
    ASSERT_TRUE(AttributionEvents::Current()->lastEvent().has_value());
    EXPECT_EQ(AttributionEvents::Current()->lastEvent()->type, AttributionType::ClickMiniMoreGames);
}

TEST_F(Strip, AnEmptyCachedFileIsFetchedAgainAndAFullOneIsKept) {
    Prefs::SetString("MiniMoreGamesVer", "4");
    WriteFile(File("a_mini.jpg"), "");
    WriteFile(File("b_mini.jpg"), SamplePicture("tile-drift-tile.png"));
    ServeDocuments(ConfigDoc("veldrano"), MainWithStrip({"com.example.a", "com.example.b"},
                                                        {"t/a.png", "t/b.png"}, "Alpha,Bravo", "4"));
    ASSERT_TRUE(StartUntilMenu());
    Frames(3);
    EXPECT_EQ(server.Hits("/t/a.png"), 1);
    EXPECT_EQ(server.Hits("/t/b.png"), 0);
    EXPECT_EQ(ReadFile(File("a_mini.jpg")), SamplePicture("orbit-hop-tile.png"));
    EXPECT_TRUE(log.Contains("debug", "File Size Found Zero"));
    EXPECT_TRUE(log.Contains("debug", "File Already Exist"));
}

TEST_F(Strip, ANewVersionFetchesEveryListedPictureAgain) {
    Prefs::SetString("MiniMoreGamesVer", "4");
    for (const char* f : {"a_mini.jpg", "b_mini.jpg", "c_mini.jpg"})
        WriteFile(File(f), SamplePicture("stack-rush-tile.png"));
    ServeDocuments(ConfigDoc("veldrano"), MainWithStrip({"com.example.a", "com.example.b", "com.example.c"},
                                                        {"t/a.png", "t/b.png", "t/c.png"}, "A,B,C", "5"));
    ASSERT_TRUE(StartUntilMenu());
    Frames(4);
    for (const char* p : {"/t/a.png", "/t/b.png", "/t/c.png"})
        EXPECT_EQ(server.Hits(p), 1) << p;
    EXPECT_EQ(ReadFile(File("b_mini.jpg")), SamplePicture("tile-drift-tile.png"));
    EXPECT_EQ(Prefs::GetString("MiniMoreGamesVer"), "5");
}

TEST_F(Strip, APictureNotThereYetKeepsItsTileAsItIsAndEndsTheRow) {
    server.Serve("/t/b.png", "not a picture");
    ServeDocuments(ConfigDoc("veldrano"), MainWithStrip({"com.example.a", "com.example.b", "com.example.c"},
                                                        {"t/a.png", "t/b.png", "t/c.png"}, "A,B,C"));
    ASSERT_TRUE(StartUntilMenu());
    const auto& tiles = MoreGamesStrip::Current()->tiles;
    EXPECT_TRUE(tiles[0]->activeSelf());
    EXPECT_TRUE(tiles[1]->activeSelf()); // its placeholder
    EXPECT_FALSE(tiles[2]->activeSelf());
    EXPECT_EQ(MoreGamesStrip::Current()->filledTiles, 1);
    EXPECT_FALSE(fs::exists(File("b_mini.jpg")));
    EXPECT_EQ(CrossPromotion::Current()->picturesRefused, 1);
}
} // namespace

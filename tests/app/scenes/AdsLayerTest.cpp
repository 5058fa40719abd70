#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/AdsHub.h"
#include "app/scenes/AdsLayer.h"
#include "config/RemoteConfig.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/app/AppConfig.h"
#include "platform/app/Application.h"
#include "platform/app/Resources.h"
#include "platform/engine/GameObject.h"
#include "tests/platform/ads/AdNetworkTestSupport.h"
#include "tests/support/GameRun.h"

namespace {
namespace fs = std::filesystem;

class AdsLayer : public AdNetworkTest {
  protected:
    void SetUp() override {
        AdNetworkTest::SetUp();
        folder = fs::temp_directory_path() / ("veldrano-adslayer-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        Application::SetPersistentDataPath(folder);
    }
    void TearDown() override {
        AdNetworkTest::TearDown();
        AppConfig::Reset();
        fs::remove_all(folder);
    }
    // The hub with its configuration holder and, beneath it, the adapters as the start-up scene has them.
    RemoteConfig& Layer() {
        GameObject& hub = GameObject::Create("AdsHub");
        hub.AddComponent<AdsHub>();
        RemoteConfig& config = hub.AddComponent<RemoteConfig>();
        config.SetEnabled(false);
        AddAdNetworkAdapters(GameObject::Create("AdAdapters", &hub.transform()));
        return config;
    }
    static std::vector<AdCreative> Inventory() {
        std::vector<AdCreative> list;
        if (SimulatedAdNetwork::inventory) SimulatedAdNetwork::inventory(list);
        return list;
    }
    fs::path folder;
};

TEST_F(AdsLayer, TheNetworksAdvertiseTheCachedCrossPromotionPicturesElseTheBuiltInCards) {
    RemoteConfig& config = Layer();
    const std::vector<AdCreative> builtIn = Inventory();
    ASSERT_EQ(builtIn.size(), 3u);
    for (const AdCreative& c : builtIn) {
        EXPECT_FALSE(c.title.empty());
        EXPECT_TRUE(c.picture.empty());
    }

    const std::optional<fs::path> picture = Resources::Find("sample-server/pictures/orbit-hop-tile.png");
    ASSERT_TRUE(picture);
    fs::copy_file(*picture, folder / "orbithop.png");
    config.moreGamesFileNames = {"orbithop.png", "not-downloaded.png", "../escape.png"};
    config.moreGamesNames = {"Orbit Hop", "Tile Drift", "Outside"};
    config.moreGamesStoreLinks = {"https://games.veldrano.example/details?id=com.veldrano.orbithop", "", ""};
    const std::vector<AdCreative> cached = Inventory();
    ASSERT_EQ(cached.size(), 1u); // only a plain name of a file that is there
    EXPECT_EQ(cached[0].title, "Orbit Hop");
    EXPECT_EQ(fs::path(cached[0].picture), folder / "orbithop.png");
    EXPECT_EQ(cached[0].link, "https://games.veldrano.example/details?id=com.veldrano.orbithop");

    // An interstitial of it shows the picture, and a control that opens the game's page.
    SimulatedAdNetwork& n = SimulatedAdNetwork::Get(2);
    n.Load("DefaultInterstitial");
    Seconds(1.0);
    ASSERT_TRUE(n.Show("DefaultInterstitial"));
    EXPECT_NE(GameObject::Find("PosterPicture"), nullptr);
    EXPECT_NE(GameObject::Find("AdOpen"), nullptr);
}

TEST_F(AdsLayer, TheSettingsFileSetsTheNetworksAndTheOptionOverridesTheNetworksItNames) {
    std::ofstream(folder / "settings.json") << R"({"adNetworks": "0:fill=0.5,delay=2;2:fill=0"})";
    AppConfig::Load(folder);
    std::string error;
    ASSERT_TRUE(ConfigureAdNetworks(std::string("0:delay=0.25;1:video=3"), &error)) << error;
    const AdNetworkSettingsTable& t = SimulatedAdNetwork::settingsTable();
    EXPECT_EQ(t[0].fill, 0.5f);
    EXPECT_EQ(t[0].delay, 0.25f);
    EXPECT_EQ(t[1].videoSeconds, 3.0f);
    EXPECT_EQ(t[1].fill, AdNetworkSettings{}.fill);
    EXPECT_EQ(t[2].fill, 0.0f);

    // A bad option is refused; a bad setting is only logged, the defaults stand.
    EXPECT_FALSE(ConfigureAdNetworks(std::string("0:fill=2"), &error));
    EXPECT_NE(error.find("fill"), std::string::npos);
    std::ofstream(folder / "settings.json") << R"({"adNetworks": "9:fill=1"})";
    AppConfig::Load(folder);
    ASSERT_TRUE(ConfigureAdNetworks(std::nullopt, &error));
    EXPECT_EQ(SimulatedAdNetwork::settingsTable()[0].fill, AdNetworkSettings{}.fill);
}

TEST(AdsOption, ABadAdsOptionEndsTheRunWithExitCode2AndSaysWhy) {
    TempDir tmp;
    const GameRun r = RunGame(
        {"--headless", "--frames", "1", "--data-dir", (tmp.path() / "data").string(), "--ads", "0:speed=1"},
        tmp.path());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--ads"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("speed"), std::string::npos) << r.err;
}
} // namespace

#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdEvents.h"
#include "ads/AdGates.h"
#include "ads/AdLogText.h"
#include "ads/AdNetworkRegistry.h"
#include "ads/AdsHub.h"
#include "ads/BannerNetworkAdapter.h"
#include "ads/MediationNetworkAdapter.h"
#include "ads/VideoNetworkAdapter.h"
#include "config/RemoteConfig.h"
#include "economy/GemWallet.h"
#include "platform/ads/AdOverlay.h"
#include "platform/engine/GameObject.h"
#include "platform/store/Prefs.h"
#include "services/Tracking.h"
#include "tests/platform/ads/AdNetworkTestSupport.h"

// The ads layer as the start-up scene builds it (the hub, its configuration holder, the three
// adapters), with the configuration's rotation values set by the test instead of a document, every
// debug line of the log kept, and the networks' settings at hand. Time runs by fixed frames.
class AdsHubTest : public AdNetworkTest {
  protected:
    void SetUp() override {
        AdNetworkTest::SetUp();
        Prefs::OpenInMemory();
        logListener_ = Log::AddListener([this](std::string_view level, std::string_view text) {
            if (level == "debug") lines.emplace_back(text);
            if (level == "warning") warnings.emplace_back(text);
        });
        SetNetworks(1.0f, 0.5f);
        // The ads alone, without the home screen the game shows the banner with: always wanted.
        AdEvents::bannerMayShow.Clear();
        // ... nor the screens that say where the game stands: every moment a natural break, and a
        // player who has finished a run.
        AdEvents::interstitialMoment.Clear();
        AdEvents::runFinished.Clear();
    }
    void TearDown() override {
        Log::RemoveListener(logListener_);
        AdNetworkTest::TearDown();
        Prefs::Close();
    }

    // A fresh start within one test (tables of cases).
    void Restart() {
        TearDown();
        lines.clear();
        warnings.clear();
        SetUp();
    }
    // Frames until `line` is logged (at most `seconds`); true if it was.
    bool FramesUntilLogged(const std::string& line, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            if (Logged(line)) return true;
            Frames(1);
        }
        return Logged(line);
    }

    // Every network fills at `fill` after `delay` seconds; clips run `video` seconds.
    static void SetNetworks(float fill, float delay, float video = 2.0f) {
        AdNetworkSettingsTable t{};
        for (auto& n : t)
            n = {fill, delay, video};
        SimulatedAdNetwork::Configure(t);
    }
    static void SetNetwork(int index, float fill, float delay = 0.5f, float video = 2.0f) {
        AdNetworkSettingsTable t = SimulatedAdNetwork::settingsTable();
        t[static_cast<size_t>(index)] = {fill, delay, video};
        SimulatedAdNetwork::Configure(t);
    }

    // The layer, with the ad delay d, the orders and pages given. Its first frame has run.
    AdsHub& Build(float d, std::vector<int> interstitialOrder, std::vector<int> rewardOrder = {0, 1, 2},
                  std::vector<int> pages = {1, 4}) {
        GameObject& root = GameObject::Create("AdsHub");
        AdsHub& hub = root.AddComponent<AdsHub>();
        AdsSetup& setup = hub.setup;
        setup.interstitialDelay = d;
        setup.bannerNetworkAppId = "app0";
        setup.bannerNetworkInterstitialId = "unit0-interstitial";
        setup.bannerNetworkRewardVideoId = "unit0-rewarded";
        setup.bannerNetworkBannerId = "unit0-banner";
        setup.videoNetworkGameId = "game1";
        setup.mediationNetworkAppKey = "key2";
        setup.watchVideoReward = 25;
        setup.bannerRefreshSeconds = 45;
        RemoteConfig& config = GameObject::Create("Config").AddComponent<RemoteConfig>();
        config.SetEnabled(false); // no documents: the test sets what they would
        config.interstitialOrder = std::move(interstitialOrder);
        config.rewardVideoOrder = std::move(rewardOrder);
        config.interstitialPages = std::move(pages);
        RemoteConfig::gameOverAdDelay = 1.5f;
        RemoteConfig::levelFailedAdDelay = 2.0f;
        GameObject& adapters = GameObject::Create("AdAdapters", &root.transform());
        AdNetworkRegistry::Register(
            0,
            GameObject::Create("BannerNetwork", &adapters.transform()).AddComponent<BannerNetworkAdapter>());
        AdNetworkRegistry::Register(
            1, GameObject::Create("VideoNetwork", &adapters.transform()).AddComponent<VideoNetworkAdapter>());
        AdNetworkRegistry::Register(2, GameObject::Create("MediationNetwork", &adapters.transform())
                                           .AddComponent<MediationNetworkAdapter>());
        Frames(1);
        lines.clear();
        return hub;
    }

    bool Logged(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // The lines logged since `mark` (an index into lines).
    std::vector<std::string> Since(size_t mark) const {
        return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(mark, lines.size())), lines.end()};
    }
    static std::string D(float value) { return AdLogText::Number(value); }
    static SimulatedAdNetwork& Network(int index) { return SimulatedAdNetwork::Get(index); }
    // Runs frames until the full-screen ad is gone (at most `seconds`).
    void CloseAdWhenAllowed(double seconds = 5.0) {
        for (int i = 0; i < static_cast<int>(seconds / kStep) && AdOverlay::Showing(); ++i) {
            if (UiEvents::ClickByName("AdClose")) break;
            Frames(1);
        }
    }

    std::vector<std::string> lines;
    std::vector<std::string> warnings;

  private:
    int logListener_ = -1;
};

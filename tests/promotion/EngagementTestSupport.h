#pragma once
// The real start-up and game scenes, headless and frame by frame, against a loopback server of
// the test's own that serves the two configuration documents and the cross-promotion's pictures.
// The data folder is a fresh temporary folder; addresses and shares are recorded, not opened.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/scenes/AdsLayer.h"
#include "app/scenes/Scenes.h"
#include "platform/app/WallClock.h"
#include "platform/engine/MainThreadQueue.h"
#include "services/Sharing.h"
#include "tests/config/ConfigTestSupport.h"
#include "tests/platform/app/TempDir.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/platform/services/FakeShareSheet.h"
#include "tests/popups/BonusState.h"
#include "tests/support/FrameStepping.h"

// A picture of the sample server folder, as bytes.
inline std::string SamplePicture(const std::string& name) {
    return ReadFile(std::filesystem::path(VELDRANO_SOURCE_ASSETS) / "sample-server" / "pictures" / name);
}

// What the server answers: documents by name, pictures by path; it counts every request.
class PromoServer {
  public:
    PromoServer() {
        server_.routes().Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++hits_[req.path];
            if (onRequest) onRequest(req.path);
            const auto it = files_.find(req.path);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            if (truncated_.count(req.path)) {
                // Announces more than it sends: the transfer is cut off.
                res.set_content_provider(it->second.size() * 2, "image/png",
                                         [body = it->second](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset < body.size()) sink.write(body.data(), body.size());
                                             return offset < body.size();
                                         });
                return;
            }
            res.set_content(it->second, req.path.ends_with(".xml") ? "text/xml" : "image/png");
        });
        started_ = server_.Start();
    }
    bool started() const { return started_; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(server_.port()) + path;
    }
    void Serve(const std::string& path, std::string body, bool truncated = false) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(body);
        if (truncated) truncated_.insert(path);
    }
    // Called on the server's thread for every request (set it before the requests start).
    std::function<void(const std::string& path)> onRequest;
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }
    int PictureHits() {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& [path, count] : hits_)
            if (!path.ends_with(".xml")) n += count;
        return n;
    }

  private:
    LoopbackServer<> server_;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::set<std::string> truncated_;
    std::map<std::string, int> hits_;
    bool started_ = false;
};

// The start-up scene and then the game, from a fresh data folder.
class EngagementTest : public ::testing::Test {
  protected:
    static constexpr const char* kStoreLink = "https://games.veldrano.example/details?id=";

    void SetUp() override {
        ResetProcessState();
        Prefs::OpenInMemory();
        Screen::Set(540, 960, 1.0f);
        AppConfig::Reset();
        Application::SetPersistentDataPath(data.path());
        WallClock::StartAt(*WallClock::ParseLocal("2026-03-01T10:00:00"));
        StoreBonusesTaken();
        // No ad in the way (an interstitial would hold the game clock).
        ConfigureAdNetworks(std::string("0:fill=0;1:fill=0;2:fill=0"), nullptr);
        RegisterScenes();
        Application::SetOpenURLHook([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        FakeShareSheet::Register([this](const std::string& subject, const std::string& body) {
            shares.push_back({subject, body});
        });
    }
    void TearDown() override {
        WebAccess::Shutdown();
        World::Get().Clear();
        Application::SetOpenURLHook({});
        Application::SetPersistentDataPath({});
        Application::SetOfflineOverride(false);
        ResetProcessState();
        Prefs::Close();
    }

    // The built-in copies with the menu ad and the strip served by the loopback server.
    void ServeDocuments(ConfigDoc game, ConfigDoc main) {
        server.Serve("/veldrano.xml", game.Text());
        server.Serve("/main.xml", main.Text());
        AppConfig::Get().configUrl = server.Url();
    }
    // The main document with a menu ad of these games (ids) and pictures (paths on the server).
    static ConfigDoc MainWithMenuAd(const std::vector<std::string>& ids,
                                    const std::vector<std::string>& pictures,
                                    const std::string& version = "1") {
        ConfigDoc main("main");
        std::string links, pics;
        for (size_t i = 0; i < ids.size(); ++i) {
            links += (i ? "," : "") + std::string(kStoreLink) + ids[i] + "_menu";
            pics += (i ? "," : "") + pictures[i];
        }
        main.Set("menuad", "isneed", "1")
            .Set("menuad", "imglinkto", links)
            .Set("menuad", "menuadimglink_port", pics);
        main.Set("menuad", "menuadversion", version).Set("menuad", "menuaddisabledgames", "com.example.none");
        main.Set("minimoregames", "isneed", "0");
        return main;
    }
    static ConfigDoc MainWithStrip(const std::vector<std::string>& ids,
                                   const std::vector<std::string>& pictures, const std::string& names,
                                   const std::string& version = "1") {
        ConfigDoc main("main");
        std::string links, pics;
        for (size_t i = 0; i < ids.size(); ++i) {
            links += (i ? "," : "") + std::string(kStoreLink) + ids[i];
            pics += (i ? "," : "") + pictures[i];
        }
        main.Set("menuad", "isneed", "0").Set("minimoregames", "isneed", "1");
        main.Set("minimoregames", "mmgdisabledgames", "com.example.none");
        main.Set("minimoregames", "imglinks", pics).Set("minimoregames", "imglinksto", links);
        main.Set("minimoregames", "gamenames", names).Set("minimoregames", "minimoregamesversion", version);
        return main;
    }

    void Frame() {
        WebAccess::WaitForPending();
        StepCountedFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Runs the start-up; true once the game scene is in, within the budget of frames.
    bool StartUntilMenu(int budget = 240) {
        World::Get().LoadSceneNow(kStartupSceneName);
        return RunUntilMenu(budget);
    }
    bool RunUntilMenu(int budget = 240) {
        for (int i = 0; i < budget; ++i) {
            Frame();
            if (World::Get().activeSceneName() == "Game") {
                Frames(2); // the game scene's first frames: its behaviours start
                return true;
            }
        }
        return false;
    }
    std::filesystem::path File(const std::string& name) const { return data.path() / name; }

    TempDir data;
    PromoServer server;
    LogCapture log;
    std::vector<std::string> opened;
    struct Share {
        std::string subject, body;
    };
    std::vector<Share> shares;
};

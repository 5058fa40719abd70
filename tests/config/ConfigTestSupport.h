#pragma once
// Configuration documents made from the built-in copies with single items changed, and the
// start-up scene run frame by frame as the headless game runs it.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ads/AdsHub.h"
#include "app/scenes/StartupScene.h"
#include "config/ConfigEvents.h"
#include "config/RemoteConfig.h"
#include "platform/app/AppConfig.h"
#include "platform/app/Application.h"
#include "platform/app/Resources.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/net/WebAccess.h"
#include "platform/store/Prefs.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/support/FrameStepping.h"

// A document to edit: starts as the built-in copy of that name.
class ConfigDoc {
  public:
    explicit ConfigDoc(const std::string& name) {
        const auto text = Resources::LoadText("config/" + name + ".xml");
        EXPECT_TRUE(text.has_value()) << name;
        if (text) doc_.load_string(text->c_str());
    }
    ConfigDoc& Set(const char* element, const char* attribute, const std::string& value) {
        pugi::xml_node e = Root().child(element);
        if (!e) e = Root().append_child(element);
        pugi::xml_attribute a = e.attribute(attribute);
        if (!a) a = e.append_attribute(attribute);
        a.set_value(value.c_str());
        return *this;
    }
    ConfigDoc& Remove(const char* element, const char* attribute = nullptr) {
        if (attribute)
            Root().child(element).remove_attribute(attribute);
        else
            Root().remove_child(element);
        return *this;
    }
    std::string Text() const {
        std::ostringstream out;
        doc_.save(out);
        return out.str();
    }

  private:
    pugi::xml_node Root() { return doc_.child("myadscontroler"); }
    pugi::xml_document doc_;
};

// Records what the configuration reader hands to the later layers.
struct HookRecord {
    int menuAdChoices = 0;
    std::vector<std::string> menuAdPictures; // as they stood when the choice was asked for
    int moreGamesBuilds = 0;
    int menuAdSteps = 0;
    std::vector<std::string> pushIds;
};

class StartupTest : public ::testing::Test {
  protected:
    // The record of the test under way. A reset of the process state connects the layers anew; the
    // record then takes the configuration's steps again, for as long as the test runs.
    static HookRecord*& Recording() {
        static HookRecord* r = nullptr;
        return r;
    }
    static void AnswerWithRecording() {
        HookRecord* r = Recording();
        if (!r) return;
        ConfigEvents::chooseMenuAd.Set([r](RemoteConfig& c) {
            ++r->menuAdChoices;
            r->menuAdPictures = c.menuAdPictureUrls;
            return true;
        });
        ConfigEvents::downloadMoreGames.Set([r](RemoteConfig&) {
            ++r->moreGamesBuilds;
            return true;
        });
        ConfigEvents::initPushService.Set([r](const std::string& id) {
            r->pushIds.push_back(id);
            return true;
        });
    }

    void SetUp() override {
        ResetProcessState();
        Prefs::OpenInMemory();
        Screen::Set(540, 960, 1.0f);
        AppConfig::Reset();
        World::Get().RegisterScene(kStartupSceneName, BuildStartupScene);
        // The menu scene itself is not under test here.
        World::Get().RegisterScene("Game", [] { GameObject::Create("Menu"); });
        Recording() = &record;
        static const bool kAnswersAfterEveryReset = (RegisterProcessReset(AnswerWithRecording), true);
        (void)kAnswersAfterEveryReset;
        AnswerWithRecording();
    }
    void TearDown() override {
        Recording() = nullptr;
        ResetProcessState();
        AppConfig::Reset();
        Application::SetOfflineOverride(false);
        Resources::SetSearchRootsOverride(std::nullopt);
        Prefs::Close();
    }

    // Built-in copies from this folder first (then the packaged ones).
    void UseBuiltins(const std::filesystem::path& folder) {
        std::vector<std::filesystem::path> roots{folder};
        Resources::SetSearchRootsOverride(std::nullopt);
        for (const auto& r : Resources::SearchRoots())
            roots.push_back(r);
        Resources::SetSearchRootsOverride(roots);
    }
    static void WriteBuiltin(const std::filesystem::path& folder, const std::string& name,
                             const std::string& text) {
        std::filesystem::create_directories(folder / "config");
        std::ofstream(folder / "config" / (name + ".xml"), std::ios::binary) << text;
    }

    void LoadStartup() { World::Get().LoadSceneNow(kStartupSceneName); }
    // Frames as the headless game runs them, until the menu scene is in or the budget is spent.
    // Returns the frame on which the menu scene was loaded (-1: never).
    int64_t RunUntilMenu(int64_t budget = 600) {
        for (int64_t frame = Time::frameCount() + 1; frame <= budget; ++frame) {
            WebAccess::WaitForPending();
            StepCountedFrame();
            if (World::Get().activeSceneName() == "Game") return frame;
        }
        return -1;
    }
    int64_t RunStartup(int64_t budget = 600) {
        LoadStartup();
        return RunUntilMenu(budget);
    }
    static int64_t FrameOf(double seconds) { return static_cast<int64_t>(seconds * 60.0 + 0.5); }

    HookRecord record;
    LogCapture log;
};

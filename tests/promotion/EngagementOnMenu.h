#pragma once
#include <string>
#include <vector>

#include "config/RemoteConfig.h"
#include "platform/log/Log.h"
#include "platform/services/Toast.h"
#include "platform/store/Prefs.h"
#include "promotion/GamesServiceCalls.h"
#include "promotion/PromoCodes.h"
#include "promotion/PromptRewards.h"
#include "promotion/StorePages.h"
#include "screens/UiRoot.h"
#include "tests/promotion/EngagementTestSupport.h"

inline const std::string kShareLink =
    "https://store.veldrano.example/store/apps/details?id=com.veldrano.game";

// The game on its menu, from the built-in documents (no server).
class Engagement : public EngagementTest {
  protected:
    void SetUp() override {
        EngagementTest::SetUp();
        ASSERT_TRUE(StartUntilMenu());
        Seconds(1.0); // the games service's sign-in has answered
        toasts.clear();
        toastWatch = Log::AddListener([](std::string_view, std::string_view) {});
    }
    void TearDown() override {
        Log::RemoveListener(toastWatch);
        EngagementTest::TearDown();
    }
    static PromptRewards& Prompts() { return *PromptRewards::Current(); }
    static StorePages& Pages() { return *StorePages::Current(); }
    static PromoCodes& Codes() { return *PromoCodes::Current(); }
    static GamesServiceCalls& Games() { return *GamesServiceCalls::Current(); }
    static RemoteConfig& Config() { return *RemoteConfig::Current(); }
    static int Gems() { return Prefs::GetInt("TotalGems", 0); }
    static bool RatePopupOpen() {
        const UiRoot* canvas = UiRoot::Current();
        return canvas && canvas->ratePopup && canvas->ratePopup->activeInHierarchy();
    }
    // Every toast asked for so far: the one showing and those waiting.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> all;
        if (!Toast::Showing().empty()) all.push_back(Toast::Showing());
        for (const std::string& t : Toast::Waiting())
            all.push_back(t);
        return all;
    }
    std::vector<std::string> toasts;
    int toastWatch = 0;
};

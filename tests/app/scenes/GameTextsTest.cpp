// Every text the game shows follows the player's language: the real start-up and game scenes,
// headless, in Japanese, whose texts have no Latin letter but the game's name. A label without a
// tag, a text set from code in English, or one that does not follow a change of language shows up
// here with its path.
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>

#include "app/scenes/SaveFailureNotice.h"
#include "economy/GemWallet.h"
#include "platform/ads/AdBannerStrip.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/services/GamesServiceScreens.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/LocalPushService.h"
#include "platform/services/ServiceBanner.h"
#include "platform/services/ServiceSlot.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/Toast.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "promotion/PromoCodes.h"
#include "promotion/PromptRewards.h"
#include "services/GamesService.h"
#include "services/Localization.h"
#include "services/LocalizedLabels.h"
#include "services/LocalizedText.h"
#include "services/Sharing.h"
#include "tests/promotion/EngagementTestSupport.h"

namespace {
using ::testing::IsEmpty;

// Texts that are not the game's to translate, by the name (or the start of the path) of their
// label's object.
struct Allowed {
    const char* path;
    const char* reason;
};
constexpr Allowed kAllowed[] = {
    {"AdTitle", "the advertised game's name"},
    {"AdBannerTitle", "the advertised game's name"},
    {"UiRoot/HomeScreen/MiniMoreGames/", "the makers' games' names, from the configuration"},
};

std::string PathOf(const GameObject& o) {
    std::string path = o.name;
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

bool IsAllowed(const std::string& path) {
    for (const Allowed& a : kAllowed) {
        const std::string_view p = a.path;
        if (path.starts_with(p) || path == p || path.ends_with("/" + std::string(p))) return true;
    }
    return false;
}

// Whether a text still has a Latin letter once the names in it (the game's, the player's) are out.
bool ReadsAsEnglish(std::string text) {
    for (const std::string& name : {std::string("VELDRANO"), LocalGamesService::Current().playerName()})
        for (size_t at; !name.empty() && (at = text.find(name)) != std::string::npos;)
            text.erase(at, name.size());
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// What a label shows: its text, or for a localised one that is not shown now the text of its tag,
// which it takes as it is shown.
std::string Shown(const GameObject& o, const Text& t) {
    const LocalizedText* l = o.GetComponent<LocalizedText>();
    if (!l || o.activeInHierarchy() || l->tag.find_first_not_of(" \t\r\n") == std::string::npos)
        return t.text;
    return LocalizedLabels::Replace(Localization::Instance().TextFor(l->tag), l->replacements);
}

// Every label of the world, shown or not, whose text reads as English: "path: text".
std::vector<std::string> EnglishTexts() {
    std::vector<std::string> out;
    for (const auto& o : World::Get().objects()) {
        const Text* t = o->destroyed() ? nullptr : o->GetComponent<Text>();
        if (!t) continue;
        const std::string text = Shown(*o, *t);
        const std::string path = PathOf(*o);
        if (!text.empty() && !IsAllowed(path) && ReadsAsEnglish(text)) out.push_back(path + ": " + text);
    }
    return out;
}

class GameTexts : public EngagementTest {
  protected:
    void SetUp() override {
        EngagementTest::SetUp();
        Application::SetSystemLanguageOverride(SystemLanguage::English);
        UiEvents::Install();
    }
    void TearDown() override {
        EngagementTest::TearDown();
        Application::SetSystemLanguageOverride(std::nullopt);
    }
    // Ads of network 2 in these placements, loaded now (the built-in cards, each with a page so that
    // the open controls show too); the network then fills nothing again.
    void LoadAds(const std::vector<std::pair<std::string, AdFormat>>& placements) {
        const auto appInventory = SimulatedAdNetwork::inventory;
        SimulatedAdNetwork::inventory = [appInventory](std::vector<AdCreative>& list) {
            appInventory(list);
            for (AdCreative& c : list)
                c.link = "https://games.veldrano.example/details?id=" + c.title;
        };
        ConfigureAdNetworks(std::string("0:fill=0;1:fill=0;2:fill=1,delay=0.1,video=2"), nullptr);
        SimulatedAdNetwork& network = SimulatedAdNetwork::Get(2);
        for (const auto& [name, format] : placements) {
            network.AddPlacement(name, format);
            network.Load(name);
        }
        Seconds(0.3);
        ConfigureAdNetworks(std::string("0:fill=0;1:fill=0;2:fill=0,video=2"), nullptr);
        for (const auto& [name, format] : placements) {
            if (format != AdFormat::Banner) {
                EXPECT_TRUE(network.IsReady(name)) << name;
            }
        }
    }
};

TEST_F(GameTexts, EveryLabelFollowsAChangeOfLanguageOnTheHomeScreen) {
    ASSERT_TRUE(StartUntilMenu());
    Seconds(1.0); // signed in to the games service
    ASSERT_TRUE(GamesService::Current()->Authenticated());
    LoadAds({{"TextsBanner", AdFormat::Banner}});
    ASSERT_TRUE(AdBannerStrip::Visible());
    // The scene is up in English, with the texts that code sets.
    ASSERT_GT(EnglishTexts().size(), 100u);

    Localization::Instance().SetLanguage("JA");
    Frames(2);
    EXPECT_THAT(EnglishTexts(), IsEmpty());

    // The games service was told its texts before the change.
    LocalGamesService::Current().ShowLeaderboardUI();
    Frames(1);
    ASSERT_EQ(GamesServiceScreens::Showing(), "leaderboard");
    EXPECT_THAT(EnglishTexts(), IsEmpty());
    GamesServiceScreens::Close();
    Frames(30);
    LocalGamesService::Current().ShowAchievementsUI();
    Frames(1);
    ASSERT_EQ(GamesServiceScreens::Showing(), "achievements");
    GamesService::Current()->UnlockAchievement(GamesService::Current()->achievementIds[0]);
    Frames(2);
    EXPECT_FALSE(ServiceBanner::Showing().empty());
    EXPECT_THAT(EnglishTexts(), IsEmpty());
}

// A run in a stored language: what comes up for a moment (toasts, ads, the notification banner).
TEST_F(GameTexts, WhatTheGameShowsForAMomentIsInTheLanguageOfTheRun) {
    Prefs::SetString(Localization::kLanguageKey, "JA");
    World::Get().LoadSceneNow(kStartupSceneName);
    Frame();
    EXPECT_THAT(EnglishTexts(), IsEmpty()) << "the loading screen and the menu ad";
    ASSERT_TRUE(RunUntilMenu());
    EXPECT_THAT(EnglishTexts(), IsEmpty());

    InstallSaveFailureNotice();
    ServiceSlot<ShareSheet>::RestoreBuild();
    const std::pair<const char*, std::function<void()>> toasts[] = {
        {"gems", [] { GemWallet::GrantGems(5, true); }},
        {"free gems video",
         [] {
             AdsHub::Current()->rewardVideos.kind = RewardVideoKind::FreeGems;
             AdsHub::Current()->rewardVideos.Watched();
         }},
        {"rate reward",
         [] {
             Prefs::SetInt(PromptRewards::kRateOwedKey, 25);
             PromptRewards::Current()->AddRateGemsWithDelay();
         }},
        {"promo code wrong", [] { PromoCodes::Current()->CheckForPromoCode("no-such-code"); }},
        {"promo code used", [] { PromoCodes::Current()->CheckForPromoCode("ROLLON"); }},
        {"copied", [] { Sharing::NativeShareCall("VELDRANO", "share"); }},
        {"cannot save", [] { Prefs::onSavingFailed("the disk is full"); }},
    };
    PromoCodes::Current()->CheckForPromoCode("ROLLON"); // redeemed once, so that it is used next
    for (const auto& [what, show] : toasts) {
        const std::string before = Toast::Latest();
        show();
        ASSERT_NE(Toast::Latest(), before) << what;
        EXPECT_FALSE(ReadsAsEnglish(Toast::Latest())) << what << ": " << Toast::Latest();
    }
    RemoveSaveFailureNotice();

    LoadAds({{"TextsInterstitial", AdFormat::Interstitial}, {"TextsVideo", AdFormat::RewardedVideo}});
    SimulatedAdNetwork& network = SimulatedAdNetwork::Get(2);
    ASSERT_TRUE(network.Show("TextsInterstitial"));
    Frames(2);
    EXPECT_THAT(EnglishTexts(), IsEmpty()) << "an interstitial";
    AdOverlay::CloseNow();
    ASSERT_TRUE(network.Show("TextsVideo"));
    Frames(2);
    EXPECT_THAT(EnglishTexts(), IsEmpty()) << "a rewarded video";
    Seconds(2.2);
    ASSERT_TRUE(AdOverlay::Finished());
    EXPECT_THAT(EnglishTexts(), IsEmpty()) << "a rewarded video at its end";
    Seconds(1.0);

    // The next start, past the reminder's time: its banner.
    WebAccess::Shutdown();
    World::Get().Clear();
    LocalPushService::Current().Close();
    WallClock::StartAt(*WallClock::ParseLocal("2026-03-03T11:00:00"));
    ASSERT_TRUE(StartUntilMenu());
    ASSERT_FALSE(ServiceBanner::Showing().empty());
    EXPECT_THAT(EnglishTexts(), IsEmpty());
}
} // namespace

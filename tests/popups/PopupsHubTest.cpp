#include "tests/gameplay/GameSceneFixture.h"

#include <set>
#include <string>

#include "economy/GemWallet.h"
#include "effects/ButtonPress.h"
#include "gameplay/Records.h"
#include "gameplay/WorldEvents.h"
#include "platform/tween/Tween.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "popups/AdsLink.h"
#include "popups/BestScorePopup.h"
#include "popups/DailyBonusPanel.h"
#include "popups/PopupsHub.h"
#include "popups/PromoCodeField.h"
#include "screens/ScreenEvents.h"
#include "screens/UiRoot.h"
#include "tests/support/FrameStepping.h"
#include "tests/support/Wallet.h"

namespace {
// The game scene of a fresh install, driven through the popups' controls. The rewarded video of
// the double offer is a stand-in that reports "watched" at once, as the ads hub would on success.
class Popups : public GameScene {
  protected:
    void SetUp() override {
        tween::Install();
        UiEvents::Install();
        BallRunner::cameFromRevive = false;
        GameScene::SetUp();
        AdsLink::videoReadyOverride = [] { return true; };
        AdsLink::callRewardVideoOverride = [this](int kind) {
            videos.push_back(kind);
            if (kind == AdsLink::kDailyBonusDoubleVideo && PopupsHub::Current())
                PopupsHub::Current()->ClaimDoubleBonus();
        };
        Frames(3);
    }
    void PrepareStore() override {}

    static PopupsHub& Hub() { return *PopupsHub::Current(); }
    static bool Shown(const char* name) {
        GameObject* o = GameObject::Find(name);
        return o && o->activeInHierarchy();
    }
    static std::set<std::string> Open() {
        const auto names = Hub().OpenPopups();
        return {names.begin(), names.end()};
    }
    static bool Click(const char* name) {
        const bool ok = UiEvents::ClickByName(name);
        Frames(12); // the press feedback runs the action after 0.05 s
        return ok;
    }
    static int Balance() { return StoredGems(); }
    static void Reload() {
        World::Get().LoadSceneNow("Game");
        Frames(3);
    }
    std::vector<int> videos;
};

TEST_F(Popups, FreshInstallOffersOnlyTheWelcomeBonusAndTapsDoNotSteerYet) {
    Frames(120);
    EXPECT_EQ(Open(), (std::set<std::string>{"WelcomeBonus_Popup"}));
    EXPECT_EQ(Hub().welcomeFlag, "On");
    EXPECT_EQ(Prefs::GetString("WelcomeBonus"), "On");
    EXPECT_FALSE(Hub().dailyBonus->enabled());
    EXPECT_FALSE(Prefs::HasKey(DailyBonusRule::kDayKey)); // no daily check ran
    EXPECT_FALSE(Hub().isDoneBonus);
    EXPECT_FALSE(WorldEvents::startSequenceDone());
    // Keys do not press the play control under the popup.
    StepFrame(kFrameStep, [&] { Input::KeyDown(KeyCode::Space); });
    Frames(12);
    EXPECT_EQ(GameState::GetState(), GameState::State::Home);
    // Until it is claimed, every load offers it again.
    Reload();
    EXPECT_TRUE(Shown("WelcomeBonus_Popup"));
}

// Declined or doubled, the menu is reachable on the same home screen, under the help.
TEST_F(Popups, WelcomeBonusDeclinedPaysTenAndShowsTheHelpOverTheMenu) {
    ASSERT_TRUE(Click("Btn_WellCome_Claim"));
    EXPECT_EQ(Balance(), 0); // paid 0.3 s after the press
    Frames(20);
    EXPECT_EQ(Balance(), 10);
    EXPECT_EQ(Prefs::GetString("WelcomeBonus"), "Off");
    EXPECT_EQ(Open(), (std::set<std::string>{"DoubleBonus_Popup"}));
    ASSERT_TRUE(Click("No_Double_Claim"));
    EXPECT_EQ(Open(), (std::set<std::string>{"Menu_Popup", "Help_Popup"}));
    EXPECT_TRUE(Hub().isDoneBonus);
    ASSERT_TRUE(Click("Help_Close"));
    EXPECT_EQ(Open(), (std::set<std::string>{"Menu_Popup"}));
    EXPECT_EQ(GameState::GetState(), GameState::State::Home);
    EXPECT_EQ(Balance(), 10);
    EXPECT_TRUE(videos.empty());
}

TEST_F(Popups, WelcomeBonusDoubledByTheVideoPaysTwentyOnceEvenWhenReportedTwice) {
    ASSERT_TRUE(Click("Btn_WellCome_Claim"));
    Frames(20);
    ASSERT_TRUE(Click("Yes_Double_Claim"));
    EXPECT_EQ(videos, std::vector<int>{AdsLink::kDailyBonusDoubleVideo});
    EXPECT_EQ(Balance(), 20);
    EXPECT_EQ(Open(), (std::set<std::string>{"Menu_Popup", "Help_Popup"}));
    EXPECT_TRUE(Hub().isDoneBonus);
    Hub().ClaimDoubleBonus(); // a second "watched" report
    EXPECT_EQ(Balance(), 20);
}

TEST_F(Popups, TwoQuickPressesOfTheWelcomeClaimPayOnce) {
    ASSERT_TRUE(UiEvents::ClickByName("Btn_WellCome_Claim"));
    Frames(10); // the press has run; its claim waits 0.3 s
    ASSERT_TRUE(UiEvents::ClickByName("Btn_WellCome_Claim"));
    Frames(40);
    EXPECT_EQ(Balance(), 10);
}

// The daily bonus and the menu are never open together: the menu comes with the claim.
TEST_F(Popups, FirstLoadAfterTheWelcomeOffersDayZeroInPlaceOfTheMenu) {
    Hub().PressButton("Btn_WellCome_Claim");
    Frames(30);
    Reload();
    EXPECT_TRUE(Hub().dailyBonus->enabled());
    EXPECT_TRUE(Hub().isDoneBonus);
    EXPECT_EQ(Open(), (std::set<std::string>{"DailyBonus_Popup"}));
    EXPECT_EQ(Prefs::GetInt(DailyBonusRule::kDayKey), 1);
    EXPECT_EQ(Hub().dailyBonus->offeredDay, 0);
    Frames(100);
    ASSERT_TRUE(Click("ClaimButtonClick"));
    EXPECT_EQ(Balance(), 20);
    EXPECT_EQ(Open(), (std::set<std::string>{"Menu_Popup"}));
}

class ReturningPlayer : public Popups {
  protected:
    // Welcome taken; the last daily claim a day and more ago, so day 1 is due.
    void PrepareStore() override {
        Prefs::SetString("WelcomeBonus", "Off");
        Prefs::SetString(DailyBonusRule::kLastClaimKey,
                         WallClock::FormatIso(kClockStart - std::chrono::hours(25)));
        Prefs::SetInt(DailyBonusRule::kDayKey, 1);
    }
};

TEST_F(ReturningPlayer, RevivedRunShowsNeitherDailyBonusNorMenuAndKeepsTheDayDue) {
    EXPECT_TRUE(Shown("DailyBonus_Popup")); // the visit home
    World::Get().LoadSceneNow("Game");      // the offer closed unclaimed: day 2 is due now
    Frames(3);
    ASSERT_EQ(Prefs::GetInt(DailyBonusRule::kDayKey), 3);
    BallRunner::cameFromRevive = true;
    Reload();
    Frames(60);
    EXPECT_TRUE(Open().empty());
    EXPECT_TRUE(Hub().isDoneBonus);
    EXPECT_EQ(Prefs::GetInt(DailyBonusRule::kDayKey), 3);
    BallRunner::cameFromRevive = false;
}

TEST_F(ReturningPlayer, RunStartedAtOnceLeavesTheDueDayForTheNextVisitHome) {
    ASSERT_EQ(Prefs::GetInt(DailyBonusRule::kDayKey), 2);
    // Try again: the rebuilt scene starts its run right after its first frame.
    SceneManager::LoadScene("Game", [] { UiRoot::Current()->Reset(true); });
    Frames(60);
    EXPECT_EQ(GameState::GetState(), GameState::State::Ingame);
    EXPECT_FALSE(Shown("DailyBonus_Popup"));
    EXPECT_TRUE(WorldEvents::startSequenceDone());
    EXPECT_EQ(Prefs::GetInt(DailyBonusRule::kDayKey), 2);
    Reload(); // home
    EXPECT_TRUE(Shown("DailyBonus_Popup"));
    EXPECT_EQ(Hub().dailyBonus->offeredDay, 2);
}

TEST_F(ReturningPlayer, ThemePanelOpensOverTheRoadAndClosesBackToTheHomeScreen) {
    Frames(100);
    ASSERT_TRUE(Click("ClaimButtonClick"));
    ASSERT_TRUE(Click("Theme_Open"));
    EXPECT_TRUE(Shown("ThemeSelection_Popup"));
    EXPECT_FALSE(Shown("HomeScreen"));
    ASSERT_TRUE(Click("Theme_Close"));
    EXPECT_FALSE(Shown("ThemeSelection_Popup"));
    EXPECT_TRUE(Shown("HomeScreen"));
    EXPECT_TRUE(Shown("Menu_Popup"));
}

TEST_F(ReturningPlayer, PromoCodeSubmitPassesTheTextAsTypedEvenEmptyAndClearsTheField) {
    std::vector<std::string> codes;
    Frames(100);
    ASSERT_TRUE(Click("ClaimButtonClick"));
    ASSERT_TRUE(Click("PromoCode_Open"));
    PromoCodeField::Current()->redeem = [&codes](const std::string& code) { codes.push_back(code); };
    InputField& field = *PromoCodeField::Current()->input;
    ASSERT_TRUE(Click("Check_PromocodeSubmit"));
    field.SetText("RollOn");
    ASSERT_TRUE(Click("Check_PromocodeSubmit"));
    EXPECT_EQ(codes, (std::vector<std::string>{"", "RollOn"}));
    EXPECT_EQ(field.text, "");
}

TEST_F(ReturningPlayer, BestScorePopupShowsTheStoredBest) {
    Records::SetBest(42);
    ScreenEvents::newBestScore();
    Frames(60);
    EXPECT_TRUE(Shown("BestScore_Popup"));
    EXPECT_EQ(Hub().bestScore->scoreText->text, "42");
    ASSERT_TRUE(Click("BestScorePopup_Close"));
    EXPECT_FALSE(Shown("BestScore_Popup"));
}

TEST_F(Popups, EveryButtonNameOfTheDispatcherHasItsControl) {
    const char* names[] = {
        "Btn_WellCome_Claim", "Yes_Double_Claim", "No_Double_Claim",    "Play_Click",
        "Help_Close",         "TapToPlay",        "ShareClick",         "RateClick",
        "Close_SharePopup",   "Close_RatePopup",  "SocialPopup_Open",   "Close_SocialPopup",
        "Theme_Open",         "Theme_Close",      "BestScore_ShareBtn", "BestScorePopup_Close"};
    for (const char* name : names) {
        bool found = false;
        for (const auto& o : World::Get().objects())
            found |= o->name == name && o->GetComponent<ButtonPress>() != nullptr;
        EXPECT_TRUE(found) << name;
    }
    // A name the dispatcher does not know changes nothing.
    const auto before = Open();
    Hub().PressButton("No_Such_Button");
    Frames(30);
    EXPECT_EQ(Open(), before);
    EXPECT_EQ(Balance(), 0);
}
} // namespace

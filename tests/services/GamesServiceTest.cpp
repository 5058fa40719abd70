#include "tests/promotion/EngagementTestSupport.h"

#include "gameplay/Records.h"
#include "platform/services/GamesServiceScreens.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/ServiceBanner.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "popups/AdButtons.h"
#include "promotion/AchievementChecks.h"
#include "screens/GameOverScreen.h"
#include "screens/HudScreen.h"
#include "screens/ScreenEvents.h"
#include "screens/UiRoot.h"
#include "services/GamesService.h"

namespace {
class Games : public EngagementTest {
  protected:
    void SetUp() override {
        EngagementTest::SetUp();
        ASSERT_TRUE(StartUntilMenu());
    }
    static GamesService& Manager() { return *GamesService::Current(); }
    static std::vector<std::string> Unlocked() {
        std::vector<std::string> ids;
        for (const AchievementStatus& a : LocalGamesService::Current().Achievements())
            if (a.unlocked) ids.push_back(a.definition.id);
        return ids;
    }
    static std::string Id(int slot) { return "veldrano.achievement." + std::to_string(slot + 1); }
    static void RunEnds(int best) {
        Records::SetBest(best);
        GameOverScreen::firstLoss = 1;
        ScreenEvents::achievementsMoment();
    }
    static std::string SignInLabel() {
        GameObject* o = GameObject::Find("BtnAct_SignInCaption");
        return o ? o->GetComponent<Text>()->text : std::string("(no label)");
    }
    int Logins() const {
        int n = 0;
        for (const auto& l : log.lines())
            n += l.text == "Login successful!";
        return n;
    }
};

TEST_F(Games, SignInStartsByItselfOncePerRunOfTheGameAndTheLabelFollows) {
    EXPECT_TRUE(Manager().Authenticating());
    EXPECT_EQ(SignInLabel(), "Sign In");
    Seconds(0.9);
    EXPECT_TRUE(Manager().Authenticated());
    EXPECT_EQ(SignInLabel(), "Sign Out");
    EXPECT_EQ(Logins(), 1);
    // Neither a new game scene nor a new start-up scene signs in again.
    SceneManager::LoadScene("Game");
    Seconds(1.0);
    Manager().SignOut();
    World::Get().LoadScene(kStartupSceneName);
    Seconds(2.0);
    SceneManager::LoadScene("Game");
    Frames(3);
    EXPECT_FALSE(GamesService::Current()->Authenticated());
    // Nor does any manager made later in the run.
    GameObject::Create("AnotherManager").AddComponent<GamesService>();
    Seconds(1.0);
    EXPECT_EQ(Logins(), 1);
    EXPECT_EQ(SignInLabel(), "Sign In");
}

TEST_F(Games, ASecondPressWhileSigningInDoesNothing) {
    Seconds(0.9);
    AdButtons::SignIn(); // signed in: signs out
    EXPECT_FALSE(Manager().Authenticated());
    AdButtons::SignIn();
    AdButtons::SignIn();
    EXPECT_TRUE(Manager().Authenticating());
    Seconds(0.9);
    EXPECT_TRUE(Manager().Authenticated());
    // One login is the automatic one and the other comes from the first of the two presses.
    EXPECT_EQ(Logins(), 2);
    EXPECT_FALSE(log.Contains("warning", "Ignoring repeated call to Authenticate()."));
}

TEST_F(Games, AFailedSignInSaysSoAndTheButtonsTryAgain) {
    Seconds(0.9);
    Manager().SignOut();
    LocalGamesService::Current().failSignIn = true;
    AdButtons::Leaderboard();
    Seconds(0.9);
    EXPECT_FALSE(Manager().Authenticated());
    EXPECT_TRUE(log.Contains("warning", "Failed to sign in with Google Play Games."));
    EXPECT_EQ(SignInLabel(), "Sign In");
    EXPECT_TRUE(GamesServiceScreens::Showing().empty());
    LocalGamesService::Current().failSignIn = false;
    AdButtons::Achievements();
    Seconds(0.9);
    EXPECT_TRUE(Manager().Authenticated());
}

TEST_F(Games, EarnedAchievementsAreSentOnceAndOnlyWhileSignedIn) {
    // Signed out at the end of a run: nothing reaches the service.
    RunEnds(12);
    EXPECT_TRUE(Unlocked().empty());
    Seconds(0.9);
    ASSERT_TRUE(Manager().Authenticated());
    // The next run that ends signed in sends what was earned.
    RunEnds(12);
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{Id(0), Id(1), Id(2)}));
    EXPECT_EQ(Manager().unlockedAchievements().size(), 3u);
    EXPECT_EQ(ServiceBanner::Showing(), "Achievement unlocked: First Roll");
    EXPECT_EQ(ServiceBanner::WaitingCount(), 2u);
    // Nothing new until the best reaches 20: nothing is even sent again.
    const int reports = LocalGamesService::Current().acceptedProgressReports();
    EXPECT_EQ(reports, 3);
    RunEnds(19);
    EXPECT_EQ(LocalGamesService::Current().acceptedProgressReports(), reports);
    EXPECT_EQ(Unlocked().size(), 3u);
    EXPECT_EQ(ServiceBanner::WaitingCount(), 2u);
    RunEnds(20);
    EXPECT_EQ(Unlocked().back(), Id(3));
}

TEST(AchievementSlots, EachThresholdEarnsItsSlot) {
    struct Case {
        int runs, best;
        std::vector<int> slots;
    };
    // Slot 0 depends on the number of runs alone: a best of 30 with no runs leaves it out, while
    // one run with a best of 4 earns it. The other slots follow the best score, so 4 is too low
    // for slot 1 and 5 earns it.
    const Case cases[] = {{0, 0, {}},
                          {1, 4, {0}},
                          {1, 5, {0, 1}},
                          {1, 12, {0, 1, 2}},
                          {0, 30, {1, 2, 3, 4}},
                          {1, 74, {0, 1, 2, 3, 4, 5, 6, 7}},
                          {2, 100, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}};
    for (const Case& c : cases)
        EXPECT_EQ(AchievementChecks::EarnedSlots(c.runs, c.best), c.slots) << c.runs << " " << c.best;
}

TEST_F(Games, AScoreNoHigherThanThePostedOneIsNotPosted) {
    Seconds(0.9);
    Manager().PostToLeaderboard(5);
    Manager().PostToLeaderboard(5);
    EXPECT_TRUE(log.Contains("warning", "Not reporting score, auth = True 5 <= 5"));
    Frames(2);
    EXPECT_EQ(LocalGamesService::Current().acceptedScorePosts(), 1);
}

TEST_F(Games, IncrementsWaitForASignedInFlush) {
    LocalGamesService::Current().Define({{"inc", "Roll on", "Roll 3 times", 3}}, {{"veldrano.best", "Best"}});
    Manager().IncrementAchievement("inc", 2);
    Manager().FlushAchievements(); // still signing in: they wait
    EXPECT_EQ(Manager().pendingIncrements().at("inc"), 2);
    Seconds(0.9);
    Manager().IncrementAchievement("inc", 1);
    Manager().ReportAllProgress();
    EXPECT_TRUE(Manager().pendingIncrements().empty());
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"inc"});
}

TEST_F(Games, TheServiceScreensOpenWhileSignedInAndTheBackKeyClosesThem) {
    AdButtons::Leaderboard(); // signing in already: ignored
    EXPECT_TRUE(GamesServiceScreens::Showing().empty());
    Seconds(0.9);
    AdButtons::Leaderboard();
    EXPECT_EQ(GamesServiceScreens::Showing(), "leaderboard");
    Frame();
    Input::KeyDown(KeyCode::Escape);
    World::Get().Frame();
    Input::KeyUp(KeyCode::Escape);
    Frames(2);
    EXPECT_TRUE(GamesServiceScreens::Showing().empty());
    AdButtons::Achievements();
    EXPECT_EQ(GamesServiceScreens::Showing(), "achievements");
    EXPECT_TRUE(UiEvents::ClickByName("GamesService_Close"));
    Frames(2);
    EXPECT_TRUE(GamesServiceScreens::Showing().empty());
    // A key tap (Enter, Space, a gamepad's A) presses its one control too.
    AdButtons::Leaderboard();
    Frame();
    Input::KeyTapDown(Input::mousePosition());
    World::Get().Frame();
    Input::KeyTapUp(Input::mousePosition());
    Frames(2);
    EXPECT_TRUE(GamesServiceScreens::Showing().empty());
    // The game's own controls take taps again.
    EXPECT_TRUE(UiEvents::ClickByName("BtnAct_LB"));
}
} // namespace

namespace {
TEST_F(Games, TheRunThatSetsANewBestCountsAtItsOwnGameOver) {
    Seconds(0.9);
    Records::SetBest(0);
    GameOverScreen::firstLoss = 1;
    UiRoot::Current()->hudScreen->score = 12; // stored as the best only as the game-over screen comes in
    ScreenEvents::achievementsMoment();
    Frames(2);
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{Id(0), Id(1), Id(2)}));
    const auto top = LocalGamesService::Current().TopScores("veldrano.best", 3);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].score, 12);
}
} // namespace

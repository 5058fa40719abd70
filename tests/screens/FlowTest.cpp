#include "../gameplay/GameSceneFixture.h"

#include "gameplay/Records.h"
#include "platform/app/Application.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "screens/GameOverScreen.h"
#include "screens/HomeScreen.h"
#include "screens/HudScreen.h"
#include "screens/PauseScreen.h"
#include "screens/UiRoot.h"

namespace {
// The real game scene with its UI, driven through its controls by name.
class Flow : public GameScene {
  protected:
    void SetUp() override {
        tween::Install();
        UiEvents::Install();
        BallRunner::reviveOffered = 0;
        BallRunner::cameFromRevive = false;
        GameScene::SetUp();
    }
    static UiRoot& Canvas() { return *UiRoot::Current(); }
    static bool Click(const char* name) { return UiEvents::ClickByName(name); }
    static GameState::State State() { return GameState::GetState(); }
    // Frames until cond holds (at most `seconds`); true if it did.
    static bool Until(const std::function<bool()>& cond, double seconds = 120.0) {
        for (int f = 0; f < static_cast<int>(seconds * 60.0); ++f) {
            if (cond()) return true;
            Frames(1);
        }
        return cond();
    }
    // Keeps the arrow of the corner ahead pointing the wrong way, so the next corner kills.
    static void SteerWrongUntilDead() {
        ASSERT_TRUE(Until([] {
            ArrowSteering& a = *PlayField::Current()->arrowSteering;
            const auto& p = PlayField::Current()->roadGenerator->points;
            if (a.currentArrow && !PlayField::Current()->ballRunner->isFirst &&
                glm::length(glm::normalize(p[1] - p[0]) - a.GetDirect()) < 1e-5f)
                a.pointsToFirstWay = !a.pointsToFirstWay;
            return PlayField::Current()->ballRunner->isDead;
        }));
    }
    static void Play() {
        ASSERT_TRUE(Click("TapToPlay"));
        Frames(10); // the press feedback runs the action
        ASSERT_EQ(State(), GameState::State::Ingame);
    }
    static bool Shown(const char* name) {
        GameObject* o = GameObject::Find(name);
        return o && o->activeInHierarchy();
    }
};

TEST_F(Flow, DeathsAlternateBetweenReviveOfferAndFallAcrossRebuilds) {
    Play();
    SteerWrongUntilDead();
    EXPECT_TRUE(Shown("RevivePopUp"));
    EXPECT_EQ(State(), GameState::State::Ingame); // the offer is up while still in game
    // Watching the video (granted at once without the ads layer) rebuilds the scene.
    ASSERT_TRUE(Click("BtnAct_CallRewardVideo"));
    Frames(12);
    EXPECT_TRUE(BallRunner::cameFromRevive || Shown("CountingObj"));
    EXPECT_TRUE(Shown("CountingObj"));
    EXPECT_EQ(State(), GameState::State::Home); // during the countdown
    Frames(4 * 60 + 5);
    EXPECT_FALSE(Shown("CountingObj"));
    EXPECT_EQ(State(), GameState::State::Ingame);
    // The next death falls at once: no offer, the game-over screen follows.
    SteerWrongUntilDead();
    EXPECT_FALSE(Shown("RevivePopUp"));
    EXPECT_TRUE(Until([] { return GameState::GetState() == GameState::State::GameOver; }, 5.0));
}

TEST_F(Flow, RevivedRunKeepsItsScoreAndCountsOn) {
    Play();
    // Pass a few corners, then die.
    ASSERT_TRUE(Until([] { return Canvas().hudScreen->score >= 2 || Ball().isDead; }));
    const bool diedEarly = Ball().isDead;
    if (!diedEarly) SteerWrongUntilDead();
    const int kept = Canvas().hudScreen->score;
    ASSERT_TRUE(Click("BtnAct_CallRewardVideo"));
    Frames(12);
    EXPECT_EQ(Canvas().hudScreen->score, kept);
    Frames(4 * 60 + 5);
    ASSERT_TRUE(Until([&] { return Canvas().hudScreen->score > kept || Ball().isDead; }));
    if (!Ball().isDead) {
        EXPECT_EQ(Canvas().hudScreen->score, kept + 1);
    }
    EXPECT_FALSE(BallRunner::cameFromRevive); // handed over: later rebuilds start without it
}

TEST_F(Flow, DecliningTheOfferPlaysTheFallAndTheScreenTakesTapsAfterItsAnimation) {
    Play();
    SteerWrongUntilDead();
    ASSERT_TRUE(Click("Revive_Out"));
    Frames(10);
    EXPECT_FALSE(Shown("RevivePopUp"));
    ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::Waiting; }, 3.0));
    EXPECT_FALSE(Ball().gameObject().GetComponent<MeshRenderer>()->enabled); // it burst
    // From GameOver: 1.5 s of animation before the restart control takes taps.
    Frames(60); // 1.0 s
    EXPECT_FALSE(Click("MidleTryAgain"));
    EXPECT_EQ(State(), GameState::State::Waiting);
    Frames(35);
    EXPECT_EQ(State(), GameState::State::GameOver);
    EXPECT_TRUE(Click("MidleTryAgain"));
}

TEST_F(Flow, TryAgainStartsANewRunAtScoreZeroWithoutCountdown) {
    BallRunner::reviveOffered = 1; // the first death falls at once
    Play();
    SteerWrongUntilDead();
    ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::GameOver; }, 5.0));
    ASSERT_TRUE(Click("MidleTryAgain"));
    Frames(12);
    EXPECT_EQ(State(), GameState::State::Ingame);
    EXPECT_EQ(Canvas().hudScreen->score, 0);
    EXPECT_FALSE(Shown("CountingObj"));
    EXPECT_FALSE(Shown("HomeScreen"));
    EXPECT_TRUE(Shown("HudScreen"));
    EXPECT_FALSE(Ball().isFirst); // rolling
}

TEST_F(Flow, NewBestIsStoredOnlyWhenStrictlyGreater) {
    struct Case {
        int stored, score, expected;
    };
    for (const Case c : {Case{0, 0, 0}, Case{5, 5, 5}, Case{5, 3, 5}, Case{5, 9, 9}}) {
        Records::SetBest(c.stored);
        World::Get().LoadSceneNow("Game");
        Frames(2);
        Canvas().hudScreen->score = c.score;
        Canvas().gameOverScreen->GameOver();
        Frames(100);
        EXPECT_EQ(Records::GetBest(), c.expected) << c.stored << " vs " << c.score;
        EXPECT_EQ(Canvas().gameOverScreen->bestText->text, std::to_string(c.expected));
    }
}

TEST_F(Flow, GameOverCounterWrapsOnTheFifthGameOver) {
    for (int i = 0; i < 5; ++i)
        Canvas().gameOverScreen->GameOver();
    EXPECT_EQ(Records::GetTimer(), 0);
    Canvas().gameOverScreen->GameOver();
    EXPECT_EQ(Records::GetTimer(), 1);
}

TEST_F(Flow, BackKeyPerState) {
    auto back = [] {
        Time::Advance(1.0 / 60.0, Time::realtimeSinceStartup() + 1.0 / 60.0);
        Input::BeginFrame();
        Input::KeyDown(KeyCode::Escape);
        World::Get().Frame();
        Input::KeyUp(KeyCode::Escape);
    };
    back(); // home: nothing
    Frames(30);
    EXPECT_EQ(State(), GameState::State::Home);
    Play();
    back(); // in game: pause, at the fader's midpoint
    EXPECT_EQ(State(), GameState::State::Ingame);
    Frames(30);
    EXPECT_EQ(State(), GameState::State::Pause);
    back(); // paused: nothing
    Frames(60);
    EXPECT_EQ(State(), GameState::State::Pause);
    ASSERT_TRUE(Click("UnPause"));
    Frames(40);
    EXPECT_EQ(State(), GameState::State::Ingame);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    BallRunner::reviveOffered = 1;
    SteerWrongUntilDead();
    ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::Waiting; }, 3.0));
    back(); // game over still animating: nothing
    Frames(5);
    EXPECT_EQ(State(), GameState::State::Waiting);
    ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::GameOver; }, 3.0));
    back(); // game over: home through the fader, onto a fresh road
    Frames(40);
    EXPECT_EQ(State(), GameState::State::Home);
    EXPECT_TRUE(Shown("HomeScreen"));
    EXPECT_TRUE(Ball().isFirst);
}

TEST_F(Flow, PauseFreezesAtTheFaderMidpointAndTheFadeBackCompletesWhilePaused) {
    Play();
    ASSERT_TRUE(Click("Pause"));
    Frames(10); // press feedback, then the fade towards black (0.3 s)
    EXPECT_EQ(State(), GameState::State::Ingame);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::Pause; }, 1.0));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown("PauseScreen"));
    Frames(30); // the fade back runs on unscaled time
    EXPECT_FALSE(Shown("FadeImage"));
    const Vector3 carrier = Ball().transform().parent()->position();
    Frames(60);
    EXPECT_EQ(Ball().transform().parent()->position(), carrier); // frozen
}
TEST_F(Flow, PressingThePauseControlDoesNotFlipTheArrow) {
    Play();
    Frames(30);
    const Vector3 before = Arrows().GetDirect();
    RectTransform* pause = GameObject::Find("Pause")->GetComponent<RectTransform>();
    const Vector2 at = pause->screenRect().center();
    Time::Advance(1.0 / 60.0, Time::realtimeSinceStartup() + 1.0 / 60.0);
    Input::BeginFrame();
    Input::PointerDown(at);
    World::Get().Frame();
    EXPECT_EQ(Arrows().GetDirect(), before);
    Time::Advance(1.0 / 60.0, Time::realtimeSinceStartup() + 1.0 / 60.0);
    Input::BeginFrame();
    Input::PointerUp(at);
    World::Get().Frame();
    EXPECT_TRUE(Until([] { return GameState::GetState() == GameState::State::Pause; }, 1.0));
}
TEST_F(Flow, HomeFadesOutThenTheRebuiltSceneFadesInFromBlack) {
    BallRunner::reviveOffered = 1;
    Play();
    SteerWrongUntilDead();
    ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::GameOver; }, 5.0));
    ASSERT_TRUE(Click("HomeButton"));
    ASSERT_TRUE(Until([] { return Shown("HomeScreen") && Ball().isFirst; }, 2.0));
    Frames(1);                       // the rebuilt scene's first frame
    EXPECT_TRUE(Shown("FadeImage")); // it starts covered
    Frames(25);
    EXPECT_FALSE(Shown("FadeImage"));
}
TEST_F(Flow, EnterPressesThePlayControlOnTheHomeScreen) {
    Time::Advance(1.0 / 60.0, Time::realtimeSinceStartup() + 1.0 / 60.0);
    Input::BeginFrame();
    Input::KeyDown(KeyCode::Return);
    Input::KeyTapDown(Input::mousePosition());
    World::Get().Frame();
    Input::KeyUp(KeyCode::Return);
    Input::KeyTapUp(Input::mousePosition());
    Frames(10);
    EXPECT_EQ(State(), GameState::State::Ingame);
}
// A key tap (Space, Enter, a pad's A or Start) in one frame, at the pointer's place.
void KeyTap() {
    Time::Advance(1.0 / 60.0, Time::realtimeSinceStartup() + 1.0 / 60.0);
    Input::BeginFrame();
    Input::KeyTapDown(Input::mousePosition());
    World::Get().Frame();
    Time::Advance(1.0 / 60.0, Time::realtimeSinceStartup() + 1.0 / 60.0);
    Input::BeginFrame();
    Input::KeyTapUp(Input::mousePosition());
    World::Get().Frame();
}

// The centre of a control's rectangle in screen pixels.
Vector2 PlaceOf(const char* name) {
    GameObject* o = GameObject::Find(name);
    if (!o) return Vector2(0.0f);
    for (int y = 0; y < Screen::height(); y += 8)
        for (int x = 0; x < Screen::width(); x += 8)
            if (UiEvents::RaycastObject({static_cast<float>(x), static_cast<float>(y)}) == o)
                return {static_cast<float>(x) + 4.0f, static_cast<float>(y) + 4.0f};
    return Vector2(-1.0f);
}

TEST_F(Flow, AKeyTapOverThePauseControlTurnsTheArrowWhileAClickThereStillPauses) {
    Play();
    ASSERT_TRUE(Until([] { return PlayField::Current()->arrowSteering->currentArrow != nullptr; }, 5.0));
    const Vector2 pause = PlaceOf("Pause");
    ASSERT_GE(pause.x, 0.0f) << "the pause control is on screen";
    Input::PointerMove(pause);
    ArrowSteering& arrows = *PlayField::Current()->arrowSteering;
    ASSERT_TRUE(Until([&arrows] { return arrows.currentArrow && !arrows.currentArrow->rotating; }, 5.0));
    const bool before = arrows.pointsToFirstWay;
    KeyTap();
    EXPECT_NE(arrows.pointsToFirstWay, before);
    Frames(30);
    EXPECT_FALSE(Shown("PauseScreen"));
    EXPECT_EQ(State(), GameState::State::Ingame);

    // A real click on the same spot is the control's.
    Time::Advance(1.0 / 60.0, Time::realtimeSinceStartup() + 1.0 / 60.0);
    Input::BeginFrame();
    Input::PointerDown(pause);
    World::Get().Frame();
    Input::BeginFrame();
    Input::PointerUp(pause);
    World::Get().Frame();
    EXPECT_TRUE(Until([] { return GameState::GetState() == GameState::State::Pause; }, 2.0));
}

TEST_F(Flow, AKeyTapOnTheReviveOfferChoosesNothing) {
    Play();
    SteerWrongUntilDead();
    ASSERT_TRUE(Shown("RevivePopUp"));
    // The pointer rests on the watch control; the tap is not a click on it.
    const Vector2 watch = PlaceOf("BtnAct_CallRewardVideo");
    ASSERT_GE(watch.x, 0.0f);
    Input::PointerMove(watch);
    KeyTap();
    Frames(30);
    EXPECT_TRUE(Shown("RevivePopUp"));
    EXPECT_FALSE(BallRunner::cameFromRevive);
}

TEST_F(Flow, AKeyTapRestartsFromTheGameOverScreenWhereverThePointerRests) {
    Play();
    SteerWrongUntilDead();
    ASSERT_TRUE(Click("Revive_Out"));
    ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::GameOver; }, 10.0));
    // Over the home control: a key tap is still the restart.
    Input::PointerMove(PlaceOf("HomeButton"));
    KeyTap();
    EXPECT_TRUE(Until([] { return GameState::GetState() == GameState::State::Ingame; }, 3.0));
    EXPECT_FALSE(Shown("HomeScreen"));
}
// The Back key in one frame.
void Back() {
    Time::Advance(1.0 / 60.0, Time::realtimeSinceStartup() + 1.0 / 60.0);
    Input::BeginFrame();
    Input::KeyDown(KeyCode::Escape);
    World::Get().Frame();
    Input::KeyUp(KeyCode::Escape);
}

TEST_F(Flow, ThePauseScreensHomeAndRestartGoThroughTheFaderToTheGameOverScreensRebuilds) {
    struct Case {
        const char* control;
        bool homeShown;
        GameState::State state;
    };
    for (const Case& c :
         {Case{"GoHome", true, GameState::State::Home}, Case{"Restart", false, GameState::State::Ingame}}) {
        Play();
        Frames(60);
        const int builds = HomeScreen::timesHomeShown; // one more with every rebuild
        Canvas().pauseScreen->PauseGame();
        ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::Pause; }, 2.0));
        Frames(30);
        ASSERT_TRUE(Click(c.control)) << c.control;
        Frames(5);
        EXPECT_TRUE(Shown("FadeImage")) << c.control; // through the fader
        ASSERT_TRUE(Until([] { return !Shown("PauseScreen"); }, 2.0)) << c.control;
        Frames(30);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(Shown("HomeScreen"), c.homeShown) << c.control;
        EXPECT_EQ(State(), c.state) << c.control;
        EXPECT_EQ(HomeScreen::timesHomeShown, builds + 1) << c.control; // a fresh scene
        EXPECT_EQ(Canvas().hudScreen->score, 0) << c.control;
        if (!c.homeShown) {
            // Back home for the next case.
            Canvas().pauseScreen->PauseGame();
            ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::Pause; }, 2.0));
            ASSERT_TRUE(Click("GoHome"));
            ASSERT_TRUE(Until(
                [] { return Shown("HomeScreen") && GameState::GetState() == GameState::State::Home; }, 3.0));
        }
    }
}

TEST_F(Flow, ThePauseScreensSoundSwitchIsTheHomeScreensSwitch) {
    Play();
    Canvas().pauseScreen->PauseGame();
    ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::Pause; }, 2.0));
    ASSERT_EQ(Records::GetSound(), 1);
    ASSERT_TRUE(Click("Sound"));
    Frames(10);
    EXPECT_EQ(Records::GetSound(), 0);
    EXPECT_FALSE(Canvas().homeScreen->soundOn);
    ASSERT_EQ(Canvas().homeScreen->moreSoundImages.size(), 1u);
    EXPECT_EQ(Canvas().homeScreen->moreSoundImages[0]->sprite.codepoint,
              Canvas().homeScreen->soundOffSprite.codepoint);
}

TEST_F(Flow, BackOnTheHomeScreenAsksQuitAndOnlyYesQuits) {
    Application::ClearQuitRequest();
    Back();
    Frames(40); // the prompt springs in
    ASSERT_TRUE(Shown("QuitPopUp"));
    // While it asks, a key tap does not start a run under it.
    KeyTap();
    Frames(10);
    EXPECT_EQ(State(), GameState::State::Home);
    Back(); // Back again: no
    Frames(2);
    EXPECT_FALSE(Shown("QuitPopUp"));
    Back();
    Frames(40);
    ASSERT_TRUE(Click("QuitNo"));
    Frames(10);
    EXPECT_FALSE(Shown("QuitPopUp"));
    EXPECT_FALSE(Application::quitRequested());
    Back();
    Frames(40);
    ASSERT_TRUE(Click("QuitYes"));
    Frames(10);
    EXPECT_TRUE(Application::quitRequested());
    Application::ClearQuitRequest();

    // The home screen's own quit control.
    ASSERT_TRUE(Click("Quit"));
    Frames(10);
    EXPECT_TRUE(Application::quitRequested());
    Application::ClearQuitRequest();
}

TEST_F(Flow, BackDuringAReviveCountdownAsksNothing) {
    Play();
    SteerWrongUntilDead();
    ASSERT_TRUE(Click("BtnAct_CallRewardVideo"));
    ASSERT_TRUE(Until([] { return Shown("CountingObj"); }, 2.0));
    ASSERT_EQ(State(), GameState::State::Home);
    Back();
    Frames(40);
    EXPECT_FALSE(Shown("QuitPopUp"));
}
} // namespace

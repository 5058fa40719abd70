#include "tests/gameplay/GameSceneFixture.h"

#include "effects/ButtonPress.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/Records.h"
#include "gameplay/StateEvents.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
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
#include "screens/ScreenEvents.h"
#include "screens/UiRoot.h"
#include "tests/support/FrameStepping.h"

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
        sceneLoads = 0;
        loadListener_ = World::Get().AddSceneLoadedListener([](const std::string&) { ++sceneLoads; });
    }
    void TearDown() override {
        World::Get().RemoveSceneLoadedListener(loadListener_);
        GameScene::TearDown();
    }
    static inline int sceneLoads = 0;
    int loadListener_ = 0;
    // Frames until the game scene has been rebuilt and has had its first frame.
    static bool Rebuilt(double seconds) {
        const int before = sceneLoads;
        const bool loaded = Until([before] { return sceneLoads > before; }, seconds);
        Frames(1);
        return loaded;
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
    // One frame with a key going down in it.
    static void Key(KeyCode k) {
        StepFrame(kFrameStep, [&] { Input::KeyDown(k); });
        Input::KeyUp(k);
    }
    // A real tap at a pixel: down in one frame, up in the next.
    static void TapAt(Vector2 pixel) {
        StepFrame(kFrameStep, [&] { Input::PointerDown(pixel); });
        StepFrame(kFrameStep, [&] { Input::PointerUp(pixel); });
    }
    static Vector2 CentreOf(const char* name) {
        GameObject* o = GameObject::Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<RectTransform>()->screenRect().center() : Vector2(0.0f);
    }
    // Frames with the built-in player steering.
    static void Steer(int frames) {
        for (int f = 0; f < frames; ++f) {
            StepFrame(kFrameStep, [&] { AutoPlayer::Step(); });
        }
    }
    // A run that passes `corners` corners, dies at the next one and earns the revive: returns
    // after the first frame of the rebuilt scene, with the score it had.
    static int EarnRevive(int corners) {
        Play();
        for (int f = 0; f < 60 * 60 && Canvas().hudScreen->score < corners; ++f)
            Steer(1);
        EXPECT_EQ(Canvas().hudScreen->score, corners);
        SteerWrongUntilDead();
        const int kept = Canvas().hudScreen->score;
        EXPECT_TRUE(Shown("RevivePopUp"));
        EXPECT_TRUE(Click("BtnAct_CallRewardVideo"));
        EXPECT_TRUE(Rebuilt(2.0));
        return kept;
    }
    // Counts the log lines with this text while it lives.
    struct LogCount {
        int count = 0;
        int id;
        explicit LogCount(std::string text)
            : id(Log::AddListener(
                  [this, text](std::string_view, std::string_view line) { count += line == text; })) {}
        ~LogCount() { Log::RemoveListener(id); }
    };
    // The global states entered while it lives.
    struct StatesSeen {
        static inline std::vector<GameState::State>* seen = nullptr;
        std::vector<GameState::State> states;
        StatesSeen() {
            seen = &states;
            StateEvents::onChange = [](GameState::State, GameState::State to) { seen->push_back(to); };
        }
        ~StatesSeen() {
            StateEvents::onChange = {};
            seen = nullptr;
        }
    };
};

TEST_F(Flow, DeathsAlternateBetweenReviveOfferAndFallAcrossRebuilds) {
    Play();
    SteerWrongUntilDead();
    EXPECT_TRUE(Shown("RevivePopUp"));
    EXPECT_EQ(State(), GameState::State::Ingame); // the offer is up while still in game
    // Watching the video (granted at once without the ads layer) rebuilds the scene.
    ASSERT_TRUE(Click("BtnAct_CallRewardVideo"));
    Frames(12);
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

TEST_F(Flow, RevivedRunCountsDownFourSecondsUnderTheHudThenCountsOnFromTheKeptScore) {
    const int kept = EarnRevive(3);
    ASSERT_EQ(kept, 3);
    // The countdown: the HUD with the kept score, and neither the home screen nor a rolling ball.
    const double countdownFrom = Time::time();
    Frames(1);
    EXPECT_TRUE(Shown("CountingObj"));
    EXPECT_TRUE(Shown("HudScreen"));
    EXPECT_FALSE(Shown("HomeScreen"));
    EXPECT_EQ(Canvas().hudScreen->scoreText->text, "3");
    ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::Ingame; }, 5.0));
    EXPECT_NEAR(Time::time() - countdownFrom, 4.0, 1.5 / 60.0);
    EXPECT_FALSE(Shown("CountingObj"));
    EXPECT_FALSE(BallRunner::cameFromRevive); // handed over: later rebuilds start without it
    // The first corner of the revived run is judged, and its point goes on top of the kept score.
    for (int f = 0; f < 60 * 10 && Canvas().hudScreen->score == kept; ++f)
        Steer(1);
    EXPECT_EQ(Canvas().hudScreen->score, kept + 1);
    EXPECT_EQ(Canvas().hudScreen->scoreText->text, "4");
    EXPECT_FALSE(Ball().isDead);
}

TEST_F(Flow, AfterAnEarnedReviveTheHomeScreenStaysHiddenAndInertUntilTheNextRebuild) {
    // Where the home screen's controls sit (the same in every build of the scene).
    const Vector2 play = CentreOf("TapToPlay"), sound = CentreOf("Sound");
    EarnRevive(1);
    LogCount runsStarted("Middle");
    // The home screen's tap rule, once the popups layer is in, would set the state to Home.
    ScreenEvents::dailyBonusPageIdle.Set([] { return true; });
    const auto tryTheHomeControls = [&] {
        EXPECT_FALSE(Shown("HomeScreen"));
        EXPECT_FALSE(Click("TapToPlay"));
        EXPECT_FALSE(Click("Sound"));
        EXPECT_FALSE(Click("Language"));
        Key(KeyCode::Space);
        Key(KeyCode::Return);
        TapAt(play);
    };
    Frames(30);
    tryTheHomeControls(); // during the countdown
    EXPECT_EQ(State(), GameState::State::Home);
    ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::Ingame; }, 5.0));
    Frames(30);
    tryTheHomeControls(); // in the revived run
    EXPECT_EQ(State(), GameState::State::Ingame);
    EXPECT_EQ(runsStarted.count, 0) << "a second run on the same ball";
    // The top right is the HUD's pause control again, not the home screen's sound switch.
    TapAt(sound);
    EXPECT_TRUE(Until([] { return GameState::GetState() == GameState::State::Pause; }, 1.0));
    EXPECT_EQ(Records::GetSound(), 1);
    ASSERT_TRUE(Click("UnPause"));
    ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::Ingame; }, 1.0));
    // Its game-over screen shows over the HUD alone.
    SteerWrongUntilDead();
    ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::GameOver; }, 5.0));
    EXPECT_FALSE(Shown("HomeScreen"));
    EXPECT_TRUE(Shown("GameOverScreen"));
    ScreenEvents::dailyBonusPageIdle.Clear();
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
        StepFrame(kFrameStep, [&] { Input::KeyDown(KeyCode::Escape); });
        Input::KeyUp(KeyCode::Escape);
    };
    back(); // home: the quit question, and Back again answers it no
    Frames(30);
    EXPECT_EQ(State(), GameState::State::Home);
    EXPECT_TRUE(Shown("QuitPopUp"));
    back();
    Frames(8); // the press feedback of its no
    EXPECT_FALSE(Shown("QuitPopUp"));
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
    StepFrame(kFrameStep, [&] { Input::PointerDown(at); });
    EXPECT_EQ(Arrows().GetDirect(), before);
    StepFrame(kFrameStep, [&] { Input::PointerUp(at); });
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
    StepFrame(kFrameStep, [&] { Input::KeyDown(KeyCode::Return); });
    Input::KeyUp(KeyCode::Return);
    Frames(10);
    EXPECT_EQ(State(), GameState::State::Ingame);
}

TEST_F(Flow, APauseAskedForAsTheRunEndsIsNotMadeOnceTheGameOverScreenHasCome) {
    struct Case {
        const char* name;
        void (*ask)();
    };
    const Case cases[] = {
        {"Back key", [] { Key(KeyCode::Escape); }},
        {"pause control", [] { EXPECT_TRUE(Click("Pause")); }},
        {"focus loss", [] { Canvas().PauseForFocusLoss(); }},
    };
    for (const Case& c : cases) {
        World::Get().LoadSceneNow("Game");
        Frames(2);
        BallRunner::reviveOffered = 1; // the death falls at once
        Play();
        SteerWrongUntilDead();
        // The ball bursts at the end of its fall, 0.1 s before the game-over screen comes.
        ASSERT_TRUE(Until([] { return !Ball().gameObject().GetComponent<MeshRenderer>()->enabled; }, 2.0));
        StatesSeen states;
        c.ask();
        ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::Waiting; }, 1.0)) << c.name;
        const double waitingFrom = Time::unscaledTime();
        ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::GameOver; }, 5.0)) << c.name;
        // The animation ran its 1.5 s unfrozen, and no pause came over it.
        EXPECT_NEAR(Time::unscaledTime() - waitingFrom, 1.5, 1.5 / 60.0) << c.name;
        Frames(60);
        const std::vector<GameState::State> expected = {GameState::State::Waiting,
                                                        GameState::State::GameOver};
        EXPECT_EQ(states.states, expected) << c.name;
        EXPECT_FALSE(Shown("PauseScreen")) << c.name;
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        // Back on the game-over screen goes home.
        Key(KeyCode::Escape);
        EXPECT_TRUE(
            Until([] { return GameState::GetState() == GameState::State::Home && Shown("HomeScreen"); }, 2.0))
            << c.name;
    }
}

TEST_F(Flow, ThePauseOfAReviveCountdownResumesIntoTheCountdown) {
    EarnRevive(0);
    const double countdownFrom = Time::time();
    Frames(60);
    Key(KeyCode::Escape); // the Back key does nothing during the countdown
    Frames(30);
    EXPECT_EQ(State(), GameState::State::Home);
    // Losing the focus pauses it, and it stays paused however long the player is away.
    Canvas().PauseForFocusLoss();
    ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::Pause; }, 1.0));
    Frames(10 * 60);
    EXPECT_EQ(State(), GameState::State::Pause);
    EXPECT_TRUE(Shown("CountingObj"));
    EXPECT_TRUE(Ball().isFirst); // not rolling
    ASSERT_TRUE(Click("UnPause"));
    ASSERT_TRUE(Until([] { return !Shown("PauseScreen"); }, 1.0));
    EXPECT_EQ(State(), GameState::State::Home);
    EXPECT_TRUE(Shown("CountingObj"));
    // The countdown goes on where it stopped: 4 s of game time in all.
    ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::Ingame; }, 5.0));
    EXPECT_NEAR(Time::time() - countdownFrom, 4.0, 1.5 / 60.0);
    EXPECT_FALSE(Shown("CountingObj"));
}

TEST_F(Flow, FocusLossPausesARunAndNothingElse) {
    struct Case {
        const char* name;
        void (*arrange)();
        bool pauses;
    };
    const Case cases[] = {
        {"home screen", [] {}, false},
        {"run", [] { Play(); }, true},
        {"game over",
         [] {
             BallRunner::reviveOffered = 1;
             Play();
             SteerWrongUntilDead();
             ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::GameOver; }, 5.0));
         },
         false},
    };
    for (const Case& c : cases) {
        World::Get().LoadSceneNow("Game");
        Frames(2);
        c.arrange();
        const GameState::State before = State();
        Canvas().PauseForFocusLoss();
        Frames(40);
        EXPECT_EQ(State(), c.pauses ? GameState::State::Pause : before) << c.name;
        EXPECT_EQ(Shown("PauseScreen"), c.pauses) << c.name;
        if (!c.pauses) continue;
        ASSERT_TRUE(Click("UnPause"));
        Frames(40);
        EXPECT_EQ(State(), before) << c.name; // resuming returns to the state the pause left
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST_F(Flow, KeysPressNoControlWhileTheFaderCoversIt) {
    for (const KeyCode key : {KeyCode::Space, KeyCode::Return}) {
        World::Get().LoadSceneNow("Game");
        Frames(2);
        BallRunner::reviveOffered = 1;
        Play();
        SteerWrongUntilDead();
        ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::GameOver; }, 5.0));
        // Home is chosen; while the screen fades, the try-again key must not win over it.
        ASSERT_TRUE(Click("HomeButton"));
        ASSERT_TRUE(Until([] { return Shown("FadeImage"); }, 1.0));
        Key(key);
        ASSERT_TRUE(Until([] { return Shown("HomeScreen") && Ball().isFirst; }, 2.0));
        Frames(2); // the rebuilt scene starts covered: a key then is no tap on the play control
        Key(key);
        Frames(30);
        EXPECT_EQ(State(), GameState::State::Home);
        EXPECT_TRUE(Ball().isFirst);
        // Uncovered, the key presses the play control again.
        ASSERT_TRUE(Until([] { return !Shown("FadeImage"); }, 1.0));
        Key(key);
        Frames(10);
        EXPECT_EQ(State(), GameState::State::Ingame);
    }
}

TEST_F(Flow, SpaceAndEnterPressTheControlOfTheScreenOnShow) {
    struct Case {
        const char* name;
        void (*arrange)();
        GameState::State after; // once the key's control has acted
    };
    const Case cases[] = {
        {"home: play", [] {}, GameState::State::Ingame},
        {"pause: resume",
         [] {
             Play();
             Key(KeyCode::Escape);
             ASSERT_TRUE(
                 Until([] { return GameState::GetState() == GameState::State::Pause && !Shown("FadeImage"); },
                       2.0));
         },
         GameState::State::Ingame},
        {"game over: try again",
         [] {
             BallRunner::reviveOffered = 1;
             Play();
             SteerWrongUntilDead();
             ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::GameOver; }, 5.0));
         },
         GameState::State::Ingame},
    };
    for (const KeyCode key : {KeyCode::Space, KeyCode::Return}) {
        for (const Case& c : cases) {
            World::Get().LoadSceneNow("Game");
            Frames(2);
            c.arrange();
            Key(key);
            Frames(45);
            EXPECT_EQ(State(), c.after) << c.name;
            EXPECT_FALSE(Shown("PauseScreen")) << c.name;
            EXPECT_FALSE(Shown("GameOverScreen")) << c.name;
            EXPECT_FALSE(Ball().isFirst) << c.name; // rolling
        }
    }
}

TEST_F(Flow, EveryRebuildResetsTheUiOnce) {
    int menuAds = 0;
    const int counting = ScreenEvents::adBreak.Connect(
        [&menuAds](const char* page, float, int) { menuAds += std::string_view(page) == "Menu"; });
    struct Case {
        const char* name;
        void (*leave)(); // from a game-over screen (or, for the revive, an offer)
        int menuAds;
    };
    const Case cases[] = {
        {"home control", [] { ASSERT_TRUE(Click("HomeButton")); }, 1},
        {"Back key", [] { Key(KeyCode::Escape); }, 1},
        {"try again", [] { ASSERT_TRUE(Click("MidleTryAgain")); }, 1},
        {"earned revive", [] { ASSERT_TRUE(Click("BtnAct_CallRewardVideo")); }, 0},
    };
    for (const Case& c : cases) {
        World::Get().LoadSceneNow("Game");
        Frames(2);
        const bool revive = std::string_view(c.name) == "earned revive";
        BallRunner::reviveOffered = revive ? 0 : 1;
        Play();
        SteerWrongUntilDead();
        if (!revive) {
            ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::GameOver; }, 5.0));
        }
        menuAds = 0;
        c.leave();
        ASSERT_TRUE(Rebuilt(2.0)) << c.name;
        Frames(60);
        EXPECT_EQ(menuAds, c.menuAds) << c.name;
    }
    ScreenEvents::adBreak.Disconnect(counting);
}

TEST_F(Flow, TheRKeyRestartsTheBallOnlyInDeveloperMode) {
    // The score of 20 s of steered play after an R in its first second, against the same run
    // without it.
    const auto scoreAfter = [](bool pressR) {
        Random::InitState(9);
        World::Get().LoadSceneNow("Game");
        Frames(2);
        Play();
        Steer(30);
        if (pressR) Key(KeyCode::R);
        Steer(20 * 60);
        return Canvas().hudScreen->score;
    };
    const auto rollsFromHome = [] {
        World::Get().LoadSceneNow("Game");
        Frames(2);
        Key(KeyCode::R);
        Frames(60);
        return !Ball().isFirst;
    };
    const int plain = scoreAfter(false);
    ASSERT_GT(plain, 5);
    EXPECT_EQ(scoreAfter(true), plain);
    EXPECT_FALSE(rollsFromHome());
    Application::SetDeveloperMode(true);
    EXPECT_TRUE(rollsFromHome());
    Application::SetDeveloperMode(false);
}
// A key tap (Space, Enter, a pad's A or Start) in one frame, at the pointer's place.
void KeyTap() {
    StepFrame(kFrameStep, [&] { Input::KeyTapDown(Input::mousePosition()); });
    StepFrame(kFrameStep, [&] { Input::KeyTapUp(Input::mousePosition()); });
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
    StepFrame(kFrameStep, [&] { Input::PointerDown(pause); });
    Input::BeginFrame();
    Input::PointerUp(pause);
    World::Get().Frame();
    EXPECT_TRUE(Until([] { return GameState::GetState() == GameState::State::Pause; }, 2.0));
}

void Back();

// The revive offer is a layer: a key tap takes its video. Back pauses with the offer hidden until
// the resume; at no frame are the controls of both on screen.
TEST_F(Flow, OnTheReviveOfferAKeyTapRevivesAndBackPausesWithTheOfferHiddenUntilTheResume) {
    auto controlsShown = [](const char* layer) {
        GameObject* root = GameObject::Find(layer);
        if (!root) return false;
        for (const auto& o : World::Get().objects())
            if (o->activeInHierarchy() && o->GetComponent<ButtonPress>() &&
                o->transform().IsChildOf(root->transform()))
                return true;
        return false;
    };
    auto oneLayerAtMost = [&] { EXPECT_FALSE(controlsShown("RevivePopUp") && controlsShown("PauseScreen")); };
    Play();
    SteerWrongUntilDead();
    ASSERT_TRUE(Shown("RevivePopUp"));
    Back();
    for (int f = 0; f < 40; ++f, Frames(1))
        oneLayerAtMost();
    EXPECT_EQ(State(), GameState::State::Pause);
    EXPECT_TRUE(Shown("PauseScreen"));
    EXPECT_FALSE(Shown("RevivePopUp"));
    Back(); // paused: nothing
    Frames(20);
    EXPECT_EQ(State(), GameState::State::Pause);
    ASSERT_TRUE(Click("UnPause"));
    for (int f = 0; f < 40; ++f, Frames(1))
        oneLayerAtMost();
    EXPECT_EQ(State(), GameState::State::Ingame);
    EXPECT_TRUE(Shown("RevivePopUp"));
    EXPECT_FALSE(Shown("PauseScreen"));
    // The pointer rests elsewhere; the key tap presses the video control all the same.
    Input::PointerMove({5.0f, 5.0f});
    KeyTap();
    EXPECT_TRUE(Rebuilt(2.0));
    EXPECT_TRUE(BallRunner::cameFromRevive);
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
    StepFrame(kFrameStep, [&] { Input::KeyDown(KeyCode::Escape); });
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
    // While it asks, a key tap answers it (yes), and starts no run under it.
    KeyTap();
    Frames(10);
    EXPECT_EQ(State(), GameState::State::Home);
    EXPECT_TRUE(Application::quitRequested());
    Application::ClearQuitRequest();
    Back();    // Back again: no
    Frames(8); // the press feedback of its no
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

// A page in the browser: closed with its tab, never by the game.
class FlowWithoutQuit : public Flow {
  protected:
    void SetUp() override {
        Application::SetCanQuitOverride(false);
        Flow::SetUp();
    }
    void TearDown() override {
        Flow::TearDown();
        Application::SetCanQuitOverride(std::nullopt);
    }
};

TEST_F(FlowWithoutQuit, HomeHasNoQuitControlAndBackThereDoesNothing) {
    Application::ClearQuitRequest();
    EXPECT_FALSE(Click("Quit"));
    Back();
    Frames(40);
    EXPECT_FALSE(Shown("QuitPopUp"));
    EXPECT_EQ(State(), GameState::State::Home);
    EXPECT_FALSE(Application::quitRequested());
    // The rest of Back is unchanged: a run still pauses.
    Play();
    Back();
    ASSERT_TRUE(Until([] { return GameState::GetState() == GameState::State::Pause; }, 2.0));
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

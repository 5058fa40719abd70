#include "tests/gameplay/GameSceneFixture.h"

#include "gameplay/AutoPlayer.h"
#include "gameplay/WorldEvents.h"

namespace {
using Steering = GameScene;

// Starts a run as the home screen does.
void StartRun() {
    GameState::SetState(GameState::State::Ingame);
    if (FollowCamera* cam = PlayField::Current()->followCamera) cam->allow = true;
    PlayField::Current()->ballRunner->Run();
}

TEST_F(Steering, TapFlipsOnlyWhenEveryConditionHolds) {
    StartRun();
    Frames(30); // the first swing-free moment
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool flips;
    };
    const Case cases[] = {
        {"in game", [] {}, true},
        {"paused", [] { GameState::SetState(GameState::State::Pause); }, false},
        {"home", [] { GameState::SetState(GameState::State::Home); }, false},
        {"ball dead", [] { PlayField::Current()->arrowSteering->isGameOver = true; }, false},
        {"bonus popups open", [] { WorldEvents::startSequenceDone.Set([] { return false; }); }, false},
    };
    for (const auto& c : cases) {
        Frames(20); // any swing has ended
        c.arrange();
        const Vector3 before = Arrows().GetDirect();
        Tap();
        EXPECT_EQ(Arrows().GetDirect() != before, c.flips) << c.name;
        GameState::SetState(GameState::State::Ingame);
        Arrows().isGameOver = false;
        WorldEvents::startSequenceDone.Clear();
    }
}

TEST_F(Steering, TapDuringASwingIsIgnoredAndTheAnswerChangesAtTheTap) {
    StartRun();
    Frames(30);
    const Vector3 before = Arrows().GetDirect();
    // Down this frame: the answer changes at once, while the sign still swings.
    Time::Advance(1.0 / 60.0, Time::realtimeSinceStartup() + 1.0 / 60.0);
    Input::BeginFrame();
    Input::PointerDown({10, 10});
    World::Get().Frame();
    EXPECT_NE(Arrows().GetDirect(), before);
    EXPECT_TRUE(Arrows().currentArrow->rotating);
    const Vector3 flipped = Arrows().GetDirect();
    Tap();
    EXPECT_EQ(Arrows().GetDirect(), flipped);
}

TEST_F(Steering, GetDirectIsTheWayTheConnectorShowsOnceTheSwingHasEnded) {
    Ball().testMode = true; // the taps steer at random: no death, no revive offer under them
    StartRun();
    Frames(30);
    for (int flip = 0; flip < 6; ++flip) {
        ASSERT_NE(Arrows().currentArrow, nullptr);
        const CornerArrow& arrow = *Arrows().currentArrow;
        // The connector is laid out to the left of its pivot; the pivot's turn points it.
        const Vector3 shown = arrow.connectorPivot->rotation() * Vec3::left;
        const Vector3 sign = arrow.arrow->rotation() * Vec3::left;
        EXPECT_NEAR(glm::length(shown - Arrows().GetDirect()), 0.0f, 1e-4f) << "flip " << flip;
        EXPECT_NEAR(glm::length(sign - Arrows().GetDirect()), 0.0f, 1e-4f) << "flip " << flip;
        // Of the two ways, the first is forward and the second sideways.
        EXPECT_EQ(Arrows().GetDirect() == Vec3::forward, Arrows().pointsToFirstWay);
        Tap();
        Frames(20); // the swing ends
    }
}

using BallRunnerTest = GameScene;

// Counts the points the HUD would get, and the revive offers and game overs.
struct Counts {
    int points = 0, offers = 0, gameOvers = 0;
    int ids[3] = {};
    Counts() {
        ids[0] = WorldEvents::pointScored.Connect([this] { ++points; });
        ids[1] = WorldEvents::reviveOffered.Connect([this] { ++offers; });
        ids[2] = WorldEvents::runEnded.Connect([this] { ++gameOvers; });
    }
    ~Counts() {
        WorldEvents::pointScored.Disconnect(ids[0]);
        WorldEvents::reviveOffered.Disconnect(ids[1]);
        WorldEvents::runEnded.Disconnect(ids[2]);
    }
};

int stretchesStarted = 0;

TEST_F(BallRunnerTest, SteeredRunScoresOnePointPerCornerPassedAndNoneForTheFirstPoint) {
    Counts counts;
    stretchesStarted = 0;
    BallRunner::onStretch = [] { ++stretchesStarted; };
    StartRun();
    for (int f = 0; f < 60 * 60; ++f) {
        Time::Advance(1.0 / 60.0, Time::realtimeSinceStartup() + 1.0 / 60.0);
        Input::BeginFrame();
        AutoPlayer::Step();
        World::Get().Frame();
    }
    BallRunner::onStretch = nullptr;
    EXPECT_FALSE(Ball().isDead);
    EXPECT_EQ(counts.offers, 0);
    // A stretch starts at every corner reached; the first starts at the first point.
    ASSERT_GT(stretchesStarted, 1);
    EXPECT_EQ(counts.points, stretchesStarted - 1);
}

TEST_F(BallRunnerTest, DeathsAlternateBetweenReviveOfferAndFall) {
    BallRunner::reviveOffered = 0;
    int offers = 0, gameOvers = 0;
    for (int death = 0; death < 4; ++death) {
        World::Get().LoadSceneNow("Game");
        Counts counts;
        Frames(1);
        StartRun();
        for (int f = 0; f < 60 * 60 && !Ball().isDead; ++f)
            Frames(1);
        ASSERT_TRUE(Ball().isDead) << "no death in a minute without taps";
        Frames(120);
        offers += counts.offers;
        gameOvers += counts.gameOvers;
    }
    EXPECT_EQ(offers, 2);
    EXPECT_EQ(gameOvers, 2);
}

TEST_F(BallRunnerTest, FallGoesThreePointFourTowardsTheDecoyAndHidesTheBall) {
    Counts counts;
    BallRunner::reviveOffered = 1; // the next death falls at once
    StartRun();
    for (int f = 0; f < 60 * 60 && !Ball().isDead; ++f)
        Frames(1);
    ASSERT_TRUE(Ball().isDead);
    const Vector3 corner = Ball().currentPos;
    const Vector3 decoyBlock = Road().GetEndPos();
    Frames(60);
    const Vector3 carrier = Ball().transform().parent()->position();
    EXPECT_NEAR(glm::length(carrier - corner), 3.4f, 1e-3f);
    // Heading for the decoy block.
    const Vector3 towards = glm::normalize(Vector3(decoyBlock.x, corner.y, decoyBlock.z) - corner);
    EXPECT_NEAR(glm::dot(glm::normalize(carrier - corner), towards), 1.0f, 1e-3f);
    EXPECT_EQ(counts.gameOvers, 1);
    EXPECT_EQ(BallRunner::reviveOffered, 0);
}

TEST_F(BallRunnerTest, TestModeNeverDiesNorScores) {
    Counts counts;
    Ball().testMode = true;
    StartRun();
    Frames(60 * 30);
    EXPECT_FALSE(Ball().isDead);
    EXPECT_EQ(counts.points, 0);
}
} // namespace

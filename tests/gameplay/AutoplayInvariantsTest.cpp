#include <algorithm>
#include <cmath>

#include "gameplay/AutoPlayer.h"
#include "gameplay/RoadPiece.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "screens/HomeScreen.h"
#include "screens/HudScreen.h"
#include "screens/UiRoot.h"
#include "tests/gameplay/GameSceneFixture.h"
#include "tests/support/FrameStepping.h"
#include "tests/support/Wallet.h"

namespace {
constexpr double kDt = 1.0 / 60.0;
constexpr float kEps = 1e-3f;

Vector3 Flat(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}
bool Near(const Vector3& a, const Vector3& b, float eps = kEps) {
    return glm::length(a - b) < eps;
}
bool NearColor(const Color& a, const Color& b) {
    return glm::length(a - b) < 1e-4f;
}
// The road direction a turn stands for: an arrow's turns point the connector, laid out to the
// left, along it.
Vector3 WayOf(const Quaternion& turn) {
    const Vector3 d = turn * Vec3::left;
    return {std::round(d.x), 0.0f, std::round(d.z)};
}
Vector3 WayOf(const Vector3& euler) {
    return WayOf(QuaternionFromEuler(euler));
}
bool SameWays(Vector3 a0, Vector3 a1, Vector3 b0, Vector3 b1) {
    return (Near(a0, b0) && Near(a1, b1)) || (Near(a0, b1) && Near(a1, b0));
}

// Snapshot taken at every stretch start, for checks that span a stretch.
struct Stretch {
    double startedAt = 0.0;
    Vector3 from{0.0f}, to{0.0f};
    Block* nextBlock = nullptr; // on the real stretch leaving `to`: the ball arrives in its colour
};
std::vector<Stretch>* stretches = nullptr;

// A long autoplayed run of the real game scene, checked frame by frame and corner by corner
// against what a player sees: the road under the ball, the colours, the ways offered, the timing.
class SeededAutoplay : public GameScene, public ::testing::WithParamInterface<uint64_t> {
  protected:
    uint64_t seed() const override { return GetParam(); }
    void SetUp() override {
        GameScene::SetUp();
        stretches = &seen_;
        BallRunner::onStretch = [] {
            const BallRunner& ball = *PlayField::Current()->ballRunner;
            stretches->push_back({Time::time(), Flat(ball.currentPos), Flat(ball.targetPos),
                                  PlayField::Current()->roadGenerator->realBlocks.front()});
        };
    }
    void TearDown() override {
        BallRunner::onStretch = nullptr;
        stretches = nullptr;
        GameScene::TearDown();
    }

    void Run(double seconds) {
        HomeScreen::Current()->StartPlayGame();
        for (int frame = 0; frame < static_cast<int>(seconds / kDt); ++frame) {
            size_t before = 0;
            StepFrame(kDt, [&] {
                AutoPlayer::Step();
                before = seen_.size();
            });
            if (seen_.size() != before) AtStretchStart();
            EveryFrame();
            if (HasFatalFailure() || HasFailure()) return;
        }
    }

    // Checks at the frame a stretch starts: the ball stands on the corner it has just reached.
    void AtStretchStart() {
        const Stretch& now = seen_.back();
        const size_t n = seen_.size();
        RoadGenerator& road = Road();
        if (n >= 2) {
            const Stretch& done = seen_[n - 2];
            // Constant speed along every stretch, sideways or forward.
            const double expected = glm::length(done.to - done.from) / Ball().speed;
            EXPECT_NEAR(now.startedAt - done.startedAt, expected, kDt + 1e-4) << "stretch " << n - 1;
            // On arrival the ball wears the colour of the real way on, and the block shows it too.
            const Block& b = *done.nextBlock;
            EXPECT_TRUE(NearColor(Ball().ballMaterial->GetColor("_Color"),
                                  b.isType1 ? Ball().colour1 : Ball().colour2))
                << "ball colour at corner " << n - 1;
            EXPECT_TRUE(NearColor(b.mat->GetColor("_TopColor"), b.isType1 ? b.top1 : b.top2));
            // The ball left the corner the way the corner's arrow shows, and that arrow stands on it.
            ASSERT_FALSE(Arrows().passedArrows.empty());
            const CornerArrow& passed = *Arrows().passedArrows.back();
            EXPECT_TRUE(Near(passed.transform().position(), now.from)) << "arrow not up at corner " << n - 1;
            EXPECT_TRUE(Near(WayOf(passed.connectorPivot->rotation()), glm::normalize(now.to - now.from)));
            // One gem from the middle of every stretch rolled along; one point for every corner.
            EXPECT_EQ(StoredGems(), static_cast<int>(n - 1)) << "gems after stretch " << n - 1;
            EXPECT_EQ(UiRoot::Current()->hudScreen->score, static_cast<int>(n - 1));
            if (n >= 3) {
                EXPECT_GE(now.startedAt - cornerSeenAt_, 0.75) << "corner " << n - 1 << " seen late";
            }
        }
        cornerSeenAt_ = -1.0;
        // The corner ahead offers exactly the real road and its decoy.
        const Vector3 corner = Flat(road.points[0]);
        const Vector3 real = glm::normalize(Flat(road.points[1]) - corner);
        const Vector3 decoy = glm::normalize(Flat(road.GetEndPos()) - corner);
        EXPECT_TRUE(Near(corner, now.to));
        EXPECT_FALSE(Near(real, decoy));
        EXPECT_TRUE(SameWays(WayOf(Arrows().offeredWays[0]), WayOf(Arrows().offeredWays[1]), real, decoy))
            << "ways offered at corner " << n;

        // Pools: once warm, nothing new is made, and everything idle waits below the road.
        if (n == kWarmStretches) objectsWhenWarm_ = World::Get().objects().size();
        if (n > kWarmStretches) {
            EXPECT_EQ(World::Get().objects().size(), objectsWhenWarm_) << "made after warming up";
        }
        for (GameObject* p : road.idlePieces)
            EXPECT_NEAR(p->transform().position().y, -8.0f, kEps);
        for (CornerArrow* a : Arrows().idleArrows)
            EXPECT_NEAR(a->transform().position().y, -5.5f, kEps);
        for (Block* b : Reg().blockPool->idleBlocks) {
            const float y = b->transform().position().y;
            EXPECT_TRUE(std::fabs(y + 8.0f) < kEps || std::fabs(y + 100.0f) < kEps) << y;
        }
        pieces_.clear();
        for (const auto& o : World::Get().objects())
            if (o->GetComponent<RoadPiece>() && o->name != "StartPad") pieces_.push_back(o.get());
    }

    void EveryFrame() {
        if (seen_.empty() || Ball().isDead) return;
        const Stretch& now = seen_.back();
        const Vector3 ball = Flat(Ball().transform().parent()->position());
        RoadGenerator& road = Road();
        // Past the corner connector the ball rolls on a real piece at rest height.
        if (glm::length(ball - now.from) > 3.75f + kEps) {
            const bool onPiece =
                std::any_of(road.realPieces.begin(), road.realPieces.end(), [&](GameObject* p) {
                    const Vector3 c = p->transform().position(), s = p->transform().localScale();
                    return std::fabs(c.y) < kEps && std::fabs(ball.x - c.x) <= s.x / 2 + kEps &&
                           std::fabs(ball.z - c.z) <= s.z / 2 + kEps;
                });
            ASSERT_TRUE(onPiece) << "no road under the ball at " << ball.x << ", " << ball.z;
        }
        // Passed pieces sink: besides the pieces in play, at most one real and one decoy piece are
        // on their way down at any time.
        const auto inPlay = [&](GameObject* p) {
            return std::find(road.realPieces.begin(), road.realPieces.end(), p) != road.realPieces.end() ||
                   std::find(road.decoyPieces.begin(), road.decoyPieces.end(), p) != road.decoyPieces.end();
        };
        const auto aboveSunk = std::count_if(pieces_.begin(), pieces_.end(), [&](GameObject* p) {
            return !inPlay(p) && p->transform().position().y > -8.0f + kEps;
        });
        ASSERT_LE(aboveSunk, 2) << "passed pieces left standing";
        // The block of the stretch under way bursts 0.4 s after the stretch starts.
        if (seen_.size() >= 2) {
            const Block& block = *seen_[seen_.size() - 2].nextBlock;
            const double since = Time::time() - now.startedAt;
            const float y = block.transform().position().y;
            if (since < 0.4 - kDt / 2) {
                ASSERT_NEAR(y, 2.4f, kEps) << "burst early";
            } else if (since > 0.4 + kDt * 1.5) {
                ASSERT_NEAR(y, -100.0f, kEps) << "no burst 0.4 s into the stretch";
            }
        }
        // The camera keeps the ball in view, and shows the corner ahead in time to steer.
        const Camera& camera = *Camera::main();
        const Vector3 v = camera.WorldToViewportPoint(Ball().transform().position());
        ASSERT_TRUE(InView(v, 0.1f)) << "ball near the edge of the view at " << v.x << ", " << v.y;
        if (cornerSeenAt_ < 0 && InView(camera.WorldToViewportPoint(Ball().targetPos), 0.05f))
            cornerSeenAt_ = Time::time();
    }

    static bool InView(const Vector3& viewport, float margin) {
        return viewport.x > margin && viewport.x < 1.0f - margin && viewport.y > margin &&
               viewport.y < 1.0f - margin;
    }

    static constexpr size_t kWarmStretches = 20;
    std::vector<Stretch> seen_;
    std::vector<GameObject*> pieces_;
    size_t objectsWhenWarm_ = 0;
    double cornerSeenAt_ = -1.0;
};

TEST_P(SeededAutoplay, KeepsTheWorldInOrderCornerAfterCorner) {
    Run(300.0);
    EXPECT_FALSE(Ball().isDead);
    // Five minutes of play: well over a hundred corners, every pool reused many times over.
    EXPECT_GE(seen_.size(), 120u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededAutoplay, ::testing::Values(3u, 17u, 2024u));
} // namespace

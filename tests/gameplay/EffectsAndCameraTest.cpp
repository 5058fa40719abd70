#include "tests/gameplay/GameSceneFixture.h"

#include "economy/GemWallet.h"
#include "gameplay/Backdrop.h"
#include "gameplay/Burst.h"
#include "gameplay/GemCollector.h"
#include "gameplay/RoadPiece.h"
#include "platform/render/Mesh.h"
#include "tests/support/Wallet.h"

namespace {
using Bursts = GameScene;

TEST_F(Bursts, PoolReusesIdleEffectsAndGrowsOnlyWhenAllAreBusy) {
    BurstPool& booms = *Reg().burstPool;
    Block& block = *Road().realBlocks[0];
    const size_t before = World::Get().objects().size();
    booms.ShowBlockBurst(block.transform());
    booms.ShowBlockBurst(block.transform()); // the first is still bursting: a second effect
    const size_t made = World::Get().objects().size() - before;
    EXPECT_EQ(made, 2u * 13u); // two effects of twelve tiles each
    // 60 frames are one second, so this wait is enough only while a burst's duration stays under
    // about 0.83 s (1.2 x 0.83 = 1).
    Frames(60);                // both are idle again after 1.2 x duration
    EXPECT_EQ(booms.idleBursts.size(), 2u);
    booms.ShowBlockBurst(block.transform());
    // The count is still 26 above the start: the third burst took one of the two idle effects,
    // which leaves one idle.
    EXPECT_EQ(World::Get().objects().size() - before, made);
    EXPECT_EQ(booms.idleBursts.size(), 1u);
}

TEST_F(Bursts, OrientationFollowsTheBlocksLengthAndTheBallsBurstIsSmaller) {
    BurstPool& booms = *Reg().burstPool;
    GameObject& forward = GameObject::Create("forwardBlock");
    // Length is judged by the longer horizontal side: x 1.2 over z 0.6 expects a yaw of 0, the
    // swapped scale a yaw of 90.
    forward.transform().SetLocalScale({1.2f, 0.8f, 0.6f});
    GameObject& sideways = GameObject::Create("sidewaysBlock");
    sideways.transform().SetLocalScale({0.6f, 0.8f, 1.2f});
    booms.ShowBlockBurst(forward.transform());
    booms.ShowBlockBurst(sideways.transform());
    std::vector<Burst*> fx;
    // The checks by index need the world to list objects in creation order, so fx[0] belongs to
    // the first block.
    for (const auto& o : World::Get().objects())
        if (auto* m = o->GetComponent<Burst>()) fx.push_back(m);
    ASSERT_EQ(fx.size(), 2u);
    EXPECT_NEAR(fx[0]->transform().eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_NEAR(fx[1]->transform().eulerAngles().y, 90.0f, 1e-3f);
    booms.ShowBallBurst(true, Road().GetEndMat());
    // No frame has passed since the block bursts, so both effects are still busy and the ball's
    // burst has to be a new one, last in the list.
    fx.clear();
    for (const auto& o : World::Get().objects())
        if (auto* m = o->GetComponent<Burst>()) fx.push_back(m);
    EXPECT_EQ(fx.back()->transform().localScale(), Vector3(0.8f, 0.8f, 0.3f));
}

using Pickups = GameScene;

TEST_F(Pickups, AGemIsCreditedOnceAndSwitchedOff) {
    Frames(2); // the wallet's first frame
    ASSERT_NE(GemWallet::Current(), nullptr);
    GameObject* gem = Road().realPieces[0]->GetComponent<RoadPiece>()->gem;
    ASSERT_NE(gem, nullptr);
    ASSERT_TRUE(gem->activeInHierarchy());
    // Put the ball on the gem: one contact, one gem.
    Transform& carrier = *Ball().transform().parent();
    carrier.SetPosition(gem->transform().position());
    Frames(3);
    EXPECT_FALSE(gem->activeSelf());
    EXPECT_EQ(StoredGems(), 1);
    carrier.SetPosition({0, 50, 0});
    Frames(1);
    carrier.SetPosition(gem->transform().position());
    Frames(3);
    EXPECT_EQ(StoredGems(), 1);
}

using FollowCameraTest = GameScene;

TEST_F(FollowCameraTest, StandsStillUntilAllowedAndJumpsWhenTheStepCoversTheDistance) {
    FollowCamera& cam = *Reg().followCamera;
    const Vector3 start = cam.transform().position();
    cam.NewTarget({0, 2.5f, 30});
    const Vector3 target = cam.target;
    // Repeating the same point must give the same target; an offset added to the previous target
    // would drift here.
    cam.NewTarget({0, 2.5f, 30});
    EXPECT_EQ(cam.target, target); // the offset is fixed
    Frames(30);
    EXPECT_EQ(cam.transform().position(), start);
    cam.allow = true;
    Frames(1);
    const Vector3 eased = cam.transform().position();
    EXPECT_NE(eased, start);
    EXPECT_NE(eased, target);
    cam.speed = 60.0f; // speed x frame time = 1
    Frames(1);
    EXPECT_EQ(cam.transform().position(), target);
}

TEST(Backdrop, MeshHasTwelveVerticesAndThirtySixIndicesWithTheSplitOnOneLine) {
    std::array<Color, 12> colors{};
    const Mesh m = QuadCenterColor::BuildMesh(colors, 0.4f, 0.2f);
    EXPECT_EQ(m.vertices().size(), 12u);
    EXPECT_EQ(m.triangles().size(), 36u);
    // The last four of the twelve vertices are the ones on the split line, so they must share one
    // x.
    for (int v = 8; v <= 11; ++v)
        EXPECT_FLOAT_EQ(m.vertices()[static_cast<size_t>(v)].x, 0.2f);
    EXPECT_TRUE(m.IsValid());
}
} // namespace

#include "tests/gameplay/GameSceneFixture.h"

#include <set>

#include "gameplay/RoadPiece.h"

namespace {
void ExpectVec(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

using RoadGeneratorTest = GameScene;

TEST_F(RoadGeneratorTest, FirstStretchRunsFromOriginToFourteen) {
    RoadGenerator& road = Road();
    ASSERT_EQ(road.points.size(), 3u);
    ExpectVec(road.points[0], {0, 0, 0});
    ExpectVec(road.points[1], {0, 0, 14});
    GameObject& first = *road.realPieces[0];
    ExpectVec(first.transform().localScale(), {1.5f, 4.0f, 11.0f});
    ExpectVec(first.transform().position(), {0, 0, 9.25f});
    ExpectVec(road.realBlocks[0]->transform().position(), {0, 2.4f, 4});
    EXPECT_EQ(road.realPieces.size(), 2u);
    EXPECT_EQ(road.decoyPieces.size(), 1u);
}

// Lays many corners and checks the road's rules on every new one.
class RoadOverManyCorners : public GameScene, public ::testing::WithParamInterface<uint64_t> {
  protected:
    uint64_t seed() const override { return GetParam(); }
};

TEST_P(RoadOverManyCorners, KeepsItsShapeColoursAndBounds) {
    RoadGenerator& road = Road();
    std::vector<Vector3> points(road.points.begin(), road.points.end());
    std::set<GameObject*> gems;
    for (int corner = 0; corner < 300; ++corner) {
        road.AdvanceOneCorner();
        Frames(3);
        points.push_back(road.points.back());
        // Exactly three points; bounded lists.
        ASSERT_EQ(road.points.size(), 3u);
        EXPECT_LE(road.realPieces.size(), 4u);
        EXPECT_LE(road.decoyPieces.size(), 3u);
        EXPECT_EQ(road.realBlocks.size(), 2u);
        EXPECT_LE(road.decoyBlocks.size(), 3u);
        // The newest decoy block's type is the opposite of the newest real block's.
        EXPECT_NE(road.realBlocks.back()->isType1, road.decoyBlocks.back()->isType1);
        // The newest decoy is 9.5 to 18 long and named so; it leaves its corner the way the real road does
        // not.
        GameObject& decoy = *road.decoyPieces.back();
        EXPECT_EQ(decoy.name, "roadX");
        const Vector3 ds = decoy.transform().localScale();
        const float decoyLength = std::max(ds.x, ds.z);
        EXPECT_GE(decoyLength, 9.5f);
        EXPECT_LE(decoyLength, 18.0f);
        for (GameObject* piece : road.realPieces)
            if (RoadPiece* u = piece->GetComponent<RoadPiece>(); u && u->gem) gems.insert(u->gem);
    }
    for (size_t i = 1; i < points.size(); ++i) {
        const Vector3 d = points[i] - points[i - 1];
        const float length = glm::length(d);
        EXPECT_GE(length, 9.5f - 1e-3f);
        EXPECT_LE(length, 18.0f + 1e-3f);
        EXPECT_GE(d.z, 0.0f); // never back
        EXPECT_TRUE(d.x == 0.0f || d.z == 0.0f);
        if (i >= 2) {
            const Vector3 prev = points[i - 1] - points[i - 2];
            EXPECT_FALSE(prev.x * d.x < 0.0f) << "left followed by right at corner " << i;
        }
    }
    // Each piece owns one gem: the gems in the world never outnumber the pieces.
    size_t pieces = 0, gemObjects = 0;
    for (const auto& o : World::Get().objects()) {
        pieces += o->GetComponent<RoadPiece>() != nullptr;
        gemObjects += o->CompareTag("Gem");
    }
    EXPECT_LE(gemObjects, pieces);
    EXPECT_EQ(gems.size(), gemObjects);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoadOverManyCorners, ::testing::Values(1u, 2u, 3u, 42u));

TEST_F(RoadGeneratorTest, DecoyAfterTwoForwardStretchesPointsLeft) {
    RoadGenerator& road = Road();
    int checked = 0;
    for (int corner = 0; corner < 400 && checked < 5; ++corner) {
        road.AdvanceOneCorner();
        Frames(1);
        const size_t n = road.points.size();
        const Vector3 p1 = road.points[n - 3], p2 = road.points[n - 2], p3 = road.points[n - 1];
        if (p1.x == p2.x && p2.x == p3.x) {
            // The decoy laid at p2 leaves it towards -x.
            const Vector3 c = road.decoyPieces.back()->transform().position();
            EXPECT_LT(c.x, p2.x);
            EXPECT_FLOAT_EQ(c.z, p2.z);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(RoadGeneratorTest, ReusedPieceKeepsTheDecoyName) {
    RoadGenerator& road = Road();
    for (int corner = 0; corner < 30; ++corner) {
        road.AdvanceOneCorner();
        Frames(70); // let the sinking pieces reach the pool
    }
    bool sawReusedDecoyName = false;
    for (GameObject* piece : road.realPieces)
        sawReusedDecoyName |= piece->name == "roadX";
    EXPECT_TRUE(sawReusedDecoyName);
}
} // namespace

#include <gtest/gtest.h>

#include <cstring>

#include "tests/platform/engine/EngineTestSupport.h"

namespace {
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class EngineTransform : public ::testing::Test {
  protected:
    void SetUp() override { ResetProcessState(); }
};

TEST_F(EngineTransform, EulerRotationsOfTheWorldFrame) {
    struct Case {
        Vector3 euler, input, expected;
    };
    // Each row holds degrees about x, y and z, the vector to turn and the result; 90 about y, for
    // example, takes forward to right.
    const Case cases[] = {
        {{0, 90, 0}, Vec3::left, Vec3::forward},  {{0, 180, 0}, Vec3::left, Vec3::right},
        {{0, 90, 0}, Vec3::forward, Vec3::right}, {{90, 0, 0}, Vec3::forward, Vec3::down},
        {{0, 0, 90}, Vec3::right, Vec3::up},
    };
    for (const auto& c : cases)
        ExpectNear(QuaternionFromEuler(c.euler) * c.input, c.expected);
}

TEST_F(EngineTransform, EulerAnglesRoundTrip) {
    // One rotation has several Euler forms. These are written in the range the conversion returns,
    // so 350 has to come back as 350 and not as -10.
    const Vector3 angles[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 300}, {350, 10, 5}};
    for (const auto& a : angles)
        ExpectNear(EulerFromQuaternion(QuaternionFromEuler(a)), a);
    GameObject& o = GameObject::Create();
    o.transform().SetLocalEulerAngles({0, -90, 0});
    ExpectNear(o.transform().localEulerAngles(), {0, -90, 0}); // kept as set
}

TEST_F(EngineTransform, ParentingWithAndWithoutKeepingWorldValues) {
    GameObject& parent = GameObject::Create("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 4, 2});
    parent.transform().SetEulerAngles({0, 90, 0});
    GameObject& kept = GameObject::Create("kept");
    kept.transform().SetPosition({10, 4, 0});
    // Keeping the world values means that the local ones are worked out anew: the scale has to
    // cancel the parent's (2, 4, 2).
    kept.transform().SetParent(&parent.transform(), true);
    ExpectNear(kept.transform().position(), {10, 4, 0});
    ExpectNear(kept.transform().lossyScale(), {1, 1, 1});
    // The offset from the parent is (0, 4, 0). The turn about y leaves it alone, and dividing by
    // the y scale of 4 gives 1.
    ExpectNear(kept.transform().localPosition(), {0, 1, 0});

    GameObject& local = GameObject::Create("local");
    local.transform().SetLocalPosition({0, 0, 1});
    local.transform().SetParent(&parent.transform(), false);
    ExpectNear(local.transform().position(), {12, 0, 0}); // rotated forward is right, scaled by 2
    EXPECT_EQ(parent.transform().Find("local"), &local.transform());
}

TEST_F(EngineTransform, ActiveInHierarchyFollowsEveryParent) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b", &a.transform());
    a.SetActive(false);
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.activeInHierarchy());
    // Find passes over b although its own flag is on, because its parent is off.
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    a.SetActive(true);
    EXPECT_EQ(GameObject::Find("b"), &b);
    EXPECT_EQ(b.Path(), "a/b");
}
} // namespace

// A paused game turns its spinning objects by zero every frame; the frame's fingerprint hashes
// the rotation's bits, so they must not move (normalising a unit quaternion again can flip its
// last bit back and forth, and the still pause screen was then drawn 20 times a second).
TEST_F(EngineTransform, TurningByZeroKeepsTheRotationBitForBit) {
    for (const Vector3 euler : {Vector3{7, 0, 0}, Vector3{56, 0, 0}, Vector3{35, 2, 0}}) {
        GameObject& o = GameObject::Create("spinner");
        o.transform().SetLocalEulerAngles(euler);
        const Quaternion start = o.transform().localRotation();
        for (int frame = 0; frame < 4; ++frame) {
            o.transform().SetLocalRotation(o.transform().localRotation() * QuaternionFromEuler(Vec3::zero));
            const Quaternion now = o.transform().localRotation();
            // Bit for bit: a changed last bit is what the still-frame test saw.
            // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
            EXPECT_EQ(std::memcmp(&now, &start, sizeof now), 0) << "Euler " << euler.x << ", " << euler.y;
        }
    }
    // A rotation that is not of unit length is still normalised.
    GameObject& o = GameObject::Create("scaled");
    o.transform().SetLocalRotation(Quaternion(2.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(o.transform().localRotation().w, 1.0f);
}

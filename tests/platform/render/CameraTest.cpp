/*
 * Checks how Camera maps world points to pixels and back, how its view adapts to the screen's
 * shape, and which camera counts as the main one. Make puts a camera on a new GameObject, by
 * default 10 units in front of the origin on the -z side. Objects and screen size are shared by
 * the whole process, so the fixture resets both around each test, and tests that need another
 * shape set it themselves.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Screen.h"

namespace {
class CameraMath : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        Screen::Set(540, 960);
    }
    void TearDown() override {
        ResetProcessState();
        Screen::Set(540, 960);
    }
    // The camera belongs to its GameObject, so the reference must not be used after the reset in
    // TearDown.
    Camera& Make(const char* name = "cam", const Vector3& pos = {0, 0, -10},
                 const Vector3& euler = {0, 0, 0}) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(pos);
        o.transform().SetEulerAngles(euler);
        return o.AddComponent<Camera>();
    }
};

TEST_F(CameraMath, WorldRightAndUpAreScreenRightAndUpAndTheViewLooksAlongPlusZ) {
    Camera& cam = Make();
    // The origin lies on the view axis and lands mid-screen: 540 / 2 = 270 and 960 / 2 = 480. Its
    // z is 0 - (-10) = 10.
    const Vector3 centre = cam.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f); // distance in front
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 0}).x, centre.x);
    EXPECT_GT(cam.WorldToScreenPoint({0, 1, 0}).y, centre.y);
    // Nearer and farther only change the distance.
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 0, 5}).z, 15.0f, 1e-4f);
    // A camera turned by (0, 90, 0) looks along +x, and its right is world -z.
    Camera& turned = Make("turned", {-10, 0, 0}, {0, 90, 0});
    EXPECT_NEAR(turned.WorldToScreenPoint({0, 0, 0}).z, 10.0f, 1e-4f);
    EXPECT_GT(turned.WorldToScreenPoint({0, 0, -1}).x, 270.0f);
}

TEST_F(CameraMath, OrthographicViewKeepsThePortraitFieldWholeAtEveryShape) {
    Camera& cam = Make();
    cam.orthographicSize = 5.0f;
    struct Case {
        int w, h;
        float halfHeight;
    };
    // At 9:16 or wider the half height stays at orthographicSize. A narrower screen needs more
    // height to keep the width: 400 x 960 gives 5 * 0.5625 / 0.41667 = 6.75, and 6.75 * 0.41667 is
    // again the half width of 2.8125.
    for (const Case c : {Case{540, 960, 5.0f}, Case{1080, 1920, 5.0f}, Case{1280, 720, 5.0f},
                         Case{400, 960, 5.0f * (9.0f / 16.0f) / (400.0f / 960.0f)}}) {
        Screen::Set(c.w, c.h);
        EXPECT_FLOAT_EQ(cam.aspect(), static_cast<float>(c.w) / static_cast<float>(c.h));
        EXPECT_NEAR(cam.viewHalfHeight(), c.halfHeight, 1e-4f) << c.w << " x " << c.h;
        // The field's corners (5.625 x 10 units) are on screen.
        const Vector3 corner = cam.WorldToScreenPoint({5.0f * 9.0f / 16.0f, 5.0f, 0});
        EXPECT_LE(corner.x, static_cast<float>(c.w) + 0.01f);
        EXPECT_LE(corner.y, static_cast<float>(c.h) + 0.01f);
        // Same scale both ways.
        const Vector3 o = cam.WorldToScreenPoint({0, 0, 0});
        // At 540 x 960 one unit is 960 / 10 = 96 pixels in both directions.
        EXPECT_NEAR(cam.WorldToScreenPoint({1, 0, 0}).x - o.x, cam.WorldToScreenPoint({0, 1, 0}).y - o.y,
                    1e-3f);
    }
}

TEST_F(CameraMath, ScreenPointsGoBackToTheWorldPoints) {
    Camera& ortho = Make("ortho", {3, 8, -20}, {35, 45, 0});
    Camera& persp = Make("persp", {3, 8, -20}, {35, 45, 0});
    persp.orthographic = false;
    for (Camera* cam : {&ortho, &persp})
        for (const Vector3 p : {Vector3(0, 0, 0), Vector3(4, 2, 9), Vector3(-3, -1, 12)}) {
            // The z of the screen point carries the distance, without which a pixel would stand
            // for a whole line of world points.
            const Vector3 s = cam->WorldToScreenPoint(p);
            const Vector3 back = cam->ScreenToWorldPoint(s);
            EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << (cam == &ortho ? "ortho" : "persp");
        }
}

TEST_F(CameraMath, MainIsTheTaggedActiveEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Without a tagged camera, an untagged one serves. The tagged one wins although it was made
    // later, and loses its place while it is disabled or its object is inactive.
    Camera& first = Make("first");
    EXPECT_EQ(Camera::main(), &first);
    Camera& tagged = Make("tagged");
    tagged.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.enabled = false;
    EXPECT_EQ(Camera::main(), &first);
    // Enabled again so that the last check depends on the inactive object alone.
    tagged.enabled = true;
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &first);
}
} // namespace

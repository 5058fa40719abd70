#include <gtest/gtest.h>

#include "tests/platform/ui/UiTestSupport.h"

namespace {
class RectLayout : public UiTest {};

// Compares both axes with a small tolerance, since the corners come out of float arithmetic.
void ExpectNear(const Vector2& a, const Vector2& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

TEST_F(RectLayout, AnchorsPivotPositionAndSizePlaceTheRectangleInsideItsParent) {
    // Parent: 400 x 200 canvas units with its bottom left at (100, 300) of a 1080 x 1920 canvas.
    Canvas& canvas = MakeCanvas();
    GameObject& parent = GameObject::Create("parent", &canvas.transform());
    RectTransform& prt = parent.AddComponent<RectTransform>();
    // Anchor and pivot at the bottom left make the anchored position the parent's own bottom left
    // corner, which keeps the expected values below easy to derive.
    prt.SetAnchors({0, 0}, {0, 0});
    prt.pivot = {0, 0};
    prt.anchoredPosition = {100, 300};
    prt.sizeDelta = {400, 200};

    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vector2 min, max; // expected world corners
    };
    // The size is the anchor band plus sizeDelta, and the pivot sits at the anchor plus the
    // anchored position. For "stretched, inset" the band is 400 x 200, so the size is 380 x 180;
    // centred on (300, 400) it spans (110, 310) to (490, 490). For the top right case the anchor
    // is (500, 500), the pivot corner lands on (490, 490), and 80 x 40 extends down and left to
    // (410, 450).
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {250, 375}, {350, 425}},
        {"centred, moved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, -20}, {100, 50}, {260, 355}, {360, 405}},
        {"top right corner, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {80, 40},
         {410, 450},
         {490, 490}},
        {"bottom left, pivot at centre", {0, 0}, {0, 0}, {.5f, .5f}, {0, 0}, {80, 40}, {60, 280}, {140, 320}},
        {"stretched, inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {110, 310}, {490, 490}},
        {"stretched across, fixed height at the bottom",
         {0, 0},
         {1, 0},
         {.5f, 0},
         {0, 5},
         {0, 30},
         {100, 305},
         {500, 335}},
        {"anchor band of the middle half",
         {.25f, .25f},
         {.75f, .75f},
         {.5f, .5f},
         {0, 0},
         {0, 0},
         {200, 350},
         {400, 450}},
    };
    for (const Case& c : cases) {
        GameObject& o = GameObject::Create(c.name, &parent.transform());
        RectTransform& rt = o.AddComponent<RectTransform>();
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchored;
        rt.sizeDelta = c.sizeDelta;
        const auto w = rt.GetWorldCorners();
        // Corner 0 is the bottom left, 2 the top right and 3 the bottom right.
        ExpectNear(w[0], c.min, c.name);
        ExpectNear(w[2], c.max, c.name);
        ExpectNear(rt.rect().size, c.max - c.min, c.name);
        // Screen pixels are canvas units times the 0.5 scale of a 540 x 960 screen.
        ExpectNear(rt.GetScreenCorners()[0], c.min * 0.5f, c.name);
    }
}

TEST_F(RectLayout, ScaleAndRotationTurnAboutThePivotAndCarryToChildren) {
    Canvas& canvas = MakeCanvas();
    GameObject& box = MakeRect("box", canvas.transform(), {0, 0}, {200, 100});
    RectTransform& rt = *box.GetComponent<RectTransform>();
    rt.pivot = {0, 0}; // pivot at the bottom left corner, standing at the canvas centre (540, 960)
    box.transform().SetLocalScale({2, 0.5f, 1});
    auto w = rt.GetWorldCorners();
    ExpectNear(w[0], {540, 960}, "pivot stays");
    // 200 * 2 = 400 to the right and 100 * 0.5 = 50 up from (540, 960).
    ExpectNear(w[2], {940, 1010}, "scaled away from the pivot");

    box.transform().SetLocalScale({1, 1, 1});
    box.transform().SetLocalEulerAngles({0, 0, 90});
    w = rt.GetWorldCorners();
    ExpectNear(w[0], {540, 960}, "pivot stays");
    ExpectNear(w[3], {540, 1160}, "x axis turned to y"); // bottom right corner (200, 0) → (0, 200)

    // A child centred in the box turns with it; the transform's local position offsets it.
    GameObject& child = MakeRect("child", box.transform(), {0, 0}, {20, 20});
    const auto c = child.GetComponent<RectTransform>()->GetWorldCorners();
    // The box centre is (100, 50) from the pivot. A quarter turn makes that (-50, 100), which
    // gives (490, 1060).
    ExpectNear((c[0] + c[2]) * 0.5f, {490, 1060}, "centre of the turned box");
    child.transform().SetLocalPosition({10, 0, 0});
    const auto moved = child.GetComponent<RectTransform>()->GetWorldCorners();
    // The child's local x axis points up after the turn, so 10 units along it raise y from 1060 to
    // 1070.
    ExpectNear((moved[0] + moved[2]) * 0.5f, {490, 1070}, "offset along the turned x axis");
}

TEST_F(RectLayout, CanvasScalesTheReferenceResolutionByItsMatchRule) {
    Canvas& canvas = MakeCanvas();
    struct Case {
        int w, h;
        ScreenMatchMode mode;
        float scale;
    };
    // The two candidate scales for 1280 x 720 are 1280/1080 = 1.185 and 720/1920 = 0.375. Expand
    // takes the smaller, Shrink the larger, and the match mode here their geometric mean.
    const Case cases[] = {
        {540, 960, ScreenMatchMode::Expand, 0.5f},
        {1280, 720, ScreenMatchMode::Expand, 0.375f}, // height limits: 1920 units tall
        {1280, 720, ScreenMatchMode::Shrink, 1280.0f / 1080.0f},
        {1280, 720, ScreenMatchMode::MatchWidthOrHeight, 0.666667f}, // sqrt(1280/1080 * 720/1920)
        {2160, 3840, ScreenMatchMode::Expand, 2.0f},
    };
    for (const Case& c : cases) {
        canvas.screenMatchMode = c.mode;
        EXPECT_NEAR(canvas.ScaleFactor(c.w, c.h), c.scale, 1e-4f) << c.w << "x" << c.h;
        const Vector2 size = canvas.CanvasSize(c.w, c.h);
        // Whatever the mode, the canvas size times its scale must give back the window's width.
        EXPECT_NEAR(size.x * c.scale, static_cast<float>(c.w), 1e-2f);
    }
    canvas.screenMatchMode = ScreenMatchMode::Expand;
    Screen::Set(1280, 720);
    EXPECT_NEAR(canvas.size().y, 1920.0f, 1e-3f);
    // 1280 / 0.375 is about 3413 units, so the spare room goes to the width.
    EXPECT_GE(canvas.size().x, 1080.0f); // the reference always fits
}
} // namespace

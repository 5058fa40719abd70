#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {
class HitTest : public UiTest {};

TEST_F(HitTest, CornerButtonIsHitWhereItIsDrawnAtBothWindowSizes) {
    Canvas& canvas = MakeCanvas();
    // 200 x 100 units, 20 units in from the top right corner.
    GameObject& button = GameObject::Create("corner", &canvas.transform());
    RectTransform& rt = button.AddComponent<RectTransform>();
    rt.SetAnchors({1, 1}, {1, 1});
    rt.pivot = {1, 1};
    rt.anchoredPosition = {-20, -20};
    rt.sizeDelta = {200, 100};
    button.AddComponent<Image>();

    struct Case {
        int w, h;
        // Each point lies about a pixel from an edge, so a small error in scale or anchoring flips
        // a result. At 540 x 960 the right edge is (1080 - 20) * 0.5 = 530: x = 531 misses.
        Vector2 inside, outside; // pixels
    };
    // 540 x 960: scale 0.5, the button spans x 430..530, y 900..950.
    // 1280 x 720: scale 0.375 on a 3413.3 x 1920 canvas, x 1197.5..1272.5, y 675..712.5.
    const Case cases[] = {
        {540, 960, {431, 949}, {531, 949}},
        {1280, 720, {1198, 712}, {1198, 674}},
    };
    for (const Case& c : cases) {
        // No frame runs after the resize, so the queries must work from the new window size by
        // themselves.
        Screen::Set(c.w, c.h);
        EXPECT_EQ(UiEvents::RaycastObject(c.inside), &button) << c.w << "x" << c.h;
        EXPECT_EQ(UiEvents::RaycastObject(c.outside), nullptr) << c.w << "x" << c.h;
        const UiRect r = rt.screenRect();
        EXPECT_TRUE(rt.ContainsScreenPoint(r.center()));
        EXPECT_EQ(UiEvents::RaycastObject(r.center()), &button);
    }
}

TEST_F(HitTest, TopmostTargetWinsByCanvasOrderThenLaterSibling) {
    // Created first but sorted above the other canvas.
    Canvas& top = MakeCanvas("top", 5);
    Canvas& base = MakeCanvas("base", 0);
    const Vector2 centre(270, 480);

    Image& back = MakeImage("back", base.transform(), {0, 0}, {400, 400});
    Image& front = MakeImage("front", base.transform(), {0, 0}, {200, 200});
    EXPECT_EQ(UiEvents::RaycastObject(centre), &front.gameObject()) << "later sibling is on top";
    // 80 pixels are 160 canvas units at scale 0.5: beyond front's half width of 100, within back's
    // 200.
    EXPECT_EQ(UiEvents::RaycastObject(centre + Vector2(80, 0)), &back.gameObject())
        << "outside front, inside back";

    Image& overlay = MakeImage("overlay", top.transform(), {0, 0}, {100, 100});
    EXPECT_EQ(UiEvents::RaycastObject(centre), &overlay.gameObject()) << "higher sort order";

    // One way to take the overlay out of hit testing, with its reverse.
    struct Passes {
        const char* what;
        std::function<void()> apply, undo;
    };
    CanvasGroup& group = overlay.gameObject().AddComponent<CanvasGroup>();
    // Kept off until its own case, so the group cannot influence the others.
    group.SetEnabled(false);
    const Passes passes[] = {
        {"raycast target off", [&] { overlay.raycastTarget = false; }, [&] { overlay.raycastTarget = true; }},
        {"graphic disabled", [&] { overlay.SetEnabled(false); }, [&] { overlay.SetEnabled(true); }},
        {"object inactive", [&] { overlay.gameObject().SetActive(false); },
         [&] { overlay.gameObject().SetActive(true); }},
        {"canvas inactive", [&] { top.gameObject().SetActive(false); },
         [&] { top.gameObject().SetActive(true); }},
        {"group lets raycasts through",
         [&] {
             group.SetEnabled(true);
             group.blocksRaycasts = false;
         },
         [&] { group.SetEnabled(false); }},
        {"scaled to nothing",
         [&] {
             // A zero x scale leaves the rectangle with no area to hit.
             overlay.transform().SetLocalScale({0, 1, 1});
         },
         [&] {
             overlay.transform().SetLocalScale({1, 1, 1});
         }},
    };
    for (const Passes& p : passes) {
        p.apply();
        EXPECT_EQ(UiEvents::RaycastObject(centre), &front.gameObject()) << p.what;
        p.undo();
        // Checking the undo as well keeps the cases independent: a leftover change would let the
        // next case succeed for the wrong reason.
        EXPECT_EQ(UiEvents::RaycastObject(centre), &overlay.gameObject()) << p.what << " undone";
    }
}

TEST_F(HitTest, PointerOverUiFollowsRaycastTargetsUnderThePointer) {
    Canvas& canvas = MakeCanvas();
    Image& panel = MakeImage("panel", canvas.transform(), {0, 0}, {200, 200});
    Step([] { Input::PointerMove({270, 480}); });
    EXPECT_TRUE(Input::IsPointerOverUI());
    // The panel covers x 220 to 320 and y 430 to 530 in pixels, so this point is well outside.
    Step([] { Input::PointerMove({10, 10}); });
    EXPECT_FALSE(Input::IsPointerOverUI());
    panel.raycastTarget = false;
    Step([] { Input::PointerMove({270, 480}); });
    EXPECT_FALSE(Input::IsPointerOverUI());
}

TEST_F(HitTest, PointerOverUiKeepsWhatTheInputPhaseSawForTheRestOfTheFrame) {
    Canvas& canvas = MakeCanvas();
    Image& panel = MakeImage("panel", canvas.transform(), {0, 0}, {200, 200});
    Step([] { Input::PointerMove({270, 480}); });
    panel.gameObject().SetActive(false); // e.g. hidden by the click that the pointer made
    // The panel is gone, but code running later in the frame must still see that the pointer
    // belonged to the UI.
    EXPECT_TRUE(Input::IsPointerOverUI());
    // A frame without any input is enough to refresh the state.
    Step();
    EXPECT_FALSE(Input::IsPointerOverUI());
}
} // namespace

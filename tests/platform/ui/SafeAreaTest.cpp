#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/SafeArea.h"

namespace {
class SafeAreaFit : public UiTest {
  protected:
    void TearDown() override {
        Screen::SetSafeInsets({});
        UiTest::TearDown();
    }
};

// A phone at 3x (1170 x 2532 pixels) with a notch above and a home indicator below, turned both
// ways: a control in each corner of a safe panel stays inside the insets; without insets the
// panel is the whole screen.
TEST_F(SafeAreaFit, CornerControlsOfAFittedPanelStayInsideTheInsets) {
    struct Case {
        const char* name;
        int w, h;
        ScreenInsets insets;
    };
    const Case cases[] = {
        {"portrait", 1170, 2532, {0, 141, 0, 102}},
        {"landscape", 2532, 1170, {141, 0, 141, 63}},
        {"none", 1170, 2532, {}},
    };
    for (const Case& c : cases) {
        ResetProcessState();
        Screen::Set(c.w, c.h, 3.0f);
        Screen::SetSafeInsets(c.insets);
        Canvas& canvas = MakeCanvas();
        GameObject& panel = GameObject::Create("panel", &canvas.transform());
        panel.AddComponent<RectTransform>().StretchToParent();
        panel.AddComponent<SafeArea>();
        const Vector2 corners[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        std::vector<RectTransform*> controls;
        for (const Vector2& a : corners) {
            GameObject& o = GameObject::Create("control", &panel.transform());
            RectTransform& rt = o.AddComponent<RectTransform>();
            rt.SetAnchors(a, a);
            rt.pivot = a;
            rt.sizeDelta = {150, 150};
            controls.push_back(&rt);
        }
        Step();
        const UiRect whole = panel.GetComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(whole.min.x, c.insets.left, 0.5f) << c.name;
        EXPECT_NEAR(whole.min.y, c.insets.bottom, 0.5f) << c.name;
        EXPECT_NEAR(whole.max().x, c.w - c.insets.right, 0.5f) << c.name;
        EXPECT_NEAR(whole.max().y, c.h - c.insets.top, 0.5f) << c.name;
        for (const RectTransform* rt : controls) {
            const UiRect r = rt->screenRect();
            EXPECT_GE(r.min.x, c.insets.left - 0.5f) << c.name;
            EXPECT_GE(r.min.y, c.insets.bottom - 0.5f) << c.name;
            EXPECT_LE(r.max().x, c.w - c.insets.right + 0.5f) << c.name;
            EXPECT_LE(r.max().y, c.h - c.insets.top + 0.5f) << c.name;
        }
        // The insets change with the phone's turn: the panel follows on the next frame.
        Screen::SetSafeInsets({});
        Step();
        EXPECT_NEAR(panel.GetComponent<RectTransform>()->screenRect().max().y, static_cast<float>(c.h), 0.5f)
            << c.name;
    }
}
} // namespace

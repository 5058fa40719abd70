#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/services/Toast.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {
class ToastTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        Screen::Set(540, 960, 1.0f);
    }
    void TearDown() override { ResetProcessState(); }

    static float Alpha() {
        GameObject* panel = GameObject::Find("ToastPanel");
        return panel ? panel->GetComponent<CanvasGroup>()->alpha : 0.0f;
    }
};

TEST_F(ToastTest, ShowsAtTheBottomCentreOnTopOfEveryCanvasAndFadesAfterAboutTwoSeconds) {
    GameObject& screen = GameObject::Create("Screen");
    screen.AddComponent<Canvas>().sortOrder = 500;
    Toast::Show("Progress cannot be saved");
    EXPECT_EQ(Toast::Showing(), "Progress cannot be saved");
    GameObject* panel = GameObject::Find("ToastPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetComponentInChildren<Text>()->text, "Progress cannot be saved");
    const RectTransform* rt = panel->GetComponent<RectTransform>();
    EXPECT_EQ(rt->anchorMin, Vector2(0.5f, 0.0f));
    EXPECT_GT(rt->anchoredPosition.y, 0.0f);
    std::vector<Canvas*> order;
    Canvas::ActiveRootCanvases(order);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back()->gameObject().name, "Toast");

    StepFrames(30); // 0.5 s: fully shown
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    StepFrames(90); // 2.0 s: still there
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    StepFrames(15); // 2.25 s: fading
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_GT(Alpha(), 0.0f);
    StepFrames(30); // 2.75 s: gone
    EXPECT_EQ(Toast::Showing(), "");
    EXPECT_FALSE(panel->activeSelf());
}

// A message answers the action that asked for it: shown within 0.3 s even while another is up,
// with at most one waiting, the newest, so none turns up late on a later screen.
TEST_F(ToastTest, ANewerMessageCutsTheShownOneShortAndReplacesTheWaitingOne) {
    World::Get().RegisterScene("Other", [] { GameObject::Create("Thing"); });
    Toast::Show("first");
    StepFrames(30);
    Toast::Show("second");
    Toast::Show("third");
    EXPECT_EQ(Toast::Showing(), "first");
    EXPECT_EQ(Toast::Waiting(), std::deque<std::string>{"third"});
    EXPECT_EQ(Toast::Latest(), "third");
    World::Get().LoadScene("Other");
    StepFrames(18); // 0.3 s
    EXPECT_EQ(Toast::Showing(), "third");
    EXPECT_TRUE(Toast::Waiting().empty());
    // Paused games still see them go: the toast runs on unscaled time.
    Time::SetTimeScale(0.0f);
    Toast::Show("fourth");
    StepFrames(18);
    EXPECT_EQ(Toast::Showing(), "fourth");
    StepFrames(160);
    EXPECT_EQ(Toast::Showing(), "");
    EXPECT_EQ(World::Get().activeSceneName(), "Other");
}

TEST_F(ToastTest, ABurstOfRequestsKeepsOneWaitingAndEndsSoonAfterTheLast) {
    for (int i = 0; i < 9; ++i) {
        Toast::Show("refused " + std::to_string(i));
        StepFrames(6);
    }
    EXPECT_LE(Toast::Waiting().size(), 1u);
    EXPECT_EQ(Toast::Latest(), "refused 8");
    StepFrames(18);
    EXPECT_EQ(Toast::Showing(), "refused 8");
    StepFrames(150); // 2.5 s after the last: gone
    EXPECT_EQ(Toast::Showing(), "");
}
} // namespace
